// The aircraft model: the autopilot turns and climbs, the magnetic heading it serves and the
// magnetic heading bug it takes, the fuel it serves and burns, the clock, the radios, the
// motion over the ground and the temperature it serves.
#include <gtest/gtest.h>
#include <math.h>

#include "panelsim/aircraft.h"
#include "panelsim/host/panel_host.h"
#include "platform/sim_ids.h"

namespace {

enum : uint32_t {
    AP_MASTER = 65792,
    AP_HEADING_HOLD = 65807,
    AP_ALTITUDE_HOLD = 65808,
    AP_HEADING = 66042,
    AP_ALTITUDE = 66124,
    AP_VERTICAL_SPEED = 66036,
};

class AircraftTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        AircraftReset();
        Acft.trueAirspeed = 0;
        Acft.windSpeed = 0;
    }
    void Step(int seconds)
    {
        for (int i = 0; i < seconds; i++) AircraftStep();
    }
};

TEST_F(AircraftTest, CoupledItTurnsToTheHeadingAtStandardRateTheShorterWay)
{
    Acft.magVar = 0;  // the bug is the true heading
    Acft.heading = 350;
    AircraftOnEvent(AP_MASTER, 0);
    AircraftOnEvent(AP_HEADING_HOLD, 0);
    AircraftOnEvent(AP_HEADING, 80);
    Step(1);
    EXPECT_DOUBLE_EQ(Acft.heading, 353);
    Step(3);
    EXPECT_DOUBLE_EQ(Acft.heading, 2);  // through north
    Step(26);
    EXPECT_DOUBLE_EQ(Acft.heading, 80);
    Step(10);
    EXPECT_DOUBLE_EQ(Acft.heading, 80);          // holds it
    AircraftOnEvent(AP_HEADING, (uint32_t)-12);  // a negative target arrives as its bits
    EXPECT_DOUBLE_EQ(Acft.apHeading, 348);
    Step(2);
    EXPECT_DOUBLE_EQ(Acft.heading, 74);  // left, the shorter way
}

TEST_F(AircraftTest, HeadingsServedAndSetAreMagneticAndTheModelFliesTrue)
{
    // magnetic = true - east variation; the host's variable 82 runs 0..360 (west as 360 - west).
    struct Row {
        double magVar, magnetic, trueHeading, served82;
    } rows[] = {
        {16, 164, 180, 16},   // the default 16 E: true 180 is 164 magnetic
        {16, 350, 6, 16},     // across north
        {-20, 10, 350, 340},  // 20 W
        {16, 360, 16, 16},    // 360 is 0: served as 0
        {0, 123.5, 123.5, 0},
    };
    for (const Row &row : rows) {
        Acft.magVar = row.magVar;
        AircraftSetMagneticHeading(row.magnetic);
        EXPECT_DOUBLE_EQ(Acft.heading, row.trueHeading) << row.magnetic << " magnetic, var " << row.magVar;
        AircraftServe();
        EXPECT_DOUBLE_EQ(panelhost::GetVar(PLANE_HEADING_DEGREES_MAGNETIC), fmod(row.magnetic, 360));
        EXPECT_DOUBLE_EQ(panelhost::GetVar(MAGNETIC_VAR), row.served82);
    }
    // A new variation keeps the true heading: true 180 is 185 magnetic at 5 W.
    Acft.magVar = 16;
    AircraftSetMagneticHeading(164);
    Acft.magVar = -5;
    AircraftServe();
    EXPECT_DOUBLE_EQ(Acft.heading, 180);
    EXPECT_DOUBLE_EQ(panelhost::GetVar(PLANE_HEADING_DEGREES_MAGNETIC), 185);
    // It flies true: along its true heading, whatever the variation.
    Acft.trueAirspeed = 100;
    double speed, track;
    AircraftGroundVector(&speed, &track);
    EXPECT_DOUBLE_EQ(track, 180);
}

TEST_F(AircraftTest, TheHeadingBugIsMagneticAndTheAutopilotTurnsToItsTrueHeading)
{
    // Bug 090 magnetic at 16 E is 106 true; from 100 true that is 6 degrees right: two seconds.
    AircraftOnEvent(AP_MASTER, 0);
    AircraftOnEvent(AP_HEADING_HOLD, 0);
    Acft.heading = 100;
    AircraftOnEvent(AP_HEADING, 90);
    EXPECT_DOUBLE_EQ(Acft.apHeading, 90);
    Step(1);
    EXPECT_DOUBLE_EQ(Acft.heading, 103);
    Step(5);
    EXPECT_DOUBLE_EQ(Acft.heading, 106);
    AircraftServe();
    EXPECT_DOUBLE_EQ(panelhost::GetVar(PLANE_HEADING_DEGREES_MAGNETIC), 90);
    // Bug 355 magnetic at 20 W is 335 true: 131 degrees left from 106 (taken as a magnetic 355
    // the turn would be 111 degrees, to 355 true).
    Acft.magVar = -20;
    AircraftOnEvent(AP_HEADING, 355);
    Step(43);
    EXPECT_DOUBLE_EQ(Acft.heading, 337);  // 106 - 43 x 3, through north
    Step(5);
    EXPECT_DOUBLE_EQ(Acft.heading, 335);
    AircraftServe();
    EXPECT_DOUBLE_EQ(panelhost::GetVar(PLANE_HEADING_DEGREES_MAGNETIC), 355);
}

TEST_F(AircraftTest, WithoutTheMasterAndHeadingHoldTheHeadingStays)
{
    Acft.heading = 100;
    AircraftOnEvent(AP_HEADING, 200);
    Step(5);
    EXPECT_DOUBLE_EQ(Acft.heading, 100);
    AircraftOnEvent(AP_HEADING_HOLD, 0);
    Step(5);
    EXPECT_DOUBLE_EQ(Acft.heading, 100);
    AircraftOnEvent(AP_MASTER, 0);
    Step(1);
    EXPECT_DOUBLE_EQ(Acft.heading, 103);
}

TEST_F(AircraftTest, ItClimbsAndDescendsToTheAltitudeAtTheVerticalSpeed)
{
    Acft.altitude = 5000;
    AircraftOnEvent(AP_MASTER, 0);
    AircraftOnEvent(AP_ALTITUDE_HOLD, 0);
    AircraftOnEvent(AP_ALTITUDE, 5100);
    AircraftOnEvent(AP_VERTICAL_SPEED, 1500);
    Step(2);
    EXPECT_DOUBLE_EQ(Acft.altitude, 5050);
    Step(3);
    EXPECT_DOUBLE_EQ(Acft.altitude, 5100);  // levels off at the target
    AircraftOnEvent(AP_ALTITUDE, 4000);
    AircraftOnEvent(AP_VERTICAL_SPEED, (uint32_t)-600);
    Step(10);
    EXPECT_DOUBLE_EQ(Acft.altitude, 5000);
}

TEST_F(AircraftTest, FuelSpreadOverTheTanksAddsUpToTheWholePoundsAsTheGaugeCountsThem)
{
    for (double pounds : {0.0, 1.0, 396.0, 12000.0, 12345.0, 99999.0, 250000.0}) {
        AircraftSetFuel(pounds);
        double sum = Acft.tanks[2] + Acft.tanks[1] + Acft.tanks[0];
        EXPECT_EQ((long)(sum * 6.6015), (long)pounds) << pounds;
    }
}

TEST_F(AircraftTest, EnginesBurnTheirFlowUntilTheTanksAreEmpty)
{
    AircraftSetFuel(1000);
    Acft.engineCount = 2;
    Acft.engineFlow[0] = Acft.engineFlow[1] = 1800;
    Acft.engineFlow[2] = 5000;  // engine 3 is not fitted: it burns nothing
    Step(60);
    EXPECT_NEAR(AircraftFuelPounds(), 940, 1e-6);
    Acft.tanks[0] = 0;  // the other tanks feed the engines
    Step(60);
    EXPECT_NEAR(AircraftFuelPounds(), 940 * 2.0 / 3 - 60, 1e-6);
    Step(3600);
    EXPECT_EQ(AircraftFuelPounds(), 0);
    for (double tank : Acft.tanks) EXPECT_EQ(tank, 0);
    EXPECT_EQ(AircraftFuelFlow(), 0);
}

TEST_F(AircraftTest, TheClockRollsOverDaysAndYears)
{
    struct Row {
        int year, month, day;
        int dayOfYearAfter, yearAfter;
    } rows[] = {
        {1998, 12, 31, 1, 1999},
        {2000, 12, 31, 1, 2001},  // day 366 of a leap year
        {2000, 2, 28, 59 + 1, 2000},
        {1999, 2, 28, 59 + 1, 1999},  // 1 March
    };
    for (const Row &row : rows) {
        ASSERT_TRUE(AircraftSetDate(row.year, row.month, row.day));
        Acft.secondOfDay = 86399;
        Step(1);
        EXPECT_EQ(Acft.secondOfDay, 0);
        EXPECT_EQ(Acft.dayOfYear, row.dayOfYearAfter) << row.year << "-" << row.month << "-" << row.day;
        EXPECT_EQ(Acft.year, row.yearAfter);
    }
    EXPECT_FALSE(AircraftSetDate(1999, 2, 29));
    EXPECT_FALSE(AircraftSetDate(2000, 13, 1));
    int month, day;
    ASSERT_TRUE(AircraftSetDate(2000, 2, 29));
    AircraftDate(&month, &day);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 29);
}

TEST_F(AircraftTest, RadioEventsTuneTheRadiosWithTheirBcdValue)
{
    AircraftOnEvent(65707, 0x1830);
    AircraftOnEvent(65708, 0x1095);
    AircraftOnEvent(65709, 0x1170);
    AircraftOnEvent(65714, 0x0350);
    AircraftOnEvent(65715, 0x7700);
    EXPECT_EQ(Acft.com, 0x1830u);
    EXPECT_EQ(Acft.nav1, 0x1095u);
    EXPECT_EQ(Acft.nav2, 0x1170u);
    EXPECT_EQ(Acft.adf, 0x0350u);
    EXPECT_EQ(Acft.transponder, 0x7700u);
    EXPECT_DOUBLE_EQ(RadioBcdToMhz(Acft.com), 118.30);
    EXPECT_EQ(RadioBcdToNumber(Acft.adf), 350);

    uint32_t bcd = 0;
    EXPECT_TRUE(RadioMhzToBcd(118.30, &bcd));
    EXPECT_EQ(bcd, 0x1830u);
    EXPECT_FALSE(RadioMhzToBcd(118.305, &bcd));  // finer than the radio's 10 kHz
    EXPECT_FALSE(RadioMhzToBcd(200.00, &bcd));
    EXPECT_TRUE(RadioKhzToBcd(350, &bcd));
    EXPECT_EQ(bcd, 0x0350u);
    EXPECT_FALSE(RadioKhzToBcd(1000, &bcd));
    EXPECT_TRUE(TransponderToBcd("7700", &bcd));
    EXPECT_EQ(bcd, 0x7700u);
    EXPECT_FALSE(TransponderToBcd("7800", &bcd));
    EXPECT_FALSE(TransponderToBcd("120", &bcd));
}

TEST_F(AircraftTest, UnknownEventsAreCountedAndChangeNothing)
{
    Aircraft before = Acft;
    AircraftOnEvent(12345, 7);
    EXPECT_EQ(Acft.unknownEvents, 1);
    EXPECT_EQ(Acft.heading, before.heading);
    EXPECT_EQ(Acft.com, before.com);
    AircraftOnEvent(65952, 0);
    EXPECT_EQ(Acft.autoCoordination, 0);
    AircraftOnEvent(65953, 0);
    EXPECT_EQ(Acft.autoCoordination, 1);
}

TEST_F(AircraftTest, ItMovesAlongItsHeadingWithTheWind)
{
    Acft.lat = 0;
    Acft.lon = 179.99;
    Acft.heading = 90;
    Acft.trueAirspeed = 3600;  // one nautical mile a second
    double speed, track;
    AircraftGroundVector(&speed, &track);
    EXPECT_DOUBLE_EQ(speed, 3600);
    EXPECT_DOUBLE_EQ(track, 90);
    Step(1);
    EXPECT_NEAR(Acft.lat, 0, 1e-12);
    EXPECT_NEAR(Acft.lon, 179.99 + 1.0 / 60 - 360, 1e-4);  // across the date line
    Acft.heading = 0;
    Acft.trueAirspeed = 100;
    Acft.windDir = 270;  // from the west
    Acft.windSpeed = 100;
    AircraftGroundVector(&speed, &track);
    EXPECT_NEAR(speed, 100 * sqrt(2.0), 1e-9);
    EXPECT_NEAR(track, 45, 1e-9);
}

// The point `nm` along the great circle leaving (lat, lon) on true course `course`, and the
// course there, in one go (degrees, the C library's trigonometry).
void GreatCircle(double lat, double lon, double course, double nm, double *latThere, double *lonThere,
                 double *courseThere)
{
    const double rad = M_PI / 180, d = nm / 3440.065, p = lat * rad, c = course * rad;
    double p2 = asin(sin(p) * cos(d) + cos(p) * sin(d) * cos(c));
    *latThere = p2 / rad;
    *lonThere = remainder(lon + atan2(sin(c) * sin(d) * cos(p), cos(d) - sin(p) * sin(p2)) / rad, 360);
    *courseThere = fmod(atan2(sin(c) * cos(p), cos(p) * cos(d) * cos(c) - sin(p) * sin(d)) / rad + 360, 360);
}

TEST_F(AircraftTest, LeftAloneItFliesOnItsGreatCircleOverThePolesToo)
{
    // Second by second the heading turns with the meridians, so that many steps make the one
    // great circle: across a pole the heading turns round (true 180 after the north pole).
    struct Row {
        const char *what;
        double lat, lon, heading;
        int seconds;
    } rows[] = {
        {"over the north pole", 89.99, 0, 0, 600},
        {"over the south pole", -89.99, 90, 180, 600},
        {"beside the north pole", 89.9, -20, 80, 1200},
        {"from Seattle, ten hours north-east", 47.449, -122.3093, 30, 36000},
        {"across the date line, far south", -60, 175, 120, 7200},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        AircraftReset();
        Acft.windSpeed = 0;
        Acft.lat = row.lat;
        Acft.lon = row.lon;
        Acft.heading = row.heading;
        Step(row.seconds);
        double lat, lon, course;
        GreatCircle(row.lat, row.lon, row.heading, 250.0 * row.seconds / 3600, &lat, &lon, &course);
        EXPECT_NEAR(Acft.lat, lat, 1e-7);
        EXPECT_NEAR(remainder(Acft.lon - lon, 360), 0, 1e-7);
        EXPECT_NEAR(remainder(Acft.heading - course, 360), 0, 1e-7);
    }
    // The first row in figures: 0.01 degrees to the pole, then the rest of 41.7 NM down the
    // meridian 180.
    AircraftReset();
    Acft.windSpeed = 0;
    Acft.lat = 89.99;
    Acft.lon = 0;
    Step(600);
    EXPECT_NEAR(Acft.lat, 90 - (600 * 250 / 3600.0 / 3440.065 * 180 / M_PI - 0.01), 1e-9);
    EXPECT_DOUBLE_EQ(Acft.lon, 180);
    EXPECT_NEAR(Acft.heading, 180, 1e-9);
    // With the wind the heading turns as the track does: the wind angle stays.
    AircraftReset();  // 000 true in a wind 270/20
    double speed, trackBefore, trackAfter;
    AircraftGroundVector(&speed, &trackBefore);
    Step(3600);
    AircraftGroundVector(&speed, &trackAfter);
    EXPECT_GT(Acft.heading, 0.3);
    EXPECT_NEAR(trackAfter - Acft.heading, trackBefore, 0.01);
}

TEST_F(AircraftTest, AHeadingHoldKeepsItsHeadingAsTheMeridiansTurnButNotOverAPole)
{
    Acft.magVar = 0;
    Acft.trueAirspeed = 250;
    Acft.lat = 70;
    AircraftOnEvent(AP_MASTER, 0);
    AircraftOnEvent(AP_HEADING_HOLD, 0);
    AircraftOnEvent(AP_HEADING, 90);
    Step(30);
    EXPECT_EQ(Acft.heading, 90);
    Step(3600);
    EXPECT_EQ(Acft.heading, 90) << "on the bug, as the host serves it, after an hour east at 70 N";
    // Flying north over the pole: beyond it the heading is 180, and the hold turns back from
    // there at its rate, away from the pole, where it was thrown back across it every second.
    Acft.lat = 89.9995;
    Acft.lon = 0;
    Acft.heading = 0;
    AircraftOnEvent(AP_HEADING, 0);
    Step(1);
    ASSERT_EQ(Acft.lon, 180);
    EXPECT_NEAR(Acft.heading, 180, 1e-9);
    for (int second = 0; second < 10; second++) {
        double lat = Acft.lat;
        Step(1);
        EXPECT_LT(Acft.lat, lat) << second;
        EXPECT_NEAR(Acft.heading, 180 - 3 * (second + 1), 1e-6) << second;
    }
}

TEST_F(AircraftTest, ItServesTheOutsideAirTemperatureOfItsAltitudeAndDeviation)
{
    // ISA: 15 C less 0.0019812 C a foot, at least -56.5 C (reached at 36,089.24 ft).
    struct Row {
        double feet, deviation, outsideAir;
    } rows[] = {
        {0, 0, 15},
        {-1000, 0, 16.9812},
        {5000, 0, 5.094},         // 15 - 9.906
        {10000, 5, 0.188},        // 15 - 19.812 + 5
        {36089, 0, -56.4995268},  // 15 - 71.4995268: just below the tropopause
        {36090, 0, -56.5},        // 15 - 71.5013 is below -56.5
        {41000, -10, -66.5},
    };
    for (const Row &row : rows) {
        Acft.altitude = row.feet;
        Acft.isaDeviation = row.deviation;
        AircraftServe();
        EXPECT_NEAR(panelhost::GetVar(AMBIENT_TEMP_DEGREES_C), row.outsideAir, 1e-9) << row.feet << " ft";
        EXPECT_NEAR(IsaTemperature(row.feet) + row.deviation, row.outsideAir, 1e-9) << row.feet << " ft";
    }
}

}  // namespace
