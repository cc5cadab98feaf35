// The NAV progress page through the real dispatcher and the fake library: both NAV 1/2
// layouts, the number rules, the leg times asked on every draw, NAV 2/2 and the coupling keys.
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "panelsim/host/panel_host.h"
#include "tests/support/gauge_fixture.h"

namespace {

const std::string Blank(25, ' ');
const std::string Dashes(25, '-');

// ZELK_CalcTime replaced: every call is recorded and the times written come from a table by
// identifier, so the expected lines do not depend on the library's arithmetic.
struct TimeCall {
    // The pointers are kept, not copies of the records, so a test can check that the library was
    // handed the plan's own waypoint.
    WptRecord *from;
    WptRecord *to;
    double distance;
    double groundSpeed;
};
// Shared by all tests because RecordCalcTime is a plain function and cannot reach the fixture.
// SetUp empties it, or calls from an earlier test would be counted.
std::vector<TimeCall> timeCalls;

struct LegTimes {
    const char *ident;
    int eteHours, eteMinutes, etaHour, etaMinute;
} const legTimes[] = {
    {"ABCDE", 1, 5, 14, 5},
    {"NEXTW", 2, 10, 16, 15},
    {"HFIXX", 0, 7, 13, 20},
};

// Takes the place of the library's entry point, so its parameters must match that function: it is
// passed as a void pointer and the compiler cannot check them.
void RecordCalcTime(WptRecord *from, WptRecord *to, double distance, double groundSpeed)
{
    timeCalls.push_back({from, to, distance, groundSpeed});
    // A call without a target is still counted, but there is no record to write times into.
    if (to == nullptr) return;
    for (const LegTimes &t : legTimes) {
        if (strcmp(to->Ident, t.ident) != 0) continue;
        to->EteHours = t.eteHours;
        to->EteMinutes = t.eteMinutes;
        to->EtaHour = t.etaHour;
        to->EtaMinute = t.etaMinute;
    }
}

// Every test starts on NAV 1/2 of a newly installed gauge whose leg-time calls are recorded. A
// test changes the library values through nav() or PlanAt, has the page drawn with Redraw, Tick or
// a key, and compares the lines, the recorded calls and, for the coupling key, the events sent.
// Values set through nav() are not on the screen until the next draw.
class NavTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        timeCalls.clear();
        fake::OverrideEntryPoint("ZELK_CalcTime", (void *)RecordCalcTime);
        Install();             // powered: the NAV page is current
        nav().SamplingOn = 2;  // the values set below are not overwritten by sampling
    }

    // ALPHA -> ABCDE (active) -> NEXTW, with the example guidance values.
    void FlyPlan()
    {
        WptRecord records[3] = {fake::Wpt("ALPHA"), fake::Wpt("ABCDE"), fake::Wpt("NEXTW")};
        records[1].Course = 45;
        records[2].Course = 90;
        records[2].LegDist = 120.4;
        fake::SetPlan(records, 3);
        nav().ToWpt = fake::PlanAt(1);
        nav().GuidanceMode = 1;
        nav().ToDist = 9.5;
        nav().GroundSpeed = 250;
        nav().CrossTrack = -2.5;
        nav().DriftAngle = 5;
        nav().ToBearing = 123;
        nav().HeadWind = 15;
        nav().WindDir = 270;
        nav().WindSpeed = 25;
    }

    // Redraw by the page's own key path: to NAV 2/2 and back to NAV 1/2.
    void Redraw() { Press({KEY_NEXT, KEY_NEXT}); }

    void ExpectEvents(const std::vector<uint32_t> &ids)
    {
        ASSERT_EQ(panelhost::EventCount(), (int)ids.size());
        for (size_t i = 0; i < ids.size(); i++) {
            EXPECT_EQ(panelhost::EventAt((int)i).id, ids[i]) << "event " << i;
            EXPECT_EQ(panelhost::EventAt((int)i).value, 0u) << "event " << i;
        }
    }
};

TEST_F(NavTest, FlightPlanLayoutWithTheExampleValues)
{
    FlyPlan();
    Redraw();
    ExpectScreen({"        NAV   1/2       ", "         ", "FR ALPHA          | HDG->",
                  " 045\xB0  9.5NM  1+05|", "TO ABCDE     14:05|MNVR->", " 090\xB0  120NM  2+10|",
                  "NX NEXTW     16:15|LINK->", Dashes, "XTK L 2.5  GS         250",
                  "BRG   123\xB0 HEADWIND    15", "DA  R   5  WIND 270T/  25"});
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), std::make_pair(-1, -1));
}

TEST_F(NavTest, EveryDrawAsksTheLibraryForBothLegTimes)
{
    FlyPlan();
    timeCalls.clear();
    Tick();
    ASSERT_EQ(timeCalls.size(), 2u);
    // The active leg has no starting waypoint: null goes with the distance still to fly. The next
    // leg goes from the active record to the one after it, with its own leg distance.
    EXPECT_EQ(timeCalls[0].from, nullptr);
    EXPECT_EQ(timeCalls[0].to, fake::PlanAt(1));
    EXPECT_EQ(timeCalls[0].distance, 9.5);
    EXPECT_EQ(timeCalls[0].groundSpeed, 250);
    EXPECT_EQ(timeCalls[1].from, fake::PlanAt(1));
    EXPECT_EQ(timeCalls[1].to, fake::PlanAt(2));
    EXPECT_EQ(timeCalls[1].distance, 120.4);
    EXPECT_EQ(timeCalls[1].groundSpeed, 250);
    // The times follow the library's latest values at each refresh.
    nav().GroundSpeed = 300;
    Tick(2);
    ASSERT_EQ(timeCalls.size(), 6u);
    EXPECT_EQ(timeCalls[5].groundSpeed, 300);
    EXPECT_EQ(Line(9), "XTK L 2.5  GS         300");
}

TEST_F(NavTest, DistancePieceIsChosenOnTheUnroundedValue)
{
    // Below 100 the distance has one decimal, from 100 on none. 99.96 is still below 100, so it
    // takes the decimal form and rounds to 100.0, which makes the row one character longer than
    // with 100. 1234.4 loses its decimal and shows 1234.
    struct Case {
        double toDist;
        double nxDist;
        const char *line4;
        const char *line6;
    } cases[] = {
        {99.9, 0.0, " 045\xB0 99.9NM  1+05|", " 090\xB0  0.0NM  2+10|"},
        {100.0, 100.0, " 045\xB0  100NM  1+05|", " 090\xB0  100NM  2+10|"},
        {99.96, 99.96, " 045\xB0 100.0NM  1+05|", " 090\xB0 100.0NM  2+10|"},
        {1234.4, 8.04, " 045\xB0 1234NM  1+05|", " 090\xB0  8.0NM  2+10|"},
    };
    FlyPlan();
    for (const Case &c : cases) {
        nav().ToDist = c.toDist;
        fake::PlanAt(2)->LegDist = c.nxDist;
        Redraw();
        EXPECT_EQ(Line(4), c.line4) << c.toDist;
        EXPECT_EQ(Line(6), c.line6) << c.nxDist;
    }
}

TEST_F(NavTest, CrossTrackIsClampedAndStoredAndSidesAndWindWordFollowTheSigns)
{
    // The cross track is held within 99.9 on either side and the limited value is written back:
    // 150 is stored as 99.9. Side letters and the wind word follow the sign before rounding, so
    // -0.04 shows L 0.0 and a headwind of -0.3 shows TAILWIND 0. Zero counts as right and as
    // headwind.
    struct Case {
        double crossTrack, drift, headWind;
        double storedCrossTrack;
        const char *line9, *line10, *line11;
    } cases[] = {
        {150.0, 5, 15, 99.9, "XTK R99.9  GS         250", "BRG   123\xB0 HEADWIND    15",
         "DA  R   5  WIND 270T/  25"},
        {-150.0, -5, -15, -99.9, "XTK L99.9  GS         250", "BRG   123\xB0 TAILWIND    15",
         "DA  L   5  WIND 270T/  25"},
        {99.9, 0, 0, 99.9, "XTK R99.9  GS         250", "BRG   123\xB0 HEADWIND     0",
         "DA  R   0  WIND 270T/  25"},
        {0, 0, 0, 0, "XTK R 0.0  GS         250", "BRG   123\xB0 HEADWIND     0",
         "DA  R   0  WIND 270T/  25"},
        {-0.04, -0.2, -0.3, -0.04, "XTK L 0.0  GS         250", "BRG   123\xB0 TAILWIND     0",
         "DA  L   0  WIND 270T/  25"},
    };
    FlyPlan();
    for (const Case &c : cases) {
        nav().CrossTrack = c.crossTrack;
        nav().DriftAngle = c.drift;
        nav().HeadWind = c.headWind;
        Redraw();
        EXPECT_EQ(nav().CrossTrack, c.storedCrossTrack) << c.crossTrack;
        EXPECT_EQ(Line(9), c.line9) << c.crossTrack;
        EXPECT_EQ(Line(10), c.line10) << c.headWind;
        EXPECT_EQ(Line(11), c.line11) << c.drift;
    }
}

TEST_F(NavTest, WithoutGroundSpeedTheTimeColumnsAreBlankButTimesAreStillAsked)
{
    for (double groundSpeed : {0.0, -3.0}) {
        // FlyPlan sets the ground speed to 250, so the tested value has to be written after it.
        FlyPlan();
        nav().GroundSpeed = groundSpeed;
        timeCalls.clear();
        Tick();
        EXPECT_EQ(timeCalls.size(), 2u);
        // The time is replaced by as many spaces, so the bar stays in its column.
        EXPECT_EQ(Line(4), " 045\xB0  9.5NM      |");
        EXPECT_EQ(Line(5), "TO ABCDE          |MNVR->");
        EXPECT_EQ(Line(6), " 090\xB0  120NM      |");
        EXPECT_EQ(Line(7), "NX NEXTW          |LINK->");
    }
    // The last pass left -3 in place: the speed itself is shown as it is, without a lower limit.
    EXPECT_EQ(Line(9), "XTK L 2.5  GS          -3");
}

TEST_F(NavTest, MissingWaypointsShowPlaceholders)
{
    FlyPlan();
    // First plan waypoint active: no FROM.
    nav().ToWpt = fake::PlanAt(0);
    Redraw();
    EXPECT_EQ(Line(3), "FR -----          | HDG->");
    // Last one active: no NX, the coupling label stays.
    nav().ToWpt = fake::PlanAt(2);
    timeCalls.clear();
    Redraw();
    // Only the leg to the active waypoint is asked, and the NAV 2/2 drawn on the way asks nothing.
    EXPECT_EQ(timeCalls.size(), 1u);
    EXPECT_EQ(Line(3), "FR ABCDE          | HDG->");
    EXPECT_EQ(Line(6), "                  |      ");
    EXPECT_EQ(Line(7), "                  |LINK->");
    // No active waypoint: no time is asked.
    nav().ToWpt = nullptr;
    timeCalls.clear();
    Redraw();
    EXPECT_EQ(timeCalls.size(), 0u);
    ExpectScreen({"        NAV   1/2       ", "         ", "FR -----          | HDG->",
                  "                  |      ", "TO -----          |MNVR->", "                  |      ",
                  "                  |LINK->", Dashes, "XTK L 2.5  GS         250",
                  "BRG   123\xB0 HEADWIND    15", "DA  R   5  WIND 270T/  25"});
}

TEST_F(NavTest, DirectToLegShowsPresentPositionAsFrom)
{
    FlyPlan();
    fake::PlanAt(1)->FromPpos = 1;
    Redraw();
    EXPECT_EQ(Line(3), "FR (PPOS)         | HDG->");
}

TEST_F(NavTest, HeadingGuidanceAddsCmdHdgAndOtherModesShowOnlyTheTitle)
{
    FlyPlan();
    nav().GuidanceMode = 4;
    Redraw();
    EXPECT_EQ(Line(2), "         CMD HDG");
    EXPECT_EQ(Line(5), "TO ABCDE     14:05|MNVR->");
    for (int mode : {0, 3, 7}) {
        nav().GuidanceMode = mode;
        timeCalls.clear();
        Redraw();
        EXPECT_EQ(timeCalls.size(), 0u) << mode;
        std::vector<std::string> expected(11, Blank);
        expected[0] = "        NAV   1/2       ";
        ExpectScreen(expected);
        Press(KEY_PREV);
        EXPECT_EQ(Line(3), "ACFT POS             DATE") << "NAV 2/2 still works in mode " << mode;
        // Back to NAV 1/2, because Redraw steps twice and must start there to end there.
        Press(KEY_NEXT);
    }
}

TEST_F(NavTest, HoldingLayoutFlysToTheFixOnTheInboundCourse)
{
    FlyPlan();
    nav().GuidanceMode = 2;
    // ABCDE is still the active waypoint; in mode 2 the page must use the holding fix and
    // HoldInbound instead.
    nav().HoldFix = fake::Wpt("HFIXX");
    nav().HoldInbound = 180;
    nav().ToDist = 4.2;
    nav().CrossTrack = 150;
    timeCalls.clear();
    Redraw();
    ASSERT_EQ(timeCalls.size(), 1u);
    EXPECT_EQ(timeCalls[0].from, nullptr);
    // The call gets the address of HoldFix itself, so the times come back in that record: 0+07 and
    // 13:20.
    EXPECT_EQ(timeCalls[0].to, &nav().HoldFix);
    EXPECT_EQ(timeCalls[0].distance, 4.2);
    ExpectScreen({"        NAV   1/2       ", "         HOLDING ", "FR (PPOS)         | HDG->",
                  " 180\xB0  4.2NM  0+07|", "TO HFIXX     13:20|MNVR->", "                  |    ",
                  "                  |LINK->", Dashes, "XTK R99.9  GS         250",
                  "BRG   123\xB0 HEADWIND    15", "DA  R   5  WIND 270T/  25"});
    EXPECT_EQ(nav().CrossTrack, 99.9);
    nav().HoldResume = 1;
    nav().GroundSpeed = 0;
    Redraw();
    EXPECT_EQ(Line(2), "         HOLDING (RESUME)");
    EXPECT_EQ(Line(5), "TO HFIXX          |MNVR->");
}

TEST_F(NavTest, PositionPageShowsTheLibraryTexts)
{
    // The position is held in radians. 47.5 degrees reads as 47 30.0, and positive longitude is
    // west here, so 122.3 reads as W122 18.0 (0.3 x 60 = 18).
    nav().AcftLat = 47.5 * DegToRad;
    nav().AcftLon = 122.3 * DegToRad;
    fake::SetDateTime("22DEC1998", "14:05");
    Press(KEY_PREV);
    ExpectScreen({"        NAV   2/2       ", Blank, "ACFT POS             DATE", "N 47 30.0       22DEC1998",
                  "W122 18.0             UTC", "                    14:05", Blank, Blank, Blank, Blank,
                  Blank});
    const fake::Call *pos = fake::LastCall("ZELK_GetStringPos");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->number[0], nav().AcftLat);
    EXPECT_EQ(pos->number[1], nav().AcftLon);
    Tick();
    EXPECT_EQ(fake::CallCount("ZELK_GetFSDateTime"), 2) << "the refresh asks again";
}

// A library that leaves its texts unterminated must not spill into the lines.
void FillStringPos(double, double, char *lat, char *lon)
{
    memset(lat, 'A', 16);
    memset(lon, 'B', 16);
}
void FillDateTime(char *date, char *time)
{
    memset(date, 'C', 16);
    memset(time, 'D', 16);
}

TEST_F(NavTest, PositionPageKeepsOverlongLibraryTextsInTheLine)
{
    Kill();
    fake::OverrideEntryPoint("ZELK_GetStringPos", (void *)FillStringPos);
    fake::OverrideEntryPoint("ZELK_GetFSDateTime", (void *)FillDateTime);
    Install();
    Press(KEY_PREV);
    // The row is cut at 25 characters: 15 letters and the 7 spaces leave room for three of the
    // date. On the next line the 15 letters and 13 spaces already fill it, and UTC falls off the
    // end.
    EXPECT_EQ(Line(4), "AAAAAAAAAAAAAAA       CCC");
    EXPECT_EQ(Line(5), "BBBBBBBBBBBBBBB          ");
    EXPECT_EQ(Line(6), "                    DDDDD");
}

TEST_F(NavTest, PageKeysCycleTheSubPages)
{
    // The steps run on from one another. With two sub-pages NEXT and PREV both lead to the other
    // one, and NAV does the same while the page is already showing.
    struct Step {
        int key;
        int subPage;
    } steps[] = {{KEY_PREV, 2}, {KEY_NEXT, 1}, {KEY_NEXT, 2}, {KEY_PREV, 1}, {KEY_NAV, 2}, {KEY_NAV, 1}};
    for (const Step &s : steps) {
        Press(s.key);
        EXPECT_EQ(Page.SubPage, s.subPage);
        EXPECT_EQ(Line(1), s.subPage == 1 ? "        NAV   1/2       " : "        NAV   2/2       ");
    }
    // A visit always starts on NAV 1/2.
    Press({KEY_NEXT, KEY_FPL, KEY_NAV});
    EXPECT_EQ(Page.SubPage, 1);
}

TEST_F(NavTest, RightKeysActOnlyOnTheFirstSubPage)
{
    FlyPlan();
    Press(KEY_PREV);
    // R3 is the coupling key on NAV 1/2; here it must reach neither the autopilot call nor the
    // event queue.
    Press({KEY_R1, KEY_R2, KEY_R3});
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    EXPECT_EQ(fake::CallCount("ZELK_SetAutoPilot"), 0);
    EXPECT_EQ(panelhost::EventCount(), 0);
    Press({KEY_NEXT, KEY_R1});
    EXPECT_EQ(Page.CurrentPage, PAGE_HDG);
    Press({KEY_NAV, KEY_R2});
    EXPECT_EQ(Page.CurrentPage, PAGE_MANEUVER);
}

TEST_F(NavTest, CouplingSendsTheVerticalEventOnlyWithAnAltitudeConstraint)
{
    FlyPlan();
    Redraw();
    // Coupling sends two events, and a third one only when the vertical waypoint exists and its
    // altitude is above 0: no waypoint, 0 and -100 all give two, 11000 gives three.
    struct Case {
        int vnavIndex;  // plan index of VnavWpt, -1 = none
        int altitude;
        std::vector<uint32_t> events;
    } cases[] = {
        {-1, 0, {65792, 65807}},
        {1, 0, {65792, 65807}},
        {1, -100, {65792, 65807}},
        {1, 11000, {65792, 65807, 65808}},
    };
    for (const Case &c : cases) {
        nav().VnavWpt = c.vnavIndex >= 0 ? fake::PlanAt(c.vnavIndex) : nullptr;
        if (c.vnavIndex >= 0) fake::PlanAt(c.vnavIndex)->AltConstraint = c.altitude;
        panelhost::ClearEvents();
        Press(KEY_R3);
        EXPECT_NE(nav().ApCoupled, 0);
        EXPECT_EQ(Line(7), "NX NEXTW     16:15|UNLK->");
        ExpectEvents(c.events);
        // Uncoupling sends nothing.
        panelhost::ClearEvents();
        Press(KEY_R3);
        EXPECT_EQ(nav().ApCoupled, 0);
        EXPECT_EQ(Line(7), "NX NEXTW     16:15|LINK->");
        ExpectEvents({});
    }
    // Four cases with two presses each: the library is called for uncoupling as well, although no
    // event goes out then.
    EXPECT_EQ(fake::CallCount("ZELK_SetAutoPilot"), 8);
}

TEST_F(NavTest, CouplingLabelWithoutNextWaypoint)
{
    FlyPlan();
    nav().ToWpt = fake::PlanAt(2);
    Redraw();
    Press(KEY_R3);
    EXPECT_EQ(Line(7), "                  |UNLK->");
}

}  // namespace
