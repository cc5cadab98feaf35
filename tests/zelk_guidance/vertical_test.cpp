// vertical_test.cpp - the vertical speed and altitude targets for the vertical-path waypoint.
#include "tests/zelk_guidance/guidance_fixture.h"

namespace {

TEST_F(GuidanceTest, TheVerticalSpeedMeetsTheConstraintAtTheWaypoint)
{
    // At 0 N 0.5 E, 240 kt east, 5000 ft; BBB at 0 N 1 E: 0.5 x 60.04046 = 30.0202 NM,
    // 30.0202 / 240 x 60 = 7.5051 minutes, (11000 - 5000) / 7.5051 = 799.46 ft/min.
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1, 11000), Wpt("CCC", 0, 2, 3000)});
    Activate(1);
    nav->Altitude = 5000;
    Establish(0, 0.5, 90, 240);
    EXPECT_NEAR(nav->VnavPposDist, 30.0202, 0.01);
    EXPECT_NEAR(nav->VnavPposValue, 799.46, 0.5);
    EXPECT_EQ(nav->ApVerticalValue1, 11000);
    EXPECT_NEAR(nav->ApVerticalValue2, 799.46, 0.5);

    // The pilot's target vertical speed replaces the computed one for the autopilot only.
    // A second later 30.0202 - 240 / 3600 = 29.9535 NM remain: 6000 / 7.4884 = 801.24 ft/min.
    nav->TgtVs = -1500;
    Continue();
    EXPECT_EQ(nav->ApVerticalValue2, -1500);
    EXPECT_NEAR(nav->VnavPposValue, 801.24, 0.5);
    nav->TgtVs = 0;

    // A path starting further on counts the legs between: 30.0202 + 60.0405 = 90.0607 NM,
    // 22.5152 minutes, (3000 - 5000) / 22.5152 = -88.83 ft/min.
    nav->VnavWpt = ZELK_FplGetWpt(2);
    Establish(0, 0.5, 90, 240);
    EXPECT_NEAR(nav->VnavPposDist, 90.0607, 0.01);
    EXPECT_NEAR(nav->VnavPposValue, -88.83, 0.05);
    EXPECT_EQ(nav->ApVerticalValue1, 3000);

    // No constraint: no vertical targets.
    ZELK_FplGetWpt(2)->AltConstraint = 0;
    Continue();
    EXPECT_NEAR(nav->VnavPposDist, 90.0607 - 240.0 / 3600, 0.01);
    EXPECT_EQ(nav->VnavPposValue, 0);
    EXPECT_EQ(nav->ApVerticalValue1, 0);
    EXPECT_EQ(nav->ApVerticalValue2, 0);
}

struct SpeedCase {
    double change, distance, groundSpeed, expected;
};
// change / (distance / GS x 60), the time never below 0.1 minute, within 6000 ft/min.
const SpeedCase SpeedCases[] = {
    {6000, 30, 240, 800},                       // 7.5 minutes
    {-3000, 10, 300, -1500},                    // 2 minutes
    {300, 0, 240, 3000},                        // at the waypoint: 0.1 minute
    {20000, 1, 240, 6000},                      // too steep: the limit
    {-20000, 1, 240, -6000}, {1000, 10, 0, 0},  // no ground speed, no estimate
    {1000, 10, -5, 0},
};

TEST_F(GuidanceTest, RequiredVerticalSpeedStaysFiniteAndWithinLimits)
{
    for (const SpeedCase &c : SpeedCases)
        EXPECT_NEAR(zelk::RequiredVerticalSpeed(c.change, c.distance, c.groundSpeed), c.expected, 1e-9)
            << c.change << " ft over " << c.distance << " NM at " << c.groundSpeed;
}

TEST_F(GuidanceTest, AClimbFlownToTheConstraintArrivesAtTheWaypointOnIt)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 0.5, 9000), Wpt("CCC", 0, 1)});
    Activate(1);
    FlyingAircraft acft;
    acft.heading = 90;
    acft.altitude = 3000;
    acft.followVertical = 1;
    acft.lat = Lat(0);
    acft.lon = Lon(0.02);
    while (nav->ToWpt.get() == ZELK_FplGetWpt(1)) acft.Fly(nav);
    // Passed abeam (a straight leg has no turn anticipation) on the constraint altitude:
    // 6000 ft over 29 NM at 180 kt, 9.7 minutes, some 620 ft/min.
    EXPECT_NEAR(acft.altitude, 9000, 50);
    EXPECT_EQ(nav->VnavWpt.get(), ZELK_FplGetWpt(2));
}

}  // namespace
