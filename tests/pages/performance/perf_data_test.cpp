// PERF and DATA through the real dispatcher and the fake library.
#include <string>

#include "tests/pages/performance/fuel_world.h"

namespace {

using PerfTest = FuelWorldTest;

// The figures follow from a flow of 1000 lb/h: 240 kt / 1000 gives 0.240 NM/LB, and 120 NM at 240
// kt takes 00+30 and burns 500 lb. That leaves 2500 of 3000 lb overhead, so range drops from 720
// to 600 miles.
TEST_F(PerfTest, ThePlanNowAndOverheadOnOneScreen)
{
    Press(KEY_PERF);
    ASSERT_EQ(Page.CurrentPage, PAGE_PERF);
    ExpectScreen({"         PERF 1/1        ", "GS     240 HEADWIND    10", "ESAD   130 TEMP    ISA+5 ",
                  "DIST   120 GND NM/LB0.240", "ETE  00+30 AIR NM/LB0.250", "      ETA 10:30 LCL",
                  "   NOW        OVHD KPDX ", "  8500 WT LBS  WT   8000 ", "  3000 FUEL ONBRD   2500 ",
                  " 03+00 ENDURANCE   02+30 ", "   720 RANGE         600 "});
    // PERF has no entry field, so none of its eleven lines may be highlighted.
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), std::make_pair(-1, -1));
}

TEST_F(PerfTest, RecomputedEverySecondWithTheWindAndTheLocalArrival)
{
    Press(KEY_PERF);
    // A negative headwind must change the label to TAILWIND and show the magnitude, not a minus
    // sign.
    nav().HeadWind = -15;
    nav().IsaDeviation = -12;
    nav().LclOffset = -8;
    nav().FuelOnBoard = 2000;
    // The page shows the new values only after a tick. With 500 lb still burnt on the way, 2000 lb
    // now leaves 1500 overhead, and the offset of -8 hours turns 10:30 into 02:30.
    Tick();
    EXPECT_EQ(Line(2), "GS     240 TAILWIND    15");
    EXPECT_EQ(Line(3), "ESAD   130 TEMP    ISA-12");
    EXPECT_EQ(Line(6), "      ETA 02:30 LCL");
    EXPECT_EQ(Line(9), "  2000 FUEL ONBRD   1500 ");
    EXPECT_EQ(Line(10), " 02+00 ENDURANCE   01+30 ");
    Press(KEY_L1);  // no keys of its own
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Page.CurrentPage, PAGE_PERF);
}

TEST_F(PerfTest, EnteringPerfDiscardsTheFuelPagesEstimatesAndAlternate)
{
    Press(KEY_FUEL);
    Press(KEY_NEXT);
    // On the second FUEL page L1 takes the estimated flow and R1 the estimated ground speed; both
    // must be in force before PERF is pressed, or the test would prove nothing.
    EnterValue(KEY_L1, "1500");
    EnterValue(KEY_R1, "300");
    nav().DestWpt = fake::Wpt("KBFI", 0, 0, 1);
    nav().DestIsAlternate = 1;
    Tick();
    ASSERT_EQ(Line(3), "   1500(EST)   (EST) 300 ");

    // No tick follows: the key press itself must clear the estimates and the alternate, and draw
    // the page from the real values.
    Press(KEY_PERF);
    EXPECT_EQ(nav().EstFuelFlow, 0);
    EXPECT_EQ(nav().EstGroundSpeed, 0);
    EXPECT_EQ(nav().DestIsAlternate, 0);
    EXPECT_EQ(Line(2), "GS     240 HEADWIND    10");
    EXPECT_EQ(Line(7), "   NOW        OVHD KPDX ");
    EXPECT_EQ(Line(10), " 03+00 ENDURANCE   02+30 ");

    Press(KEY_FUEL);
    EXPECT_EQ(Line(1), "       FUEL   1/5        ");
    Press(KEY_NEXT);
    EXPECT_EQ(Line(3), "   1000              240 ");
}

TEST_F(PerfTest, NoFlowAndHugeValuesStayWithinTheLine)
{
    // Without flow the miles per pound, endurance and range have no divisor; the page must show
    // zeros for them.
    SetEngines(2, 0, 0, 0, 0);
    nav().GroundSpeed = 12345;
    nav().TrueAirspeed = 1e6;
    nav().Esad = 1234567;
    nav().IsaDeviation = 250;
    nav().FuelOnBoard = 2000000000;
    Press(KEY_PERF);
    EXPECT_EQ(Line(2), "GS   12345 HEADWIND    10");
    EXPECT_EQ(Line(3), "ESAD 1234567 TEMP ISA+250");
    EXPECT_EQ(Line(4), "DIST   120 GND NM/LB0.000");
    EXPECT_EQ(Line(10), " 00+00 ENDURANCE   00+00 ");
    EXPECT_EQ(Line(11), "     0 RANGE           0 ");
    for (int line = 1; line <= 11; line++) EXPECT_LE(Line(line).size(), 25u) << line;

    SetEngines(1, 10, 0, 0, 0);  // idle in the descent: 24 and 25 miles per pound
    nav().GroundSpeed = 240;
    nav().TrueAirspeed = 250;
    Tick();
    // The extra digit of 24.000 is taken from the padding after DIST, so the line keeps its 25
    // columns.
    EXPECT_EQ(Line(4), "DIST  120 GND NM/LB24.000");
    EXPECT_EQ(Line(5), "ETE 00+30 AIR NM/LB25.000");
    for (int line = 1; line <= 11; line++) EXPECT_LE(Line(line).size(), 25u) << line;
}

using DataTest = FuelWorldTest;

TEST_F(DataTest, PositionHeadingVariationSpeedsAndAltitude)
{
    NavData &n = nav();
    // Positions are held in radians, with west longitude positive: 122.25 degrees reads W122 15.0.
    n.AcftLat = 47.5 * 3.14159265358979323846 / 180;
    n.AcftLon = 122.25 * 3.14159265358979323846 / 180;
    // The fractions here check rounding to the nearest whole number: 245.6 reads 246, while 123.4
    // reads 123. Positive variation is shown as W.
    n.Heading = 123.4;
    n.MagVar = 15.6;
    n.TrueAirspeed = 250.4;
    n.GroundSpeed = 245.6;
    n.Altitude = 12345.4;
    Press(KEY_DATA);
    ASSERT_EQ(Page.CurrentPage, PAGE_DATA);
    ExpectScreen({"         DATA 1/1        ", Blank, "ACFT POS              HDG",
                  "N 47 30.0             123", "W122 15.0                ", "                      VAR",
                  "TAS                   W16", "250                      ", "GS                    ALT",
                  "246                 12345", Blank});
}

TEST_F(DataTest, HeadingAndVariationFormats)
{
    // A heading is rounded but not wrapped, so 359.6 reads 360 while 0.4 reads 000. The sign of
    // the variation picks the letter: -12.4 reads E12.
    struct Case {
        double heading, magVar;
        const char *line4, *line7;
    } cases[] = {
        {359.6, 0, "N 00 00.0             360", "TAS                   W00"},
        {5, -12.4, "N 00 00.0             005", "TAS                   E12"},
        {0.4, 180, "N 00 00.0             000", "TAS                  W180"},  // wider than its field
    };
    Press(KEY_DATA);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        nav().Heading = c.heading;
        nav().MagVar = c.magVar;
        Tick();
        EXPECT_EQ(Line(4), c.line4);
        EXPECT_EQ(Line(7), c.line7);
    }
}

}  // namespace
