// wind_test.cpp - ground speed, track, true airspeed, head wind, drift and still-air distance
// from successive sampled positions.
#include "tests/zelk_guidance/guidance_fixture.h"

namespace {

struct WindCase {
    const char *name;
    double heading, magVar;  // sampled: magnetic, and the variation (+ West)
    double airspeed, windFrom, windSpeed;
    double groundSpeed, track, drift, headWind;  // by hand, below
};

// Ground vector = air vector + wind vector, components north and east, with the true heading
// hdg = magnetic - variation:
//   N = TAS cos(hdg) - WS cos(wdir), E = TAS sin(hdg) - WS sin(wdir);
//   GS = sqrt(N^2 + E^2), track = atan2(E, N), drift = track - hdg,
//   head wind = WS cos(wdir - track).
const WindCase WindCases[] = {
    // N 200, E 20: GS 200.9975, track atan(20/200) = 5.7106, HW 20 cos(264.289) = -1.9901
    {"crosswind from the left", 0, 0, 200, 270, 20, 200.9975, 5.7106, 5.7106, -1.9901},
    // 16 E: magnetic 344 is true 344 + 16 = 000, the row above (drift 5.7106 - 0, not 5.7106 -
    // 344 = 21.7106)
    {"crosswind from the left, 16 E", 344, -16, 200, 270, 20, 200.9975, 5.7106, 5.7106, -1.9901},
    // N 200, E -20: track 354.2894, drift -5.7106 (left), HW 20 cos(-264.289) = -1.9901
    {"crosswind from the right", 0, 0, 200, 90, 20, 200.9975, 354.2894, -5.7106, -1.9901},
    // N -30, E 150: GS 152.9706, track 90 + atan(30/150) = 101.3099, HW 30 cos(-101.31) = -5.8835
    {"wind from the north on an eastbound heading", 90, 0, 150, 0, 30, 152.9706, 101.3099, 11.3099, -5.8835},
    // straight from ahead: GS 180 - 30, no drift, HW +30
    {"head wind", 180, 0, 180, 180, 30, 150, 180, 0, 30},
    // 20 W: magnetic 200 is true 200 - 20 = 180, the row above
    {"head wind, 20 W", 200, 20, 180, 180, 30, 150, 180, 0, 30},
};

TEST_F(GuidanceTest, GroundVectorAndWindFromTwoSamples)
{
    for (const WindCase &c : WindCases) {
        SCOPED_TRACE(c.name);
        zelk::ResetGuidance();
        double h = (c.heading - c.magVar) * zelk::RadPerDeg, w = c.windFrom * zelk::RadPerDeg;
        double north = c.airspeed * cos(h) - c.windSpeed * cos(w);
        double east = c.airspeed * sin(h) - c.windSpeed * sin(w);
        nav->WindDir = c.windFrom;
        nav->WindSpeed = c.windSpeed;
        nav->Heading = c.heading;
        nav->MagVar = c.magVar;
        PlaceAircraft(0, 0);
        Update();
        // One second later: the offset in degrees of the NM flown north and east.
        PlaceAircraft(north / 3600 / NmPerDeg, east / 3600 / NmPerDeg);
        Update();
        EXPECT_NEAR(nav->GroundSpeed, c.groundSpeed, 0.01);
        EXPECT_NEAR(zelk::GroundTrack(), c.track, 0.01);
        EXPECT_NEAR(nav->DriftAngle, c.drift, 0.01);
        EXPECT_NEAR(nav->HeadWind, c.headWind, 0.01);
        EXPECT_NEAR(nav->TrueAirspeed, c.airspeed, 0.01);
    }
}

TEST_F(GuidanceTest, StandingStillRepositioningAndGapsGiveNoFalseSpeed)
{
    nav->Heading = 123;  // magnetic: 139 true at 16 E
    nav->MagVar = -16;
    nav->WindDir = 300;
    nav->WindSpeed = 15;
    PlaceAircraft(0, 0);
    Update();
    Update();
    EXPECT_EQ(nav->GroundSpeed, 0);
    EXPECT_NEAR(zelk::GroundTrack(), 139, 1e-9);  // no track: the true heading stands in for it
    EXPECT_EQ(nav->DriftAngle, 0);
    EXPECT_NEAR(nav->TrueAirspeed, 15, 1e-9);  // standing in the wind

    Establish(0, 0, 90, 240);
    EXPECT_NEAR(nav->GroundSpeed, 240, 0.01);
    PlaceAircraft(5, 5);  // moved by the host: ~424 NM in a second
    Update();
    EXPECT_NEAR(nav->GroundSpeed, 240, 0.01);
    PlaceAircraft(5, 5 + 240.0 / 3600 / NmPerDeg / cos(5 * zelk::RadPerDeg));  // east at 5 N
    Update();
    EXPECT_NEAR(nav->GroundSpeed, 240, 0.05);

    // While nobody samples, the figures stay and no sample is kept, so the first second
    // after the gap does not count the distance flown meanwhile.
    nav->SamplingOn = 0;
    Update();
    PlaceAircraft(5, 5.5);
    nav->SamplingOn = 1;
    Update();
    EXPECT_NEAR(nav->GroundSpeed, 240, 0.05);
    // A step without time (zero, negative, not a number) changes nothing.
    ZELK_HostUpdate(0);
    ZELK_HostUpdate(-1);
    ZELK_HostUpdate(NAN);
    EXPECT_NEAR(nav->GroundSpeed, 240, 0.05);
}

TEST_F(GuidanceTest, EsadIsTheDistanceToGoCorrectedForTheHeadWind)
{
    // Eastbound at TAS 200 into a wind from 090 at 20: GS 180. From 0.1 E the destination at
    // 1 E is 0.9 x 60.04046 = 54.0364 NM; ESAD = D x TAS / (TAS - HW) = 54.0364 x 200 / 180.
    MakePlan({Wpt("AAA", 0, 0), Wpt("BBB", 0, 1)});
    Activate(1);
    nav->WindDir = 90;
    nav->WindSpeed = 20;
    Establish(0, 0.1, 90, 180);
    EXPECT_NEAR(nav->TrueAirspeed, 200, 0.01);
    EXPECT_NEAR(nav->HeadWind, 20, 0.01);
    EXPECT_NEAR(nav->Esad, 60.0405, 0.01);
    // With a tail wind the still-air distance is shorter: 54.0364 x 160 / 180 = 48.0324.
    zelk::ResetGuidance();
    nav->WindDir = 270;
    Establish(0, 0.1, 90, 180);
    EXPECT_NEAR(nav->Esad, 48.0324, 0.01);
}

}  // namespace
