// The flight plan's guarantees: positions, links, legs, the active and vertical-path
// waypoints through every edit, the capacity, direct-to, distance to go and times.
#include "tests/zelk_plan/plan_fixture.h"
#include "zelk/plan.h"

namespace {

// Four points due north of each other, 0.1 degree (6 NM) apart, with a west variation on B.
std::vector<WptRecord> FourPoints()
{
    std::vector<WptRecord> points = {PlanTest::Point("A", 10.0, 21.0), PlanTest::Point("B", 10.1, 21.0),
                                     PlanTest::Point("C", 10.2, 21.0), PlanTest::Point("D", 10.3, 21.0)};
    for (WptRecord &w : points) w.MagVar = 0;
    points[1].MagVar = 5;  // + = West: the magnetic course from B is 5 more than the true one
    return points;
}

// After any edit: positions 0..n-1, links both ways, list numbers, the first record as the
// departure airport, NavData's plan pointers inside the plan or null.
void ExpectConsistent(const NavData *nav)
{
    int n = ZELK_FplGetNWpts();
    for (int i = 0; i < n; i++) {
        const WptRecord *w = ZELK_FplGetWpt(i);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ListIndex, i + 1);
        EXPECT_EQ(w->Prev.get(), ZELK_FplGetWpt(i - 1));
        EXPECT_EQ(w->Next.get(), ZELK_FplGetWpt(i + 1));
    }
    EXPECT_EQ(nav->DepartureApt.get(), ZELK_FplGetWpt(0));
    bool toInPlan = nav->ToWpt == nullptr, vnavInPlan = nav->VnavWpt == nullptr;
    for (int i = 0; i < n; i++) {
        toInPlan = toInPlan || nav->ToWpt.get() == ZELK_FplGetWpt(i);
        vnavInPlan = vnavInPlan || nav->VnavWpt.get() == ZELK_FplGetWpt(i);
    }
    EXPECT_TRUE(toInPlan);
    EXPECT_TRUE(vnavInPlan);
}

TEST_F(PlanTest, PositionsOutsideThePlanAreNullAndInsertsShiftDown)
{
    EXPECT_EQ(ZELK_FplGetNWpts(), 0);
    EXPECT_EQ(nav->DepartureApt.get(), nullptr);
    SetPlan(FourPoints());
    EXPECT_EQ(PlanIdents(), "A B C D");
    for (int position : {-100, -1, 4, 5, 1 << 30}) EXPECT_EQ(ZELK_FplGetWpt(position), nullptr) << position;

    ZELK_FplNewWpt(Point("X", 10.05, 21.0), 1);  // before B
    ZELK_FplNewWpt(Point("Y", 10.4, 21.0), 5);   // at n: appended
    ZELK_FplNewWpt(Point("Z", 10.4, 21.0), 9);   // beyond n: ignored
    ZELK_FplNewWpt(Point("Z", 10.4, 21.0), -1);
    EXPECT_EQ(PlanIdents(), "A X B C D Y");
    ExpectConsistent(nav);
    EXPECT_EQ(nav->ToWpt.get(), nullptr) << "editing never makes a waypoint active";

    ZELK_FplDelWpt(1);  // the ones after move up
    ZELK_FplDelWpt(-1);
    ZELK_FplDelWpt(5);
    EXPECT_EQ(PlanIdents(), "A B C D Y");
    ExpectConsistent(nav);
}

TEST_F(PlanTest, EachRecordHoldsTheMagneticCourseAndLengthOfTheLegEndingAtIt)
{
    SetPlan(FourPoints());
    EXPECT_EQ(ZELK_FplGetWpt(0)->LegDist, 0);
    EXPECT_EQ(ZELK_FplGetWpt(0)->Course, 0);
    EXPECT_NEAR(ZELK_FplGetWpt(1)->LegDist, 6.0, 0.01);
    EXPECT_NEAR(ZELK_FplGetWpt(1)->Course, 0.0, 1e-6);
    EXPECT_NEAR(ZELK_FplGetWpt(2)->Course, 5.0, 1e-6) << "variation at the leg's start (B, 5 W)";

    ZELK_FplDelWpt(1);  // A-C is one leg now
    EXPECT_NEAR(ZELK_FplGetWpt(1)->LegDist, 12.0, 0.02);
    EXPECT_NEAR(ZELK_FplGetWpt(1)->Course, 0.0, 1e-6);

    WptRecord east = Point("E", 10.1, 21.1);
    ZELK_FplSetWpt(east, 1);  // replaced in place: both its legs follow
    EXPECT_EQ(PlanIdents(), "A E D");
    EXPECT_NEAR(ZELK_FplGetWpt(1)->Course, 45.0, 1.0);
    ExpectConsistent(nav);
}

TEST_F(PlanTest, DeletingTheActiveAndPathWaypointsHandsTheirRolesOn)
{
    SetPlan(FourPoints());
    nav->ToWpt = ZELK_FplGetWpt(1);
    nav->VnavWpt = ZELK_FplGetWpt(2);
    ZELK_FplDelWpt(1);
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(1));
    EXPECT_STREQ(nav->ToWpt->Ident, "C");
    ZELK_FplDelWpt(1);  // C is both now
    EXPECT_STREQ(nav->ToWpt->Ident, "D");
    EXPECT_STREQ(nav->VnavWpt->Ident, "D");
    ZELK_FplDelWpt(1);  // the last one: nothing follows
    EXPECT_EQ(nav->ToWpt.get(), nullptr);
    EXPECT_EQ(nav->VnavWpt.get(), nullptr);
    ZELK_FplDelWpt(0);
    EXPECT_EQ(ZELK_FplGetNWpts(), 0);
    EXPECT_EQ(nav->DepartureApt.get(), nullptr);
}

// Under the sanitizers a stale pointer into a freed record fails at the read.
TEST_F(PlanTest, ClearAndReverseLeaveEveryPlanPointerValidOrNull)
{
    SetPlan(FourPoints());
    nav->ToWpt = ZELK_FplGetWpt(2);
    nav->VnavWpt = ZELK_FplGetWpt(3);
    ZELK_FplReverse();
    EXPECT_EQ(PlanIdents(), "D C B A");
    ExpectConsistent(nav);
    EXPECT_STREQ(nav->ToWpt->Ident, "C");
    EXPECT_STREQ(nav->VnavWpt->Ident, "D");
    EXPECT_NEAR(ZELK_FplGetWpt(1)->Course, 180.0, 1e-6);

    ZELK_FplClear();
    EXPECT_EQ(ZELK_FplGetNWpts(), 0);
    EXPECT_EQ(nav->ToWpt.get(), nullptr);
    EXPECT_EQ(nav->VnavWpt.get(), nullptr);
    EXPECT_EQ(nav->DepartureApt.get(), nullptr);
    ZELK_FplReverse();  // an empty plan stays empty
    EXPECT_EQ(ZELK_FplGetNWpts(), 0);
}

TEST_F(PlanTest, AFullPlanRefusesTheNextWaypointWithAMessage)
{
    for (int i = 0; i < zelk::PlanCapacity; i++) ZELK_FplNewWpt(Point("P", 10 + i * 0.01, 21), i);
    ASSERT_EQ(ZELK_FplGetNWpts(), zelk::PlanCapacity);
    EXPECT_FALSE(HasMessage("FLIGHT PLAN FULL"));
    ZELK_FplNewWpt(Point("LAST", 12, 21), 0);
    EXPECT_EQ(ZELK_FplGetNWpts(), zelk::PlanCapacity);
    EXPECT_STREQ(ZELK_FplGetWpt(0)->Ident, "P");
    EXPECT_TRUE(HasMessage("FLIGHT PLAN FULL"));
    ExpectConsistent(nav);
}

TEST_F(PlanTest, DirectToFliesFromThePresentPositionOnTheDesiredTrack)
{
    SetPlan(FourPoints());
    PlaceAircraft(10.0, 20.9);
    nav->DtoWpt = *ZELK_FplGetWpt(2);
    nav->DtoTrack = 30;
    ZELK_DirectTo();
    const WptRecord *c = ZELK_FplGetWpt(2);
    EXPECT_EQ(nav->ToWpt.get(), c);
    EXPECT_EQ(nav->GuidanceMode, 1);
    EXPECT_NE(c->FromPpos, 0);
    EXPECT_EQ(c->Course, 30);
    EXPECT_NEAR(c->LegDist, zelk::DistanceNm(Lat(10.0), Lon(20.9), c->Lat, c->Lon), 1e-9);

    ZELK_FplNewWpt(Point("X", 10.15, 21.0), 2);  // an edit before it keeps the direct leg
    EXPECT_STREQ(nav->ToWpt->Ident, "C");
    EXPECT_EQ(nav->ToWpt->Course, 30);

    strcpy(nav->DtoWpt.Ident, "NONE");  // not in the plan: nothing changes
    ZELK_DirectTo();
    EXPECT_STREQ(nav->ToWpt->Ident, "C");
}

TEST_F(PlanTest, ANewDirectToGivesTheFormerTargetItsPlanLegBack)
{
    SetPlan(FourPoints());
    PlaceAircraft(10.0, 20.9);
    nav->DtoWpt = *ZELK_FplGetWpt(2);
    nav->DtoTrack = 30;
    ZELK_DirectTo();
    nav->DtoWpt = *ZELK_FplGetWpt(3);
    ZELK_DirectTo();
    const WptRecord *c = ZELK_FplGetWpt(2), *d = ZELK_FplGetWpt(3);
    EXPECT_EQ(nav->ToWpt.get(), d);
    EXPECT_EQ(c->FromPpos, 0);
    EXPECT_NEAR(c->LegDist, 6.0, 0.01) << "B to C again, not the present-position leg";
    EXPECT_NEAR(c->Course, 5.0, 1e-6);
    EXPECT_NE(d->FromPpos, 0);
    EXPECT_EQ(d->Course, 30);
}

TEST_F(PlanTest, DistanceToGoRunsFromThePresentPositionToTheActiveWaypointThenAlongThePlan)
{
    EXPECT_EQ(ZELK_GetFlightDistance(), 0);
    SetPlan(FourPoints());
    PlaceAircraft(10.05, 21.0);  // halfway between A and B
    nav->ToWpt = ZELK_FplGetWpt(1);
    EXPECT_NEAR(ZELK_GetFlightDistance(), 3.0 + 6.0 + 6.0, 0.05);
}

TEST_F(PlanTest, TimesAccumulateInWholeMinutesAndAreZeroWithoutGroundSpeed)
{
    SetPlan(FourPoints());
    WptRecord *b = ZELK_FplGetWpt(1), *c = ZELK_FplGetWpt(2);
    nav->SimHour = 23;
    nav->SimMinute = 50;
    ZELK_CalcTime(nullptr, b, 30, 120);  // 15 minutes, past midnight
    EXPECT_EQ(b->EteHours, 0);
    EXPECT_EQ(b->EteMinutes, 15);
    EXPECT_EQ(b->EtaHour, 0);
    EXPECT_EQ(b->EtaMinute, 5);
    ZELK_CalcTime(b, c, 249.9, 100);  // 149.94 minutes, truncated
    EXPECT_EQ(c->EteHours, 2);
    EXPECT_EQ(c->EteMinutes, 44);
    EXPECT_EQ(c->EtaHour, 2);
    EXPECT_EQ(c->EtaMinute, 34);
    for (double groundSpeed : {0.0, -5.0}) {
        ZELK_CalcTime(b, c, 100, groundSpeed);
        EXPECT_EQ(c->EteHours + c->EteMinutes + c->EtaHour + c->EtaMinute, 0) << groundSpeed;
    }
    ZELK_CalcTime(nullptr, nullptr, 10, 100);  // no record: ignored
}

TEST_F(PlanTest, ALegTimedOntoTheLastTimedWaypointAddsItsUnroundedTime)
{
    SetPlan(FourPoints());
    WptRecord *b = ZELK_FplGetWpt(1), *c = ZELK_FplGetWpt(2), *d = ZELK_FplGetWpt(3);
    nav->SimHour = 12;
    nav->SimMinute = 0;
    // 7.2 NM and then 18.2 NM at 250 kt: 1.728 and 4.368 minutes, 6.096 in all (not 1 + 4).
    ZELK_CalcTime(nullptr, b, 7.2, 250);
    ZELK_CalcTime(b, c, 18.2, 250);
    EXPECT_EQ(b->EteMinutes, 1);
    EXPECT_EQ(c->EteMinutes, 6);
    EXPECT_EQ(c->EtaMinute, 6);
    ZELK_CalcTime(c, d, 4.0, 250);  // and on: 7.056
    EXPECT_EQ(d->EteMinutes, 7);
    EXPECT_EQ(d->EtaMinute, 7);

    // Times changed since are taken as they stand, in whole minutes: 10 + 4.368.
    d->EteMinutes = 10;
    d->EtaMinute = 10;
    ZELK_CalcTime(d, c, 18.2, 250);
    EXPECT_EQ(c->EteMinutes, 14);
    EXPECT_EQ(c->EtaMinute, 14);
}

}  // namespace
