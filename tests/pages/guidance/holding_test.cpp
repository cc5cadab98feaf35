// HOLDING, HDG and MANEUVER through the real dispatcher and the fake library: the holding
// definition and its fields, the commanded heading, and the guidance mode switches.
#include <string.h>

#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

// A row with nothing on it reads back as 25 spaces. Rows built from shorter text keep their
// shorter length, so the expected strings in these tests must match in length as well as in
// content.
const std::string Blank(25, ' ');

// Each test starts from a freshly installed gauge on the NAV page. The helpers reach the other
// pages by key presses alone, each building on the one before, so the pages' own entry code runs.
// A test sets library values through nav(), presses keys or ticks, and then compares both those
// values and the drawn lines.
class GuidanceModeTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        Install();             // powered: the NAV page is current
        nav().SamplingOn = 2;  // the aircraft values set by the tests stay as set
    }

    // ALPHA -> ABCDE (active, course 045) -> NEXTW.
    void FlyPlan()
    {
        WptRecord records[3] = {fake::Wpt("ALPHA"), fake::Wpt("ABCDE"), fake::Wpt("NEXTW")};
        // The two courses differ so that a holding seeded from the wrong waypoint would show 300
        // instead of 045.
        records[1].Course = 45;
        records[2].Course = 300;
        fake::SetPlan(records, 3);
        nav().ToWpt = fake::PlanAt(1);
        nav().GuidanceMode = 1;
    }

    // NAV 1/2, where the pilot starts: NAV from another page, NEXT from NAV 2/2.
    void ToNav()
    {
        // NAV pressed on the NAV page itself would change the sub-page, so it is used only to
        // arrive from elsewhere. On NAV 1/2 no key is pressed.
        if (Page.CurrentPage != PAGE_NAV)
            Press(KEY_NAV);
        else if (Page.SubPage != 1)
            Press(KEY_NEXT);
    }
    // From NAV 1/2: MNVR-> (then HOLDING DEFN) or HDG->.
    void OpenManeuver()
    {
        ToNav();
        Press(KEY_R2);
    }
    void OpenHolding()
    {
        OpenManeuver();
        Press(KEY_L1);
    }
    void OpenHdg()
    {
        ToNav();
        Press(KEY_R1);
    }

    void Enter(int key, const char *text)
    {
        Press(key);
        Type(text);
        Press(KEY_ENTER);
    }
};

// ---- HOLDING ------------------------------------------------------------------------------

TEST_F(GuidanceModeTest, FirstHoldingVisitHoldsAtTheActiveWaypoint)
{
    FlyPlan();
    OpenHolding();
    ASSERT_EQ(Page.CurrentPage, PAGE_HOLDING);
    ExpectScreen({"        HOLDING 1/1      ", "FIX                  TIME", "ABCDE                 1.0",
                  "INBD                 DIST", "045\xB0                  0.0", "DIR                      ",
                  "225\xB0                     ", "TURN                ENTRY", "RIGHT               DRECT",
                  Blank, "                 RETURN->"});
    EXPECT_STREQ(nav().HoldFix.Ident, "ABCDE");
    // The active waypoint's course 45 becomes the inbound course, and the direction is its
    // reciprocal, 45 + 180 = 225.
    EXPECT_EQ(nav().HoldInbound, 45);
    EXPECT_EQ(nav().HoldDir, 225);
    EXPECT_EQ(nav().HoldTime, 1.0);
    EXPECT_EQ(nav().HoldEntry, 0);
}

TEST_F(GuidanceModeTest, SeedingKeepsDistanceAndTurnAndHappensOnlyWithoutAFix)
{
    FlyPlan();
    nav().HoldDist = 2.5;
    nav().HoldTurnLeft = 1;
    nav().HoldEntry = 2;
    OpenHolding();
    EXPECT_EQ(Line(5), "045\xB0                  2.5");
    EXPECT_EQ(Line(9), "LEFT                DRECT");
    // A defined holding is not replaced by a later active waypoint.
    Enter(KEY_L2, "100");
    // NEXTW has course 300, so a second seeding would replace both ABCDE and the typed 100.
    nav().ToWpt = fake::PlanAt(2);
    OpenHolding();
    EXPECT_EQ(Line(3), "ABCDE                 1.0");
    EXPECT_EQ(Line(5), "100\xB0                  2.5");
}

TEST_F(GuidanceModeTest, NoFixAndNoActiveWaypointShowsAnEmptyFix)
{
    nav().HoldInbound = 30;
    nav().HoldDir = 210;
    OpenHolding();
    EXPECT_EQ(nav().HoldFix.Ident[0], '\0');
    // The empty fix is not padded: the row is just 17 spaces and 0.0, 20 characters long.
    EXPECT_EQ(Line(3), "                 0.0");
    EXPECT_EQ(Line(5), "030\xB0                  0.0");
    EXPECT_EQ(Line(7), "210\xB0                     ");
}

// The typed value goes into the chosen field and the other one gets its reciprocal: 010 as
// direction gives 10 + 180 = 190 inbound, and 180 inbound gives direction 0, not 360. Values above
// 360 are stored as typed, so 400 pairs with 400 - 180 = 220. ABC counts as 0, which gives 180
// inbound.
TEST_F(GuidanceModeTest, InboundAndDirectionAreReciprocals)
{
    struct Case {
        int key;
        const char *typed;
        double inbound, direction;
        const char *line5, *line7;
    } cases[] = {
        {KEY_L2, "090", 90, 270, "090\xB0                  1.0", "270\xB0                     "},
        {KEY_L3, "010", 190, 10, "190\xB0                  1.0", "010\xB0                     "},
        {KEY_L2, "180", 180, 0, "180\xB0                  1.0", "000\xB0                     "},
        {KEY_L2, "400", 400, 220, "400\xB0                  1.0", "220\xB0                     "},
        {KEY_L3, "ABC", 180, 0, "180\xB0                  1.0", "000\xB0                     "},
    };
    FlyPlan();
    nav().HoldDist = 1.0;
    OpenHolding();
    for (const Case &c : cases) {
        Press(c.key);
        int line = c.key == KEY_L2 ? 5 : 7;
        // Highlight returns the first and last marked column, counted from 0. Columns 0 to 2 are
        // the three digits; the degree sign at column 3 is not marked.
        EXPECT_EQ(Highlight(line), std::make_pair(0, 2)) << c.typed;
        EXPECT_EQ(EntryField.line, line) << c.typed;  // the INBD or the DIR field
        Type(c.typed);
        Press(KEY_ENTER);
        EXPECT_FALSE(EntryField.open);
        EXPECT_EQ(nav().HoldInbound, c.inbound) << c.typed;
        EXPECT_EQ(nav().HoldDir, c.direction) << c.typed;
        EXPECT_EQ(Line(5), c.line5) << c.typed;
        EXPECT_EQ(Line(7), c.line7) << c.typed;
        EXPECT_EQ(Highlight(line), std::make_pair(-1, -1));
    }
}

TEST_F(GuidanceModeTest, TimeAndDistanceAreTenthsAndExcludeEachOther)
{
    FlyPlan();
    OpenHolding();
    Press(KEY_R1);
    // Opening the field replaces the old number with one dash for each place, two for the time and
    // three for the distance.
    EXPECT_EQ(Line(3), "ABCDE                  --");
    EXPECT_EQ(Highlight(3), std::make_pair(23, 24));
    Type("15");
    Press(KEY_ENTER);
    // The typed digits are tenths without a decimal point: 15 becomes 1.5 and 125 below becomes
    // 12.5.
    EXPECT_DOUBLE_EQ(nav().HoldTime, 1.5);
    EXPECT_EQ(Line(3), "ABCDE                 1.5");

    Press(KEY_R2);
    EXPECT_EQ(Line(5), "045\xB0                  ---");
    EXPECT_EQ(Highlight(5), std::make_pair(22, 24));
    Type("125");
    Press(KEY_ENTER);
    // Storing a distance sets the time to 0, and storing a time does the same to the distance, so
    // at most one of them is nonzero after an entry.
    EXPECT_EQ(nav().HoldTime, 0);
    EXPECT_DOUBLE_EQ(nav().HoldDist, 12.5);
    EXPECT_EQ(Line(3), "ABCDE                 0.0");
    EXPECT_EQ(Line(5), "045\xB0                 12.5");

    Enter(KEY_R1, "20");
    EXPECT_DOUBLE_EQ(nav().HoldTime, 2.0);
    EXPECT_EQ(nav().HoldDist, 0);

    // Zero or no number: the field closes and nothing changes.
    for (const char *typed : {"0", "AB", "-5"}) {
        Enter(KEY_R1, typed);
        // The time of 2.0 from the last entry must survive: a zero distance may neither be stored
        // nor clear the time.
        Enter(KEY_R2, typed);
        EXPECT_FALSE(EntryField.open) << typed;
        EXPECT_DOUBLE_EQ(nav().HoldTime, 2.0) << typed;
        EXPECT_EQ(nav().HoldDist, 0) << typed;
        EXPECT_EQ(Line(3), "ABCDE                 2.0") << typed;
    }
}

TEST_F(GuidanceModeTest, TurnTogglesAndEntryNamesComeFromTheLibrary)
{
    FlyPlan();
    OpenHolding();
    Press(KEY_L4);
    EXPECT_EQ(nav().HoldTurnLeft, 1);
    EXPECT_EQ(Line(9), "LEFT                DRECT");
    Press(KEY_L4);
    EXPECT_EQ(nav().HoldTurnLeft, 0);
    EXPECT_EQ(Line(9), "RIGHT               DRECT");
    // Entry 0 reads DRECT, 1 TRDRP and 2 PARLL. Numbers outside the table, tried here on both
    // sides with 3 and -1, give five spaces, so the row keeps its 25 characters.
    struct Case {
        int entry;
        const char *line9;
    } cases[] = {{1, "RIGHT               TRDRP"},
                 {2, "RIGHT               PARLL"},
                 {3, "RIGHT                    "},
                 {-1, "RIGHT                    "}};
    for (const Case &c : cases) {
        nav().HoldEntry = c.entry;
        Tick();
        EXPECT_EQ(Line(9), c.line9) << c.entry;
    }
}

TEST_F(GuidanceModeTest, RefreshLeavesAnOpenFieldAlone)
{
    FlyPlan();
    OpenHolding();
    Press(KEY_R1);
    Type("3");
    nav().HoldInbound = 123;
    Tick(2);
    EXPECT_EQ(Line(3), "ABCDE                  3 ");
    EXPECT_EQ(Line(5), "045\xB0                  0.0");
    EXPECT_EQ(Highlight(3), std::make_pair(23, 24));
    Press(KEY_L4);  // the turn still toggles, shown once the field is closed
    EXPECT_EQ(Line(9), "RIGHT               DRECT");
    // Closing the field lets the page redraw, and both held-back changes appear together: inbound
    // 123 and the left turn.
    Press(KEY_ENTER);
    EXPECT_EQ(Line(5), "123\xB0                  0.0");
    EXPECT_EQ(Line(9), "LEFT                DRECT");
}

TEST_F(GuidanceModeTest, FixIsSearchedAndTheChosenRecordIsCopied)
{
    FlyPlan();
    OpenHolding();
    Press(KEY_L1);
    EXPECT_EQ(Highlight(3), std::make_pair(0, 4));
    Type("KSEA");
    Press(KEY_ENTER);
    // Nothing found: the field stays open with the typed text.
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "KSEA           ");
    EXPECT_EQ(Page.CurrentPage, PAGE_HOLDING);
    EXPECT_TRUE(EntryField.open);
    // While the field is open the identifier fills its five places, so 18 spaces stand before the
    // time. Once the fix is accepted, KSEA is followed by 17 and the row is 24 characters long.
    EXPECT_EQ(Line(3), "KSEA                  1.0");

    WptRecord airport = fake::Wpt("KSEA", 0, 47.45, -122.3);
    // A course unlike the one in use shows that accepting the fix copies the record's course with
    // it but does not touch HoldInbound.
    airport.Course = 999;
    fake::AddToDatabase(airport);
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_WPT_INFO);

    // The information page accepts the match and returns.
    Page.WptAccepted = 1;
    // Entering the page with WptAccepted set is what copies the found record. The flag is cleared
    // on the way, so that it counts for one visit.
    EnterPage(PAGE_HOLDING);
    EXPECT_EQ(Page.WptAccepted, 0);
    EXPECT_STREQ(nav().HoldFix.Ident, "KSEA");
    EXPECT_EQ(memcmp(&nav().HoldFix, nav().CurFoundWpt.get(), sizeof(WptRecord)), 0);
    EXPECT_EQ(nav().HoldInbound, 45) << "the course stays";
    EXPECT_EQ(Line(3), "KSEA                 1.0");
    EXPECT_EQ(Line(5), "045\xB0                  0.0");
}

// The information page marks its own lines; accepting there brings back a clean HOLDING page.
TEST_F(GuidanceModeTest, FixAcceptedOnTheInformationPageLeavesNoHighlight)
{
    FlyPlan();
    fake::AddToDatabase(fake::Wpt("KSEA", 0, 47.45, -122.3));
    OpenHolding();
    Press(KEY_L1);
    Type("KSEA");
    Press(KEY_ENTER);
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    // Without a marked line here the check for leftover highlights at the end would prove nothing.
    ASSERT_NE(Highlight(11), std::make_pair(-1, -1));
    Press(KEY_L5);
    ASSERT_EQ(Page.CurrentPage, PAGE_HOLDING);
    ExpectScreen({"        HOLDING 1/1      ", "FIX                  TIME", "KSEA                 1.0",
                  "INBD                 DIST", "045\xB0                  0.0", "DIR                      ",
                  "225\xB0                     ", "TURN                ENTRY", "RIGHT               DRECT",
                  Blank, "                 RETURN->"});
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), std::make_pair(-1, -1)) << line;
}

TEST_F(GuidanceModeTest, FixSearchIgnoresWhatTheBufferHeldBeyondTheField)
{
    FlyPlan();
    fake::AddToDatabase(fake::Wpt("ABCDE"));
    OpenHolding();
    memcpy(EntryBuffer, "XXXXXXXXXXXXXXX", ENTRY_MAX_LENGTH);  // left by a longer field
    Press({KEY_L1, KEY_ENTER});                                // the fix as shown, untyped
    // If the rest of the buffer were not blanked, the search text would be ABCDE followed by ten
    // X's.
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "ABCDE          ");
    EXPECT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
}

TEST_F(GuidanceModeTest, ListAndReturnKeys)
{
    FlyPlan();
    OpenHolding();
    Press(KEY_LIST);
    EXPECT_EQ(Page.CurrentPage, PAGE_HOLDING) << "LIST acts only while a field is open";
    Press({KEY_L1, KEY_LIST});
    EXPECT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    EXPECT_EQ(Page.ListReturnPage, PAGE_HOLDING);
    EnterPage(PAGE_HOLDING);
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_MANEUVER);
}

// ---- HDG ----------------------------------------------------------------------------------

TEST_F(GuidanceModeTest, HeadingIsSeededFromTheAircraftOnlyWhileUnset)
{
    nav().Heading = 123.4;
    OpenHdg();
    ASSERT_EQ(Page.CurrentPage, PAGE_HDG);
    ExpectScreen({"          HDG 1/1        ", "TURN              CMD HDG", "AUTO                 123\xB0",
                  Blank, Blank, Blank, "                   MNVR->", Blank, Blank, Blank,
                  "<-ACCEPT         RETURN->"});
    EXPECT_EQ(nav().CmdHdg, 123.4);
    nav().Heading = 200;
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    OpenHdg();
    EXPECT_EQ(Line(3), "AUTO                 123\xB0");
}

// The cases share one open page, and a refused value leaves the last accepted one in place, which
// is why the refused cases all expect 1. The limits belong to the range: 1 and 360 are taken, 0
// and 361 are not.
TEST_F(GuidanceModeTest, CommandedHeadingAcceptsOnlyOneTo360)
{
    nav().Heading = 50;
    OpenHdg();
    struct Case {
        const char *typed;
        bool taken;
        double cmdHdg;
    } cases[] = {
        {"090", true, 90}, {"360", true, 360}, {"1", true, 1},    {"0", false, 1},
        {"361", false, 1}, {"-10", false, 1},  {"ABC", false, 1}, {"999", false, 1},
    };
    for (const Case &c : cases) {
        Press(KEY_R1);
        EXPECT_EQ(Highlight(3), std::make_pair(21, 23));
        Type(c.typed);
        Press(KEY_ENTER);
        EXPECT_EQ(EntryField.open, c.taken ? 0 : 1) << c.typed;
        EXPECT_EQ(nav().CmdHdg, c.cmdHdg) << c.typed;
    }
    // The field is still open from the refused 999. Pressing its key again starts a fresh entry,
    // so 7 alone is taken and shown as 007.
    Enter(KEY_R1, "7");
    EXPECT_EQ(Line(3), "AUTO                 007\xB0");
}

TEST_F(GuidanceModeTest, TurnWordCycles)
{
    OpenHdg();
    for (const char *word : {"LEFT ", "RIGHT", "AUTO ", "LEFT "}) {
        Press(KEY_L1);
        EXPECT_EQ(Line(3).substr(0, 5), word);
        EXPECT_EQ(Line(3).size(), 25u);
    }
    nav().HdgTurn = 9;  // a word outside the table
    Press(KEY_NAV);
    OpenHdg();
    EXPECT_EQ(Line(3).substr(0, 5), "     ");
    // From a value outside the table the key starts over at 0 instead of counting on to 10.
    Press(KEY_L1);
    EXPECT_EQ(nav().HdgTurn, 0);
}

TEST_F(GuidanceModeTest, AcceptAndCancelHeadingSwitchTheGuidance)
{
    FlyPlan();
    struct Step {
        int modeBefore, modeAfter;
        const char *line11Before;
    } steps[] = {
        {1, 4, "<-ACCEPT         RETURN->"},
        {4, 1, "<-CNCL HDG       RETURN->"},
        {2, 4, "<-ACCEPT         RETURN->"},  // from holding
        {4, 1, "<-CNCL HDG       RETURN->"},  // back to the plan, not to holding
    };
    for (const Step &s : steps) {
        nav().GuidanceMode = s.modeBefore;
        OpenHdg();
        EXPECT_EQ(Line(11), s.line11Before);
        Press(KEY_L5);
        EXPECT_EQ(nav().GuidanceMode, s.modeAfter);
        EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    }
    Press(KEY_R1);
    Press(KEY_L5);
    EXPECT_EQ(Line(2), "         CMD HDG");
}

TEST_F(GuidanceModeTest, HeadingPageLinks)
{
    OpenHdg();
    Press(KEY_R3);
    EXPECT_EQ(Page.CurrentPage, PAGE_MANEUVER);
    Press(KEY_R1);
    EXPECT_EQ(Page.CurrentPage, PAGE_HDG);
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_MANEUVER) << "RETURN goes to the page before";
}

// ---- MANEUVER -----------------------------------------------------------------------------

TEST_F(GuidanceModeTest, ManeuverLine5FollowsModeAndHolding)
{
    nav().GuidanceMode = 1;
    OpenManeuver();
    ExpectScreen({"        MANEUVER         ", Blank, "<-HOLDING DEFN      HDG->", Blank,
                  "                    DTO->", Blank, Blank, Blank, Blank, Blank, Blank});
    // In holding mode (2) the resume flag picks the label. In the other modes tried, a defined fix
    // alone decides: resume 1 with mode 4 still reads ACTIVE HOLDING, and an empty identifier
    // leaves the left side blank.
    struct Case {
        int mode, resume;
        const char *fix;
        const char *line5;
    } cases[] = {
        {2, 1, "HFIXX", "<-CANCEL RESUME     DTO->"}, {2, 0, "HFIXX", "<-RESUME FPL        DTO->"},
        {1, 0, "HFIXX", "<-ACTIVE HOLDING    DTO->"}, {4, 1, "HFIXX", "<-ACTIVE HOLDING    DTO->"},
        {1, 0, "", "                    DTO->"},
    };
    for (const Case &c : cases) {
        nav().GuidanceMode = c.mode;
        nav().HoldResume = c.resume;
        nav().HoldFix = fake::Wpt(c.fix);
        Press(KEY_NAV);
        OpenManeuver();
        EXPECT_EQ(Line(5), c.line5) << c.mode << " " << c.resume << " " << c.fix;
    }
}

TEST_F(GuidanceModeTest, HoldingSwitchActivatesEndsAndResumes)
{
    FlyPlan();
    // No holding defined: nothing.
    OpenManeuver();
    Press(KEY_L2);
    EXPECT_EQ(nav().GuidanceMode, 1);

    // The fix is set while the page is open, so the key must look at the current fix and not at
    // what was drawn.
    nav().HoldFix = fake::Wpt("HFIXX");
    // A stage left from an earlier holding must be back at 0 when a new one starts.
    nav().HoldStage = 5;
    Press(KEY_L2);
    EXPECT_EQ(nav().GuidanceMode, 2);
    EXPECT_EQ(nav().HoldStage, 0);
    EXPECT_EQ(Line(5), "<-RESUME FPL        DTO->");

    // Not yet in the pattern: RESUME FPL ends the holding at once.
    nav().HoldResume = 0;
    Press(KEY_L2);
    EXPECT_EQ(nav().GuidanceMode, 1);
    EXPECT_EQ(nav().HoldResume, 0);
    EXPECT_EQ(Line(5), "<-ACTIVE HOLDING    DTO->");

    // In the pattern: the resume request toggles and the library ends the holding.
    Press(KEY_L2);
    // This flag alone changes what the same key does: with 0 it returned to mode 1 at once, with 1
    // it keeps mode 2 and flips HoldResume.
    nav().HoldInProgress = 1;
    Press(KEY_L2);
    EXPECT_EQ(nav().GuidanceMode, 2);
    EXPECT_EQ(nav().HoldResume, 1);
    EXPECT_EQ(Line(5), "<-CANCEL RESUME     DTO->");
    Press(KEY_NAV);
    EXPECT_EQ(Line(2), "         HOLDING (RESUME)");
    Press(KEY_R2);
    Press(KEY_L2);
    EXPECT_EQ(nav().HoldResume, 0);
    EXPECT_EQ(nav().GuidanceMode, 2);
    EXPECT_EQ(Line(5), "<-RESUME FPL        DTO->");
}

TEST_F(GuidanceModeTest, ManeuverLinks)
{
    FlyPlan();
    struct Case {
        int key;
        int page;
    } cases[] = {{KEY_L1, PAGE_HOLDING}, {KEY_R1, PAGE_HDG}, {KEY_R2, PAGE_DTO}, {KEY_L3, PAGE_MANEUVER}};
    for (const Case &c : cases) {
        OpenManeuver();
        Press(c.key);
        EXPECT_EQ(Page.CurrentPage, c.page) << c.key;
    }
}

}  // namespace
