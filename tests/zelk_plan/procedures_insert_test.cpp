// Procedure insertion from the fixture database's procedures.csv: a SID with a transition
// after the departure airport, a STAR with its transition and an approach with its final
// approach fix before the arrival airport, names padded with blanks as the pages leave them.
#include "tests/zelk_plan/plan_fixture.h"

namespace {

// The plan ZZAA -> ZZBB (the database's own records, as the pages insert them).
class ProcedureTest : public PlanTest {
  protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        ASSERT_GT(ZELK_FindAllWpts("ZZAA"), 0);
        WptRecord departure = *nav->CurFoundWpt;
        ASSERT_GT(ZELK_FindAllWpts("ZZBB"), 0);
        WptRecord arrival = *nav->CurFoundWpt;
        SetPlan({departure, arrival});
    }
    static void Set(char *field, size_t size, const char *text)
    {
        memset(field, ' ', size - 1);
        memcpy(field, text, strlen(text));
        field[size - 1] = '\0';
    }
};

TEST_F(ProcedureTest, SidWithTransitionGoesRightAfterTheDepartureAirport)
{
    Set(nav->DepRwy, sizeof nav->DepRwy, "16L");
    Set(nav->DepSid, sizeof nav->DepSid, "NORTH1");
    Set(nav->DepTrans, sizeof nav->DepTrans, "CCC");
    ZELK_FplAddSid(ZELK_FplGetWpt(0));
    EXPECT_EQ(PlanIdents(), "ZZAA FIXAA FIXBB CCC ZZBB");
    EXPECT_EQ(ZELK_FplGetWpt(1)->AltConstraint, 3000);
    EXPECT_EQ(ZELK_FplGetWpt(2)->AltConstraint, 5000);
    EXPECT_EQ(ZELK_FplGetWpt(3)->Type, 2) << "the transition's VOR is the database's record";
    EXPECT_EQ(nav->ToWpt.get(), nullptr);
}

TEST_F(ProcedureTest, UnknownOrBlankProcedureInsertsNothing)
{
    for (const char *sid : {"", "NOSUCH"}) {
        Set(nav->DepSid, sizeof nav->DepSid, sid);
        ZELK_FplAddSid(ZELK_FplGetWpt(0));
        EXPECT_EQ(PlanIdents(), "ZZAA ZZBB") << sid;
    }
}

TEST_F(ProcedureTest, StarTransitionThenCommonPartThenApproachWithItsFinalFix)
{
    ZELK_FplDelWpt(1);  // ZZBB -> ZZAA: arrive at ZZAA
    ZELK_FindAllWpts("ZZBB");
    ZELK_FplNewWpt(*nav->CurFoundWpt, 0);
    ASSERT_EQ(PlanIdents(), "ZZBB ZZAA");

    Set(nav->ArrRwy, sizeof nav->ArrRwy, "16L");
    Set(nav->ArrStar, sizeof nav->ArrStar, "ARRIV1");
    Set(nav->ArrTrans, sizeof nav->ArrTrans, "FIXCC");
    nav->FafDist = 5;
    ZELK_FplAddStar(ZELK_FplGetWpt(1));
    EXPECT_EQ(PlanIdents(), "ZZBB FIXCC FIXAA ZZAA");
    ZELK_FplAddApp(ZELK_FplGetWpt(3));
    // The approach starts at FIXAA, where the STAR ended: not repeated.
    ASSERT_EQ(PlanIdents(), "ZZBB FIXCC FIXAA FF16L ZZAA");

    // 5 NM out from the airport against runway 16L's true heading (180): due north of it.
    const WptRecord *fix = ZELK_FplGetWpt(3);
    EXPECT_NEAR(fix->Lat, Lat(10.0 + 5.0 / 60), 1e-4);
    EXPECT_NEAR(fix->Lon, Lon(20.0), 1e-6);
    EXPECT_EQ(fix->AltConstraint, 433 + 1600) << "airport elevation plus a 3 degree path";
}

TEST_F(ProcedureTest, NoFinalFixWithoutDistance)
{
    Set(nav->ArrRwy, sizeof nav->ArrRwy, "16L");
    nav->FafDist = 0;
    ZELK_FplDelWpt(1);
    ZELK_FplNewWpt(*ZELK_FplGetWpt(0), 0);  // ZZAA ZZAA: arrival is the last one
    ZELK_FplAddApp(ZELK_FplGetWpt(1));
    EXPECT_EQ(PlanIdents(), "ZZAA FIXAA ZZAA");
}

}  // namespace
