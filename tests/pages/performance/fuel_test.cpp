// The fuel plan and FUEL 1/5 to 5/5 through the real dispatcher and the fake library.
#include <string>
#include <vector>

#include "tests/pages/performance/fuel_world.h"

namespace {

using FuelTest = FuelWorldTest;

// Checks the fuel arithmetic by calling ComputeFuelPlan directly, then through the keys and the
// text of the five FUEL sub-pages. The tests write NavData and the engine variables, press keys,
// and compare screen lines, highlights, the entry field and the stored values. A stored value
// reaches the screen at the next draw, so a test calls Tick or moves to another page before it
// reads the line. FUEL pressed on a FUEL page moves to the next sub-page, so a loop that wants a
// fresh entry presses NAV first; that entry also drops the estimates and the alternate.
TEST_F(FuelTest, ComputeFuelPlanFillsEveryFieldToTheTruncation)
{
    // The rows are positional, so a new field needs its value at the same place in each row. The
    // first row works out as 600 + 400 = 1000 lb/h, 3000 / 1000 = 3 h, and 3 x 240 = 720 NM. The
    // 120 NM to go take 30 min and 500 lbs, which leaves 2500 overhead, good for 2 h 30 and 600
    // NM.
    struct Case {
        const char *name;
        int fuelOnBoard, departureFuel, estFlow, estSpeed;
        double engines, flow1, flow2, groundSpeed;
        // expected
        int planSpeed, totalFlow, endH, endM, range, overhead, ovhdH, ovhdM, ovhdRange;
        // Required is the flow times the time to go, landing is the gross weight less that, and
        // excess is what remains after required and the 600 lbs of reserves: 3000 - 500 - 600 =
        // 1900. Used is departure less on board, so it turns negative when more is on board than
        // at departure: 200 - 250 = -50.
        int required, landing, excess, used;
        // Both divide by the total flow, estimated or not, but keep the actual speeds: with
        // estimates of 300 kt and 1500 lb/h the ground figure is still 240 / 1500.
        double gndNmPerLb, airNmPerLb;
    } cases[] = {
        // 3 h of fuel, 30 min to go; the third and fourth engines are read but not added.
        {"two engines", 3000, 3400, 0,  0,   2,   600,  400,  240, 240,  1000, 3, 0,
         720,           2500, 2,    30, 600, 500, 8000, 1900, 400, 0.24, 0.25},
        // The estimates replace the flow and the speed: 24 min to go at 300 kt.
        {"estimates", 3000, 3400, 1500, 300, 3,   600, 400,  240,  300, 1500,         2,
         0,           600,  2400, 1,    36,  480, 600, 7900, 1800, 400, 240 / 1500.0, 250 / 1500.0},
        // 15 min of fuel for 30 min: the overhead values floor at 0, the fuel ones go negative.
        {"short of fuel",
         250,
         200,
         0,
         0,
         2,
         600,
         400,
         240,
         240,
         1000,
         0,
         15,
         60,
         -250,
         0,
         0,
         0,
         500,
         5250,
         -850,
         -50,
         0.24,
         0.25},
        // Engines stopped, no estimate: no flow, so no endurance, range or miles per pound.
        {"no flow", 3000, 3400, 0, 0, 2, 0, 0, 240, 240, 0, 0, 0, 0, 3000, 0, 0, 0, 0, 8500, 2400, 400, 0, 0},
        // A ground speed below 0 gives no time en route and is floored in the miles per pound.
        {"backwards", 3000, 3400, 0, 0, 2, 600, 400,  -10,  -10, 1000, 3,
         0,           -30,  3000, 3, 0, 0, 0,   8500, 2400, 400, 0,    0.25},
    };
    // The rows share one NavData, so each writes all the inputs that vary, zeros included;
    // otherwise the estimates of the second row would carry into the third.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NavData &n = nav();
        n.FuelOnBoard = c.fuelOnBoard;
        n.DepartureFuel = c.departureFuel;
        n.EstFuelFlow = c.estFlow;
        n.EstGroundSpeed = c.estSpeed;
        n.GroundSpeed = c.groundSpeed;
        // Flows 3 and 4 are the same in each row. The estimates row has three engines, 1300 lb/h
        // together, and still expects 1500: the estimate replaces the sum and is not added to it.
        SetEngines(c.engines, c.flow1, c.flow2, 300, 200);
        ComputeFuelPlan();

        // The plan speed is the estimate when one is set, else the ground speed with its sign. At
        // -10 kt the range is 3 h x -10 = -30, while the overhead range is floored at 0.
        EXPECT_EQ(n.PlanGroundSpeed, c.planSpeed);
        EXPECT_DOUBLE_EQ(n.DestDist, 120);
        EXPECT_STREQ(n.DestWpt.Ident, "KPDX");
        EXPECT_EQ(n.EngineCount, (int)c.engines);
        EXPECT_EQ(n.TotalFuelFlow, c.totalFlow);
        EXPECT_EQ(n.EnduranceHours, c.endH);
        EXPECT_EQ(n.EnduranceMinutes, c.endM);
        EXPECT_EQ(n.Range, c.range);
        EXPECT_EQ(n.FuelOverhead, c.overhead);
        EXPECT_EQ(n.OvhdEnduranceHours, c.ovhdH);
        EXPECT_EQ(n.OvhdEnduranceMinutes, c.ovhdM);
        EXPECT_EQ(n.OvhdRange, c.ovhdRange);
        EXPECT_EQ(n.ZeroFuelWeight, 5500);  // 5000 + 150 + 2 x 175
        EXPECT_EQ(n.GrossWeight, 5500 + c.fuelOnBoard);
        EXPECT_EQ(n.FuelUsed, c.used);
        // From the 09:15 take-off to 10:00 on the simulator clock; no row changes either time.
        EXPECT_EQ(n.ElapsedHours, 0);
        EXPECT_EQ(n.ElapsedMinutes, 45);
        EXPECT_EQ(n.FuelRequired, c.required);
        EXPECT_EQ(n.LandingWeight, c.landing);
        EXPECT_DOUBLE_EQ(n.GndNmPerLb, c.gndNmPerLb);
        EXPECT_DOUBLE_EQ(n.AirNmPerLb, c.airNmPerLb);
        EXPECT_EQ(n.TotalReserves, 600);
        EXPECT_EQ(n.FuelExcess, c.excess);
        EXPECT_EQ(n.LclEtaHour, n.DestWpt.EtaHour);  // no local offset
        EXPECT_EQ(n.LclEtaMinute, n.DestWpt.EtaMinute);
    }
}

// The first flow is added whatever the count, 0 included. The others go by the count as read,
// before it is cut to a whole number: 2.5 is stored as 2, but the total of 600 + 400 + 300 = 1300
// has the third flow in it.
TEST_F(FuelTest, TheEngineCountDecidesWhichFlowsAreAdded)
{
    struct Case {
        double engines;
        int count, total;
    } cases[] = {{1, 1, 600}, {2, 2, 1000}, {2.5, 2, 1300}, {3, 3, 1300}, {4, 4, 1500}, {0, 0, 600}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engines);
        SetEngines(c.engines, 600, 400, 300, 200);
        ComputeFuelPlan();
        EXPECT_EQ(nav().EngineCount, c.count);
        EXPECT_EQ(nav().TotalFuelFlow, c.total);
        EXPECT_EQ(nav().EngineFlow[3], 200);  // all four are read
    }
}

// The destination comes from the last waypoint of the plan, from DestWpt when DestIsAlternate is
// set, or, with neither, stays as it was. The steps share one NavData, so the last check depends
// on the KBFI left there by the second.
TEST_F(FuelTest, TheDestinationIsTheLastPlanWaypointOrTheAlternate)
{
    ComputeFuelPlan();
    const fake::Call *time = fake::LastCall("ZELK_CalcTime");
    // Stops the test when the call was not made, since the next lines read through the pointer.
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->number[0], -1);  // from the present position
    // The plan's distance and the plan speed go to the library, and its answer fills DestWpt: 120
    // NM at 240 kt is 30 minutes, and 10:00 plus 30 minutes gives 10:30.
    EXPECT_DOUBLE_EQ(time->number[2], 120);
    EXPECT_DOUBLE_EQ(time->number[3], 240);
    EXPECT_EQ(nav().DestWpt.EteMinutes, 30);
    EXPECT_EQ(nav().DestWpt.EtaHour, 10);
    EXPECT_EQ(nav().DestWpt.EtaMinute, 30);

    // An alternate is measured from the aircraft, straight.
    nav().DestWpt = fake::Wpt("KBFI", 0, 0, 1);
    // Without the flag, ComputeFuelPlan would overwrite the KBFI just stored with KPDX from the
    // plan.
    nav().DestIsAlternate = 1;
    ComputeFuelPlan();
    EXPECT_STREQ(nav().DestWpt.Ident, "KBFI");
    // One degree of longitude on the equator, where the aircraft stands, is about 60 NM. The 120
    // NM set for the plan must play no part here. At 240 kt the leg takes 15 minutes.
    EXPECT_NEAR(nav().DestDist, 60.04, 0.01);
    EXPECT_EQ(nav().DestWpt.EteMinutes, 15);

    // With no plan and no alternate the last destination stays.
    nav().DestIsAlternate = 0;
    fake::SetPlan({});
    ComputeFuelPlan();
    EXPECT_STREQ(nav().DestWpt.Ident, "KBFI");
}

// Goes through the sub-pages with NEXT over one unchanged flight, so their figures must agree: the
// 500 lbs required on 3/5 are the 8500 - 8000 between gross and landing weight on 4/5, and the 400
// used on 3/5 is the total on 5/5.
TEST_F(FuelTest, FiveSubPagesOfTheBasePlan)
{
    ShowFuel(1);
    ASSERT_EQ(Page.CurrentPage, PAGE_FUEL);
    ExpectScreen({"       FUEL   1/5        ", "EMPTY WT  LBS  ALTERNATE ", "   5000              300 ",
                  "PAX(  2)@           HOLD ", "    350              200 ", "CARGO              EXTRA ",
                  "    150              100 ", "ZFW         TOTAL RESRVS ", "   5500              600 ",
                  "GROSS WT    FUEL ONBOARD ", "   8500             3000 "});
    Press(KEY_NEXT);
    ExpectScreen({"       FUEL   2/5        ", "FUELFLOW  LBS         GS ", "   1000              240 ",
                  "T/O 09:15  ELAPSED 00+45 ", "TO KPDX   00+30   120NM ", "ETA UTC    10:30         ",
                  "--- LCL    --:--", "   NOW        OVHD KPDX ", "  3000 FUEL ONBRD   2500 ",
                  " 03+00 ENDURANCE   02+30 ", "   720 RANGE         600 "});
    Press(KEY_NEXT);
    ExpectScreen({"       FUEL   3/5        ", "FUELFLOW  LBS         GS ", "   1000              240 ",
                  "FUEL                     ", " AT DEPARTURE       3400 ", " USED                400 ",
                  " ONBOARD            3000 ", " REQUIRED            500 ", " OVERHEAD KPDX     2500 ",
                  " RESERVES            600 ", " EXCESS             1900 "});
    Press(KEY_NEXT);
    ExpectScreen({"       FUEL   4/5        ", "          LBS            ", "GROSS WT            8500 ",
                  "FUEL ONBOARD        3000 ", "LANDING WT          8000 ", "OVERHEAD KPDX      2500 ",
                  "GND NM/LB          0.240 ", "AIR NM/LB          0.250 ", "HEADWIND              10 ",
                  "ESAD                 130 ", "TEMP              ISA+5 "});
    Press(KEY_NEXT);
    // The fuel used is shared evenly, 400 / 2 = 200, although the engines burn at different rates.
    ExpectScreen({"       FUEL   5/5        ", "         FLOW  LBS  USED ", "ENG 1     600        200 ",
                  Blank, "ENG 2     400        200 ", Blank, Blank, Blank, Blank, Blank,
                  "TOTAL    1000        400 "});
    // The pair (-1, -1) stands for a line without a highlight; paging alone must not open or mark
    // a field.
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), std::make_pair(-1, -1));
}

TEST_F(FuelTest, FourEnginesShareTheFuelUsed)
{
    SetEngines(4, 600, 400, 300, 200);
    ShowFuel(5);
    ExpectScreen({"       FUEL   5/5        ", "         FLOW  LBS  USED ", "ENG 1     600        100 ",
                  Blank, "ENG 2     400        100 ", Blank, "ENG 3     300        100 ", Blank,
                  "ENG 4     200        100 ", Blank, "TOTAL    1500        400 "});
}

// The engine variables are read only while there is no estimated flow. The 600 and 400 read on
// entry must therefore outlast the change to 900 and 800, and the total shows the estimate of
// 1500, not the sum of the rows above it.
TEST_F(FuelTest, AnEstimatedFlowLeavesTheEngineFlowsLastRead)
{
    ShowFuel(2);
    EnterValue(KEY_L1, "1500");
    SetEngines(2, 900, 800, 0, 0);  // no longer read while the estimate holds
    Press(KEY_NEXT);
    EXPECT_EQ(Line(3), "   1500(EST)         240 ");
    Press({KEY_NEXT, KEY_NEXT});
    EXPECT_EQ(Line(3), "ENG 1     600        200 ");
    EXPECT_EQ(Line(5), "ENG 2     400        200 ");
    EXPECT_EQ(Line(11), "TOTAL    1500        400 ");
}

// An estimate is marked (EST) after the flow and before the speed, and an alternate (A) after its
// identifier. Each mark follows its own setting, so the flow stays unmarked while only the speed
// is estimated.
TEST_F(FuelTest, EstimateAndAlternateMarks)
{
    ShowFuel(2);
    EnterValue(KEY_R1, "300");
    Tick();
    EXPECT_EQ(Line(3), "   1000        (EST) 300 ");
    EnterValue(KEY_L1, "1500");
    Tick();
    EXPECT_EQ(Line(3), "   1500(EST)   (EST) 300 ");

    // ENTER on a known identifier leaves FUEL for the information page, which gives its answer in
    // Page.WptAccepted. This test sets the answer itself; a later one uses that page's own keys.
    Press(KEY_L2);
    Type("KBFI");
    Press(KEY_ENTER);
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    Page.WptAccepted = 1;  // the information page accepts its first match
    EnterPage(PAGE_FUEL);
    // Entering FUEL uses the answer up, so that a later return is not taken for another
    // acceptance.
    EXPECT_EQ(Page.WptAccepted, 0);
    // For the screen below, 12 minutes at 1500 lb/h burn 300 lbs and leave 2700 overhead. That
    // lasts 2700 / 1500 = 1.8 h, shown as 01+48, and reaches 1.8 x 300 = 540 NM.
    EXPECT_EQ(nav().DestIsAlternate, 1);
    // 60 NM at 300 kt; the estimates stay.
    ExpectScreen({"       FUEL   2/5        ", "FUELFLOW  LBS         GS ", "   1500(EST)   (EST) 300 ",
                  "T/O 09:15  ELAPSED 00+45 ", "TO KBFI(A)00+12    60NM ", "ETA UTC    10:12         ",
                  "--- LCL    --:--", "   NOW        OVHD KBFI ", "  3000 FUEL ONBRD   2700 ",
                  " 02+00 ENDURANCE   01+48 ", "   600 RANGE         540 "});
    Press({KEY_NEXT, KEY_NEXT});
    EXPECT_EQ(Line(6), "OVERHEAD KBFI(A)   2700 ");
}

TEST_F(FuelTest, EnteringAfreshClearsTheEstimatesAndTheAlternate)
{
    ShowFuel(2);
    EnterValue(KEY_L1, "1500");
    EnterValue(KEY_R1, "300");
    // The alternate is set directly, without a search, because only its removal is tested here.
    nav().DestWpt = fake::Wpt("KBFI", 0, 0, 1);
    nav().DestIsAlternate = 1;
    // Leaving the page is needed: FUEL pressed on 2/5 would show 3/5 and clear nothing.
    Press(KEY_NAV);
    Press(KEY_FUEL);
    EXPECT_EQ(Line(1), "       FUEL   1/5        ");
    EXPECT_EQ(nav().EstFuelFlow, 0);
    EXPECT_EQ(nav().EstGroundSpeed, 0);
    EXPECT_EQ(nav().DestIsAlternate, 0);
    Press(KEY_NEXT);
    EXPECT_EQ(Line(3), "   1000              240 ");
    // DestWpt held KBFI until now. With the flag cleared the plan supplies KPDX again, and 120 NM
    // at 240 kt gives back the 30 minutes.
    EXPECT_EQ(Line(5), "TO KPDX   00+30   120NM ");
    EXPECT_EQ(nav().EmptyWeight, 5000);  // the pilot's weights stay
}

TEST_F(FuelTest, FieldsOpenWhereTheirValuesShowAndEnterStoresThem)
{
    struct Case {
        // The end columns count from 0 and both belong to the field, so its length is last - first
        // + 1: columns 1 to 6 hold six characters.
        int subPage, key, line, first, last;
        const char *typed;
        // Points to the NavData member that the key must write, so that one loop can check them
        // all.
        int32_t NavData::*field;
        int32_t stored;
    } cases[] = {
        {1, KEY_L1, 3, 1, 6, "123456", &NavData::EmptyWeight, 123456},
        {1, KEY_L2, 4, 4, 6, "12", &NavData::PaxCount, 12},
        {1, KEY_L3, 7, 2, 6, "99999", &NavData::CargoWeight, 99999},
        {1, KEY_R1, 3, 19, 23, "450", &NavData::AlternateFuel, 450},
        {1, KEY_R2, 5, 19, 23, "75", &NavData::HoldFuel, 75},
        {1, KEY_R3, 7, 19, 23, "1", &NavData::ExtraFuel, 1},
        {2, KEY_L1, 3, 1, 6, "1800", &NavData::EstFuelFlow, 1800},
        {3, KEY_L1, 3, 1, 6, "900", &NavData::EstFuelFlow, 900},
        {2, KEY_R1, 3, 21, 23, "310", &NavData::EstGroundSpeed, 310},
        {3, KEY_R1, 3, 21, 23, "180", &NavData::EstGroundSpeed, 180},
        {2, KEY_L3, 7, 0, 2, "-5", &NavData::LclOffset, -5},
        {2, KEY_L3, 7, 0, 2, "1234", &NavData::LclOffset, 124},  // three characters: the last overwritten
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.subPage) + " " + c.typed);
        // Makes ShowFuel start from a fresh 1/5, which also clears the estimates stored by the
        // rows before.
        Press(KEY_NAV);
        ShowFuel(c.subPage);
        Press(c.key);
        ASSERT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, c.line);
        EXPECT_EQ(EntryField.type, ENTRY_NUMERIC);
        EXPECT_EQ(EntryField.length, c.last - c.first + 1);
        EXPECT_EQ(Highlight(c.line), std::make_pair(c.first, c.last));
        // The first character typed clears the value shown: 12 typed over the 2 passengers stores
        // 12, not 122.
        Type(c.typed);
        Press(KEY_ENTER);
        EXPECT_FALSE(EntryField.open);
        EXPECT_EQ(nav().*c.field, c.stored);
    }
}

// Several of these keys open a field on another sub-page, such as L1 on 4/5, so what a key does
// depends on the sub-page too. R2 on 3/5 is not in the table because it acts at once, without a
// field.
TEST_F(FuelTest, KeysWithoutAFieldOnTheSubPageOpenNothing)
{
    struct Case {
        int subPage, key;
    } cases[] = {{2, KEY_L4}, {2, KEY_R3}, {3, KEY_L2}, {3, KEY_L3},
                 {4, KEY_L1}, {4, KEY_R1}, {5, KEY_L2}, {5, KEY_R2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subPage);
        Press(KEY_NAV);
        ShowFuel(c.subPage);
        // Comparing the whole screen also catches a key that changes some text without opening a
        // field.
        const std::vector<std::string> before = Screen();
        Press(c.key);
        EXPECT_FALSE(EntryField.open);
        ExpectScreen(before);
    }
}

// An open field stops the recomputing, the redrawing and the paging. ENTER ends that, and the next
// refresh catches up with the new passenger count and with the fuel that changed in the meantime.
TEST_F(FuelTest, TheNewValueShowsAtTheNextDrawAndThePageIsFrozenWhileTyping)
{
    ShowFuel(1);
    Press(KEY_L2);
    // Typing starts at the left of the cleared field, giving 4 and two blanks; the redraw after
    // ENTER moves the digit to the right.
    Type("4");
    nav().FuelOnBoard = 2000;
    Tick();
    EXPECT_EQ(Line(4), "PAX(4  )@           HOLD ");   // the typing stays
    EXPECT_EQ(Line(11), "   8500             3000 ");  // not recomputed
    EXPECT_EQ(Highlight(4), std::make_pair(4, 6));
    Press(KEY_NEXT);  // no paging either
    EXPECT_EQ(Line(1), "       FUEL   1/5        ");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "       FUEL   1/5        ");

    Press(KEY_ENTER);
    // The value is stored at once but shown after the Tick. Four passengers at 175 lbs make 700,
    // the zero fuel weight is 5000 + 150 + 700 = 5850, and the gross weight is 5850 + 2000 = 7850.
    EXPECT_EQ(nav().PaxCount, 4);
    Tick();
    EXPECT_EQ(Line(4), "PAX(  4)@           HOLD ");
    EXPECT_EQ(Line(5), "    700              200 ");
    EXPECT_EQ(Line(9), "   5850              600 ");
    EXPECT_EQ(Line(11), "   7850             2000 ");
}

// The field opens with the shown text in it, so ENTER reads back 300 instead of storing an empty
// field as 0.
TEST_F(FuelTest, EnterWithoutTypingKeepsTheValueShown)
{
    ShowFuel(1);
    Press(KEY_R1);
    Press(KEY_ENTER);
    EXPECT_EQ(nav().AlternateFuel, 300);
}

// NEXT leads from 5/5 to 1/5 and PREV from 1/5 to 5/5. On a FUEL page the FUEL key works like
// NEXT, which the fourth and fifth steps check.
TEST_F(FuelTest, PagingWrapsBothWays)
{
    ShowFuel(1);
    const int keys[] = {KEY_PREV, KEY_NEXT, KEY_NEXT, KEY_FUEL, KEY_FUEL, KEY_NEXT, KEY_NEXT, KEY_PREV};
    const char *titles[] = {"5/5", "1/5", "2/5", "3/5", "4/5", "5/5", "1/5", "5/5"};
    // Each step starts where the one before ended, so the order of both arrays matters, and the
    // bound of 8 must change with their length.
    for (int i = 0; i < 8; i++) {
        Press(keys[i]);
        EXPECT_EQ(Line(1), std::string("       FUEL   ") + titles[i] + "        ") << "step " << i;
    }
}

// A clock reading earlier than the take-off counts as the next day: 00:10 less 23:50 is -1420
// minutes, and adding 1440 gives 20. Equal times give 00+00, not 24 hours.
TEST_F(FuelTest, ElapsedTimeAcrossMidnight)
{
    struct Case {
        int takeoffHour, takeoffMinute, simHour, simMinute;
        const char *line4;
    } cases[] = {
        {23, 50, 0, 10, "T/O 23:50  ELAPSED 00+20 "},
        {0, 0, 1, 20, "T/O 00:00  ELAPSED 01+20 "},
        {10, 0, 10, 0, "T/O 10:00  ELAPSED 00+00 "},
    };
    ShowFuel(2);
    for (const Case &c : cases) {
        nav().TakeoffHour = c.takeoffHour;
        nav().TakeoffMinute = c.takeoffMinute;
        nav().SimHour = c.simHour;
        nav().SimMinute = c.simMinute;
        Tick();
        EXPECT_EQ(Line(4), c.line4);
    }
}

// The offset in hours is added to the UTC arrival and the result brought back into the day, over
// several days if need be: 02:15 less 50 h is -47:45, and two days more make 00:15. An offset of 0
// counts as none, so the line shows dashes instead of repeating UTC.
TEST_F(FuelTest, LocalArrivalTimeWrapsIntoTheDay)
{
    struct Case {
        int simHour, simMinute, offset;  // ETA 30 minutes later
        const char *line6, *line7;
    } cases[] = {
        {23, 0, 2, "ETA UTC    23:30         ", "  2 LCL    01:30         "},
        {1, 45, -5, "ETA UTC    02:15         ", " -5 LCL    21:15         "},
        {1, 45, -50, "ETA UTC    02:15         ", "-50 LCL    00:15         "},
        {10, 0, 0, "ETA UTC    10:30         ", "--- LCL    --:--"},
    };
    ShowFuel(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        // Moving the clock is enough to move the arrival, since the refresh adds the time to go to
        // the present time.
        nav().SimHour = c.simHour;
        nav().SimMinute = c.simMinute;
        nav().LclOffset = c.offset;
        Tick();
        EXPECT_EQ(Line(6), c.line6);
        EXPECT_EQ(Line(7), c.line7);
    }
}

TEST_F(FuelTest, R2OnTheBalanceRestartsTheFuelCount)
{
    ShowFuel(3);
    Press(KEY_R2);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(nav().DepartureFuel, 3000);
    Tick();
    EXPECT_EQ(Line(5), " AT DEPARTURE       3000 ");
    EXPECT_EQ(Line(6), " USED                  0 ");
}

// A failed search drops the typing and keeps the plan's destination. INIT handles the same case
// differently and leaves its field open.
TEST_F(FuelTest, AnUnknownAlternateOnlyClosesTheField)
{
    ShowFuel(2);
    Press(KEY_L2);
    EXPECT_EQ(EntryField.type, ENTRY_ALPHA);
    EXPECT_EQ(Highlight(5), std::make_pair(3, 7));
    Type("XYZ");
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_FUEL);
    EXPECT_FALSE(EntryField.open);
    // The call must exist before its text is read. The library gets the identifier padded with
    // blanks, not the bare three letters.
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "XYZ            ");
    EXPECT_EQ(nav().DestIsAlternate, 0);
    Tick();
    EXPECT_EQ(Line(5), "TO KPDX   00+30   120NM ");
}

// A declined choice comes back to the sub-page it left, with the pilot's estimates.
TEST_F(FuelTest, ADeclinedSearchReturnsToTheSameSubPage)
{
    ShowFuel(2);
    EnterValue(KEY_L1, "1500");
    Press(KEY_L2);
    Type("KBFI");
    Press(KEY_ENTER);
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    Page.WptAccepted = 0;
    EnterPage(PAGE_FUEL);
    EXPECT_EQ(Line(1), "       FUEL   2/5        ");
    EXPECT_EQ(Line(3), "   1500(EST)         240 ");
    EXPECT_EQ(nav().DestIsAlternate, 0);

    // The FUEL key on a list another page asked for is a fresh entry, not a return.
    Press(KEY_NAV);
    Page.ListReturnPage = PAGE_NAV;
    EnterPage(PAGE_LIST_MENU);
    Press(KEY_FUEL);
    EXPECT_EQ(Line(1), "       FUEL   1/5        ");
    EXPECT_EQ(nav().EstFuelFlow, 0);
}

// Through the information page's own keys: declining keeps FUEL 2/5 and the estimate,
// accepting makes the alternate; neither brings that page's highlights along.
TEST_F(FuelTest, TheInformationPageKeysDeclineAndAcceptTheAlternate)
{
    ShowFuel(2);
    EnterValue(KEY_L1, "1500");
    // The order matters: R5 declines and must leave KPDX in place, then ENTER accepts KBFI, which
    // stays set for the checks after the loop.
    for (int key : {KEY_R5, KEY_ENTER}) {
        SCOPED_TRACE(key);
        Press(KEY_L2);
        Type("KBFI");
        Press(KEY_ENTER);
        ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
        Press(key);
        ASSERT_EQ(Page.CurrentPage, PAGE_FUEL);
        EXPECT_EQ(Line(1), "       FUEL   2/5        ");
        EXPECT_EQ(Line(3), "   1500(EST)         240 ");
        // The estimate changes the flow only, so KBFI is reckoned at the ground speed: 60 NM at
        // 240 kt is 15 minutes, not the 12 of an estimated 300 kt.
        EXPECT_EQ(Line(5), key == KEY_ENTER ? "TO KBFI(A)00+15    60NM " : "TO KPDX   00+30   120NM ");
        for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), std::make_pair(-1, -1)) << line;
    }
    EXPECT_EQ(nav().DestIsAlternate, 1);
    EXPECT_STREQ(nav().DestWpt.Ident, "KBFI");
}

// LIST is refused twice before it works: with a field of 1/5 open, and on 2/5 with no field open.
// It needs the alternate's field.
TEST_F(FuelTest, ListPicksTheAlternateFromAnOpenFieldOnTheSecondSubPage)
{
    ShowFuel(1);
    Press(KEY_L1);
    Press(KEY_LIST);  // not on FUEL 1/5
    EXPECT_EQ(Page.CurrentPage, PAGE_FUEL);
    // Closes the field, since NEXT is ignored while one is open.
    Press(KEY_ENTER);

    Press(KEY_NEXT);
    Press(KEY_LIST);  // no field open
    EXPECT_EQ(Page.CurrentPage, PAGE_FUEL);

    Press(KEY_L2);
    Press(KEY_LIST);
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    // The list records who asked for it, which is how entering FUEL afterwards counts as a return
    // and shows 2/5.
    EXPECT_EQ(Page.ListReturnPage, PAGE_FUEL);
    Press(KEY_L1);  // airports: KBFI
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
    // The number of the row in the list. A picked waypoint becomes the alternate directly, without
    // the information page in between.
    Type("1");
    Press(KEY_ENTER);
    ASSERT_EQ(Page.CurrentPage, PAGE_FUEL);
    EXPECT_EQ(nav().DestIsAlternate, 1);
    EXPECT_STREQ(nav().DestWpt.Ident, "KBFI");
    EXPECT_EQ(Line(1), "       FUEL   2/5        ");
    EXPECT_EQ(Line(5), "TO KBFI(A)00+15    60NM ");
}

// The airway option of LIST MENU belongs to a flight-plan row: asked for from FUEL's alternate
// field (even with an FPL row selected before), its unlabelled L3 does nothing.
TEST_F(FuelTest, TheListFromTheAlternateFieldOffersNoAirways)
{
    Press(KEY_FPL);
    Press(KEY_L3);  // FPL row 3 selected, then left
    ShowFuel(2);
    Press(KEY_L2);
    Press(KEY_LIST);
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    EXPECT_EQ(Line(7), Blank);
    Press(KEY_L3);
    EXPECT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    EXPECT_EQ(fake::CallCount("ZELK_FindAirways"), 0);
    // R5 leaves the menu without a choice, and the page returns to the sub-page that opened it.
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_FUEL);
    EXPECT_EQ(Line(1), "       FUEL   2/5        ");
}

// Values far wider than their print fields, and a stopped engine: every line stays within 25
// characters, keeps its values whole, and nothing undefined reaches the screen.
TEST_F(FuelTest, HugeValuesAndNoFlowKeepEveryLineWithinTheScreen)
{
    NavData &n = nav();
    // Seven digits in a place of six: the number runs one column further right instead of losing a
    // digit.
    n.EmptyWeight = 1500000;
    n.PaxCount = 999;
    n.CargoWeight = 2000000000;
    n.AlternateFuel = -2000000000;
    n.HoldFuel = 2147483647;
    n.ExtraFuel = 2147483647;
    n.FuelOnBoard = 2147483647;
    // Together with the fuel on board this puts the fuel used at -4294967294, outside 32 bits.
    n.DepartureFuel = -2147483647;
    n.LclOffset = -99;
    n.Esad = 1e9;
    n.IsaDeviation = -150;
    // A negative head wind is a tail wind: 4/5 changes the label and prints 12345 without the
    // sign.
    n.HeadWind = -12345;
    // The flow divides the endurance and the miles per pound, and the engine count divides the
    // fuel used. With both at 0 the pages must print zeros.
    SetEngines(0, 0, 0, 0, 0);
    ShowFuel(1);
    EXPECT_EQ(Line(3), " 1500000      -2000000000");
    EXPECT_EQ(Line(4), "PAX(999)@           HOLD ");
    EXPECT_EQ(Line(7), "  2000000000   2147483647");
    // The zero fuel weight is 1500000 + 174825 + 2000000000 = 2001674825, which still fits. Adding
    // the fuel gives 4149158472, so the gross weight stops at the largest 32-bit value instead of
    // wrapping to a negative one.
    EXPECT_EQ(Line(11), "2147483647     2147483647");  // saturated sums
    // ShowFuel(1) sets the starting point and the NEXT at the end of each pass moves on, so
    // subPage matches the page shown.
    for (int subPage = 1; subPage <= 5; subPage++) {
        SCOPED_TRACE(subPage);
        for (int line = 1; line <= 11; line++) {
            const std::string text = Line(line);
            EXPECT_LE(text.size(), 25u) << line;
            EXPECT_EQ(text.find("nan"), std::string::npos) << line;
            EXPECT_EQ(text.find("inf"), std::string::npos) << line;
        }
        if (subPage == 2) {
            EXPECT_EQ(Line(10), " 00+00 ENDURANCE   00+00 ");
            EXPECT_EQ(Line(11), "     0 RANGE           0 ");
        }
        if (subPage == 4) {
            EXPECT_EQ(Line(7), "GND NM/LB          0.000 ");
            EXPECT_EQ(Line(9), "TAILWIND            12345");
            EXPECT_EQ(Line(11), "TEMP              ISA-150");
        }
        if (subPage == 5) {
            EXPECT_EQ(Line(3), "ENG 1       0          0 ");  // no engines, no share
        }
        Press(KEY_NEXT);
    }
}

}  // namespace
