// leg_test.cpp - the active leg: cross-track, distance and bearing, sequencing with turn
// anticipation, direct-to, and the heading that captures the leg.
#include "tests/zelk_guidance/guidance_fixture.h"

namespace {

struct CrossTrackCase {
    const char *name;
    double toNorth, toEast;  // the leg runs from 0 N 0 E to here
    double acftNorth, acftEast;
    double crossTrack;  // by hand, below
};

// Cross-track = R asin(sin(d13 / R) sin(crs13 - crs12)); for an aircraft 0.1 degree off an
// equatorial leg that is 0.1 x 60.04046 = 6.0040 NM; off a meridian at 0.5 N it is
// R asin(cos(0.5) sin(0.1)) = 6.0038 NM.
const CrossTrackCase CrossTrackCases[] = {
    {"north of an eastbound leg is left", 0, 1, 0.1, 0.5, -6.0040},
    {"south of an eastbound leg is right", 0, 1, -0.05, 0.5, 3.0020},
    {"on the leg", 0, 1, 0, 0.5, 0},
    {"east of a northbound leg is right", 1, 0, 0.5, 0.1, 6.0038},
    {"west of a northbound leg is left", 1, 0, 0.5, -0.1, -6.0038},
    {"south of a westbound leg is left", 0, -1, -0.1, -0.5, -6.0040},
    {"beyond the TO waypoint, still measured from the great circle", 0, 1, 0.1, 1.5, -6.0040},
};

TEST_F(GuidanceTest, CrossTrackSignAndSizeOnEitherSideOfTheLeg)
{
    for (const CrossTrackCase &c : CrossTrackCases) {
        SCOPED_TRACE(c.name);
        MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", c.toNorth, c.toEast)});
        Activate(1);
        PlaceAircraft(c.acftNorth, c.acftEast);
        nav->GuidanceMode = 4;  // no sequencing: the figures only
        Update();
        EXPECT_NEAR(nav->CrossTrack, c.crossTrack, 0.002);
    }
}

TEST_F(GuidanceTest, DistanceAndMagneticBearingToTheActiveWaypoint)
{
    // From 0.1 N 0.5 E to 0 N 1 E: sqrt(0.1^2 + 0.5^2) x 60.04046 = 30.6147 NM on the true
    // course atan2(0.5, -0.1) = 101.3099; with 5 degrees of West variation 106.3099 magnetic.
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
    Activate(1);
    nav->MagVar = 5;
    PlaceAircraft(0.1, 0.5);
    Update();
    EXPECT_NEAR(nav->ToDist, 30.6147, 0.01);
    EXPECT_NEAR(nav->ToBearing, 106.3099, 0.01);
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(1));
}

struct TurnCase {
    const char *name;
    double nextNorth, nextEast;  // the waypoint after BBB (0 N 1 E)
    double anticipation;         // by hand, below
};

// Standard-rate turn radius at 240 kt: R = GS / (60 pi) = 1.2732 NM (3 degrees a second);
// the turn starts R tan(change / 2) before the waypoint.
const TurnCase TurnCases[] = {
    {"90 degrees left", 1, 1, 1.2732},                                 // 1.2732 x tan(45)
    {"30 degrees right", -0.5, 1 + 0.8660254, 0.3412},                 // 1.2732 x tan(15)
    {"150 degrees back, counted as 120", 0.5, 1 - 0.8660254, 2.2053},  // 1.2732 x tan(60)
};

TEST_F(GuidanceTest, SequencingAtATurnAnticipatesIt)
{
    for (const TurnCase &c : TurnCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1), Wpt("CCC", c.nextNorth, c.nextEast)});
        Activate(1);
        WptRecord *bbb = ZELK_FplGetWpt(1), *ccc = ZELK_FplGetWpt(2);
        // Eastbound at 240 kt, one second (0.0667 NM) at a time, from 4 NM out.
        double step = 240.0 / 3600, toGo = 4;
        Establish(0, 1 - toGo / NmPerDeg, 90, 240);
        while (nav->ToWpt.get() == bbb && toGo > -1) {
            toGo -= step;
            PlaceAircraft(0, 1 - toGo / NmPerDeg);
            Update();
        }
        EXPECT_EQ(nav->ToWpt.get(), ccc);
        EXPECT_LE(toGo, c.anticipation + 0.005);
        EXPECT_GT(toGo, c.anticipation - step - 0.005);
        EXPECT_EQ(nav->VnavWpt.get(), ccc);  // the vertical path started at BBB
        EXPECT_STREQ(nav->MsgLines[0], "WPT PASSED BBB");
        EXPECT_EQ(nav->MsgPending, 1);
        // The figures of the same update describe the new leg BBB-CCC.
        double expected = zelk::DistanceNm(nav->AcftLat, nav->AcftLon, ccc->Lat, ccc->Lon);
        EXPECT_NEAR(nav->ToDist, expected, 1e-9);
    }
}

TEST_F(GuidanceTest, TheLastWaypointIsNeverPassedAndOtherModesDoNotSequence)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
    Activate(1);
    Establish(0, 1.2, 90, 240);  // beyond the destination
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(1));

    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1), Wpt("CCC", 0, 2)});
    Activate(1);
    nav->GuidanceMode = 4;
    Establish(0, 1.2, 90, 240);
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(1));
    nav->GuidanceMode = 1;  // back to the plan: passed abeam, sequenced at once
    Update();
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(2));
}

TEST_F(GuidanceTest, PastTheLastWaypointTheLegIsFlownOn)
{
    // The eastbound equatorial leg AAA-BBB, extended: its course stays 090, and half a NM
    // north (left) of it the intercept is 20 degrees a NM x 0.5 = 10 degrees to the right.
    const struct {
        const char *name;
        double north, east, heading;
    } cases[] = {
        {"over BBB", 0, 1, 90},
        {"12 NM past BBB", 0, 1.2, 90},
        {"12 NM past BBB, half a NM left", 0.5 / NmPerDeg, 1.2, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
        Activate(1);
        Establish(c.north, c.east, 90, 240);
        EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(1));
        EXPECT_NEAR(nav->ApLateralValue, c.heading, 0.05);
    }
}

TEST_F(GuidanceTest, DirectToFromOffTrackFliesFromWhereItWasSetUp)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1), Wpt("CCC", 0, 2)});
    Activate(1);
    Establish(0.2, 0.3, 90, 240);
    EXPECT_NEAR(nav->CrossTrack, -0.2 * NmPerDeg, 0.01);  // 12.008 NM left of AAA-BBB

    // Direct to CCC on the offered track (the bearing; no variation here).
    WptRecord *ccc = ZELK_FplGetWpt(2);
    nav->DtoWpt = *ccc;
    nav->DtoTrack = zelk::CourseDeg(nav->AcftLat, nav->AcftLon, ccc->Lat, ccc->Lon);
    ZELK_DirectTo();
    Update();
    ASSERT_EQ(nav->ToWpt.get(), ccc);
    EXPECT_NE(ccc->FromPpos, 0);
    // From 0.2 N 0.3 E to 0 N 2 E: sqrt(0.2^2 + 1.7^2) x 60.04046 = 102.7727 NM, true course
    // atan2(1.7, -0.2) = 96.7098; on the leg, so no intercept and no wind correction.
    EXPECT_NEAR(nav->CrossTrack, 0, 0.01);
    EXPECT_NEAR(nav->ToDist, 102.7727, 0.02);
    EXPECT_NEAR(nav->ApLateralValue, 96.7098, 0.02);

    // Half a NM left of the direct leg (course 96.71, so left is toward 6.71 true): the
    // intercept is 20 degrees a NM x 0.5 = 10 degrees to the right: 106.71.
    double lat, lon;
    zelk::PointAt(nav->AcftLat, nav->AcftLon, 6.7098, 0.5, &lat, &lon);
    nav->AcftLat = lat;
    nav->AcftLon = lon;
    Update();
    EXPECT_NEAR(nav->CrossTrack, -0.5, 0.01);
    EXPECT_NEAR(nav->ApLateralValue, 106.71, 0.1);
}

TEST_F(GuidanceTest, AWaypointActivatedAfterADirectToLeavesTheFormerTargetItsPlanLeg)
{
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1), Wpt("CCC", 0, 2)});
    Activate(1);
    Establish(0.2, 0.3, 90, 240);
    WptRecord *bbb = ZELK_FplGetWpt(1);
    nav->DtoWpt = *bbb;
    nav->DtoTrack = 100;
    ZELK_DirectTo();
    Update();
    ASSERT_NE(bbb->FromPpos, 0);

    // ACT-> on BBB itself, then on CCC, as the FPL page does it: BBB flies AAA to BBB again,
    // one degree east on the equator, 60.04 NM on the course 090.
    for (int index : {1, 2}) {
        nav->ToWpt->FromPpos = 0;
        Activate(index);
        Update();
        EXPECT_NEAR(bbb->LegDist, NmPerDeg, 0.01) << "activating " << index + 1;
        EXPECT_NEAR(bbb->Course, 90, 1e-6) << "activating " << index + 1;
    }
}

TEST_F(GuidanceTest, AFirstWaypointIsFlownFromWhereItBecameActive)
{
    MakePlan({Wpt("AAA", 0, 1), Wpt("BBB", 0, 2)});
    PlaceAircraft(0, 0);
    Activate(0);
    nav->GuidanceMode = 4;
    Update();
    EXPECT_NEAR(nav->CrossTrack, 0, 1e-6);
    PlaceAircraft(0.05, 0.3);  // 0.05 x 60.04046 = 3.0020 NM left of the equator
    Update();
    EXPECT_NEAR(nav->CrossTrack, -3.0020, 0.002);
    // Activated again from elsewhere, the leg starts there.
    Activate(1);
    Update();
    PlaceAircraft(1, 1);
    Activate(0);
    nav->GuidanceMode = 4;
    Update();
    EXPECT_NEAR(nav->CrossTrack, 0, 1e-6);
    PlaceAircraft(0.5, 1.05);  // east of the southbound leg from 1 N 1 E: its left
    Update();
    EXPECT_NEAR(nav->CrossTrack, -3.0019, 0.002);
}

struct InterceptCase {
    double crossTrack, interceptTrack;  // leg course 090: track = 90 - clamp(20 x XTK, +-45)
};
const InterceptCase InterceptCases[] = {
    {-0.5, 100}, {0.25, 85}, {-2.25, 135}, {-10, 135}, {10, 45},
};

TEST_F(GuidanceTest, TheInterceptAngleGrowsWithCrossTrackUpTo45Degrees)
{
    for (const InterceptCase &c : InterceptCases) {
        zelk::LegView leg{60, c.crossTrack, 30, 90};
        EXPECT_NEAR(zelk::InterceptTrack(leg), c.interceptTrack, 1e-9) << c.crossTrack;
    }
}

TEST_F(GuidanceTest, TheHeadingToFlyIsCorrectedForTheWindAndMadeMagnetic)
{
    // On an eastbound leg at TAS 200 with 20 kt from the north: the crab angle is
    // asin(WS sin(wdir - track) / TAS) = asin(20 sin(-90) / 200) = -5.7392, true heading
    // 84.2608; magnetic = true + variation (+ West).
    const struct {
        double magVar, lateral;
    } cases[] = {
        {0, 84.2608},
        {10, 94.2608},   // 10 W
        {-16, 68.2608},  // 16 E
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.magVar);
        SetUp();
        MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
        Activate(1);
        nav->WindDir = 0;
        nav->WindSpeed = 20;
        nav->MagVar = c.magVar;
        // Ground vector of that heading: N = 200 cos(84.26) - 20 = 0, E = 200 sin(84.26) = 199.
        Establish(0, 0.5, 90, 199.0);
        EXPECT_NEAR(nav->TrueAirspeed, 200, 0.01);
        EXPECT_NEAR(nav->ApLateralValue, c.lateral, 0.01);
    }
}

TEST_F(GuidanceTest, AFlownPlanIsCapturedAndSequencedToTheEnd)
{
    // An aircraft 3 NM right of the first leg, heading away from it, with a crosswind.
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 0.5), Wpt("CCC", 0.4, 0.8), Wpt("DDD", 0.4, 1.3)});
    Activate(1);
    FlyingAircraft acft;
    acft.lat = Lat(-3 / NmPerDeg);
    acft.lon = Lon(0.02);
    acft.heading = 180;
    acft.windFrom = 20;
    acft.windSpeed = 25;
    double worstLater = 0;
    int seconds = 0;
    for (; seconds < 1800 && nav->ToWpt.get() != ZELK_FplGetWpt(3); seconds++) {
        acft.Fly(nav);
        if (seconds > 300) worstLater = fmax(worstLater, fabs(nav->CrossTrack));
    }
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(3));
    EXPECT_LT(seconds, 1800);
    EXPECT_LT(worstLater, 1.0);  // held within a NM once captured, turns included
    // Then it holds the last leg.
    for (int i = 0; i < 200; i++) acft.Fly(nav);
    EXPECT_LT(fabs(nav->CrossTrack), 0.1);
    EXPECT_STREQ(nav->MsgLines[0], "WPT PASSED CCC");
    EXPECT_STREQ(nav->MsgLines[1], "WPT PASSED BBB");
}

}  // namespace
