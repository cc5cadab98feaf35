// alerts_test.cpp - the flight messages (destination, fuel), power and the sampling role,
// and figures that must stay finite in degenerate situations.
#include "tests/zelk_guidance/guidance_fixture.h"

namespace {

int CountMessages(const NavData *nav, const char *text)
{
    int count = 0;
    for (int i = 0; i < 8; i++) count += strcmp(nav->MsgLines[i], text) == 0;
    return count;
}

TEST_F(GuidanceTest, ApproachingTheDestinationIsSaidOnce)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
    Activate(1);
    Establish(0, 1 - 10.5 / NmPerDeg, 90, 240);
    EXPECT_EQ(CountMessages(nav, "APPROACHING BBB"), 0);
    for (double toGo = 10.5; toGo > 5; toGo -= 240.0 / 3600) {
        PlaceAircraft(0, 1 - toGo / NmPerDeg);
        Update();
    }
    EXPECT_EQ(CountMessages(nav, "APPROACHING BBB"), 1);
    EXPECT_EQ(nav->MsgPending, 1);
    // Back beyond 15 NM and in again: said again.
    PlaceAircraft(0, 1 - 16 / NmPerDeg);
    zelk::ResetGroundVector();
    Update();
    PlaceAircraft(0, 1 - 9 / NmPerDeg);
    zelk::ResetGroundVector();
    Update();
    EXPECT_EQ(CountMessages(nav, "APPROACHING BBB"), 2);
}

// The last waypoint has no leg after it to sequence to: passing it abeam says the end of the
// plan once, with the MSG annunciator, and the host can tell until the aircraft is before it
// again (a direct-to back to it) or another waypoint is active.
TEST_F(GuidanceTest, PassingTheLastWaypointSaysTheEndOfThePlanOnce)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
    Activate(1);
    Establish(0, 1 - 2 / NmPerDeg, 90, 240);  // 2 NM before BBB, eastbound
    EXPECT_EQ(ZELK_HostPlanEnded(), 0);
    for (int second = 0; second < 29; second++) Continue();  // 1.93 NM: still before it
    EXPECT_EQ(CountMessages(nav, "END OF PLAN"), 0);
    EXPECT_EQ(ZELK_HostPlanEnded(), 0);
    nav->MsgPending = 0;
    Continue();
    Continue();  // 0.07 NM past it
    EXPECT_STREQ(nav->MsgLines[0], "END OF PLAN");
    EXPECT_STREQ(nav->MsgLines[1], "APPROACHING BBB");
    EXPECT_EQ(nav->MsgPending, 1);
    EXPECT_EQ(ZELK_HostPlanEnded(), 1);
    for (int second = 0; second < 120; second++) Continue();  // flying on away from it
    EXPECT_EQ(CountMessages(nav, "END OF PLAN"), 1);
    EXPECT_EQ(ZELK_HostPlanEnded(), 1);
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(1));

    Establish(0, 1 - 5 / NmPerDeg, 90, 240);  // before it again, and past it once more
    EXPECT_EQ(ZELK_HostPlanEnded(), 0);
    for (int second = 0; second < 80; second++) Continue();
    EXPECT_EQ(CountMessages(nav, "END OF PLAN"), 2);
    EXPECT_EQ(ZELK_HostPlanEnded(), 1);
    Activate(0);  // another waypoint active
    Update();
    EXPECT_EQ(ZELK_HostPlanEnded(), 0);
}

TEST_F(GuidanceTest, NoEndOfPlanAtAWaypointWithALegAfterItNorInHeadingMode)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1), Wpt("CCC", 0, 2)});
    Activate(1);
    Establish(0, 1 + 1 / NmPerDeg, 90, 240);  // past BBB: sequenced to CCC
    EXPECT_STREQ(nav->MsgLines[0], "WPT PASSED BBB");
    Activate(2);
    nav->GuidanceMode = 4;  // flying a heading past the last waypoint
    Establish(0, 2 + 1 / NmPerDeg, 90, 240);
    EXPECT_EQ(CountMessages(nav, "END OF PLAN"), 0);
    EXPECT_EQ(ZELK_HostPlanEnded(), 0);
}

TEST_F(GuidanceTest, FuelBelowTheReservesIsSaidOnceUntilItRecovers)
{
    // 60.04 NM to go at 240 kt is 0.2502 h; at 2000 lb/h that burns 500.3 lb. Reserves
    // 1000 + 600 + 400 = 2000 lb: 2600 on board leaves 2099.7 overhead, 2400 leaves 1899.7.
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
    Activate(1);
    nav->AlternateFuel = 1000;
    nav->HoldFuel = 600;
    nav->ExtraFuel = 400;
    nav->TotalFuelFlow = 2000;
    nav->FuelOnBoard = 2600;
    Establish(0, 0, 90, 240);
    EXPECT_EQ(CountMessages(nav, "FUEL BELOW RESERVES"), 0);
    nav->FuelOnBoard = 2400;
    Continue();
    Continue();
    EXPECT_EQ(CountMessages(nav, "FUEL BELOW RESERVES"), 1);
    EXPECT_STREQ(nav->MsgLines[0], "FUEL BELOW RESERVES");
    nav->FuelOnBoard = 5000;
    Continue();
    nav->FuelOnBoard = 2400;
    Continue();
    EXPECT_EQ(CountMessages(nav, "FUEL BELOW RESERVES"), 2);
    // Without reserves entered there is nothing to fall below.
    memset(nav->MsgLines, 0, sizeof nav->MsgLines);
    nav->AlternateFuel = nav->HoldFuel = nav->ExtraFuel = 0;
    nav->FuelOnBoard = 0;
    Continue();
    EXPECT_EQ(CountMessages(nav, "FUEL BELOW RESERVES"), 0);
}

TEST_F(GuidanceTest, ExternalPowerLossKeepsTheUnitOffUntilGivenBack)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
    Activate(1);
    PlaceAircraft(0, 0.5);
    ZELK_HostSetExternalPower(0);
    EXPECT_EQ(nav->PowerOn, 0);
    ZELK_SetPower(1);  // the power key
    EXPECT_EQ(nav->PowerOn, 0) << "refused at once, not only at the next update";
    ZELK_HostUpdate(1);
    EXPECT_EQ(nav->PowerOn, 0);
    EXPECT_EQ(nav->ToDist, 0);  // an unpowered unit computes nothing
    ZELK_HostSetExternalPower(1);
    ZELK_HostUpdate(1);
    EXPECT_EQ(nav->PowerOn, 0);  // stays off until switched on
    ZELK_SetPower(1);
    ZELK_HostUpdate(1);
    EXPECT_EQ(nav->PowerOn, 1);
    EXPECT_NEAR(nav->ToDist, 30.0202, 0.01);
}

TEST_F(GuidanceTest, AnotherUnitCanHoldTheSamplingRole)
{
    nav->SamplingOn = 0;
    ZELK_HostSetOtherUnitSampling(1);
    EXPECT_EQ(nav->SamplingOn, 2);
    ZELK_HostSetOtherUnitSampling(0);
    EXPECT_EQ(nav->SamplingOn, 0);
    nav->SamplingOn = 1;  // taken by this unit: left alone
    ZELK_HostSetOtherUnitSampling(0);
    EXPECT_EQ(nav->SamplingOn, 1);
}

// Every figure the update writes.
void ExpectAllFinite(const NavData *nav)
{
    const double figures[] = {
        nav->GroundSpeed,    nav->TrueAirspeed,     nav->HeadWind,         nav->DriftAngle,
        nav->ToDist,         nav->ToBearing,        nav->CrossTrack,       nav->Esad,
        nav->ApLateralValue, nav->ApVerticalValue1, nav->ApVerticalValue2, nav->VnavPposDist,
        nav->VnavPposValue};
    for (double figure : figures) EXPECT_TRUE(isfinite(figure));
}

TEST_F(GuidanceTest, DegenerateSituationsGiveFiniteFigures)
{
    struct Situation {
        const char *name;
        double fromEast, windSpeed, groundSpeed;
        int mode;
    };
    const Situation situations[] = {
        {"a leg of no length, aircraft on the waypoint", 0, 0, 0, 1},
        {"wind stronger than the airspeed", 1, 300, 50, 1},
        {"standing on the holding fix", 1, 20, 0, 2},
        {"heading mode, standing", 1, 0, 0, 4},
    };
    for (const Situation &s : situations) {
        SCOPED_TRACE(s.name);
        SetUp();
        MakePlan({Wpt("AAA", 0, -s.fromEast), Wpt("BBB", 0, 0, 8000), Wpt("CCC", 0, 0)});
        Activate(1);
        nav->GuidanceMode = s.mode;
        nav->HoldFix = Wpt("BBB", 0, 0);
        nav->CmdHdg = 45;
        nav->WindSpeed = s.windSpeed;
        nav->WindDir = 90;
        nav->AlternateFuel = 100;
        nav->TotalFuelFlow = 0;
        if (s.groundSpeed > 0) Establish(0, 0, 90, s.groundSpeed);
        PlaceAircraft(0, 0);
        for (int i = 0; i < 5; i++) Update();
        ExpectAllFinite(nav);
    }
}

}  // namespace
