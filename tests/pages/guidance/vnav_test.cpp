// PATH VNAV through the real dispatcher and the fake library: the waypoint chain over its
// sub-pages, the row fields, the target vertical speed and CNCL. Record fields are read
// through a unary plus: the records are packed, and a reference to a double in one may be
// misaligned.
#include <stdio.h>

#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

const std::string Blank(25, ' ');
const std::string NoRow(19, ' ');  // "   " and a row past the end of the chain

class VnavTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        Install();             // powered: the NAV page is current
        nav().SamplingOn = 2;  // the values set by the tests stay as set
    }

    // A plan of `count` waypoints WP001, ABCDE, WP003, WP004, ...; the first is active and
    // the departure airport, so the VNAV key works.
    void SetChain(int count)
    {
        // The array has room for PLAN_LIMIT records, so count must not exceed it.
        WptRecord records[fake::PLAN_LIMIT];
        for (int i = 0; i < count; i++) {
            char ident[16];
            snprintf(ident, sizeof ident, "WP%03d", i + 1);
            records[i] = fake::Wpt(i == 1 ? "ABCDE" : ident);
        }
        fake::SetPlan(records, count);
        // The first waypoint is both departure and active, so plan index 0 is also where the path
        // starts when the page opens.
        nav().DepartureApt = fake::PlanAt(0);
        nav().ToWpt = fake::PlanAt(0);
        nav().GuidanceMode = 1;
    }

    void OpenVnav() { Press(KEY_VNAV); }

    void Enter(int key, const char *text)
    {
        Press(key);
        Type(text);
        Press(KEY_ENTER);
    }

    // The field open, known by its place: a row's figure (columns 8..11) or altitude (14..18)
    // on the row's line, TGT V/S on line 3 (20..24).
    void ExpectField(int line, int start, int end)
    {
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, line);
        EXPECT_EQ(Highlight(line), std::make_pair(start, end));
        EXPECT_EQ(EntryField.length, end - start + 1);
        EXPECT_EQ(EntryField.type, ENTRY_NUMERIC);
    }
};

TEST_F(VnavTest, FourWaypointsFitTheFirstSubPage)
{
    SetChain(4);
    // Set before the page opens so that its first draw shows them, rounded to 12.3 and 8500.
    nav().VnavPposDist = 12.34;
    nav().VnavPposValue = 8500.4;
    OpenVnav();
    ASSERT_EQ(Page.CurrentPage, PAGE_VNAV);
    EXPECT_EQ(nav().VnavWpt.get(), fake::PlanAt(0)) << "the path starts at the active waypoint";
    ExpectScreen({"      PATH VNAV 1/1     ", "                  TGT V/S", "FR (PPOS)           -----",
                  "  12.3NM    8500", "TO WP001 --- @-----", Blank, "NX ABCDE --- @-----", Blank,
                  "   WP003 --- @-----", "                    CNCL ", "   WP004 --- @----- VTO->"});
    // With one sub-page the page key has nowhere to go and must stay on 1.
    Press(KEY_NEXT);
    EXPECT_EQ(Page.SubPage, 1);
}

TEST_F(VnavTest, FiveWaypointsPutOneRowOnTheSecondSubPage)
{
    SetChain(5);
    OpenVnav();
    EXPECT_EQ(Line(1), "      PATH VNAV 1/2     ");
    Press(KEY_NEXT);
    ExpectScreen({"      PATH VNAV 2/2     ", Blank, "   WP005 --- @-----", Blank, NoRow, Blank, NoRow, Blank,
                  NoRow, Blank, NoRow + " VTO->"});
}

// Ten waypoints split as 4 + 5 + 1, so the sub-pages begin with present position, WP005 and WP010.
// KEY_VNAV on its own page moves forward like NEXT, and both ends wrap.
TEST_F(VnavTest, TenWaypointsGiveThreeSubPagesAndThePageKeysCycle)
{
    SetChain(10);
    OpenVnav();
    struct Step {
        int key;
        int subPage;
        const char *line3;
    } steps[] = {
        {KEY_PREV, 3, "   WP010 --- @-----"},       {KEY_NEXT, 1, "FR (PPOS)           -----"},
        {KEY_VNAV, 2, "   WP005 --- @-----"},       {KEY_NEXT, 3, "   WP010 --- @-----"},
        {KEY_VNAV, 1, "FR (PPOS)           -----"}, {KEY_NEXT, 2, "   WP005 --- @-----"},
        {KEY_PREV, 1, "FR (PPOS)           -----"},
    };
    for (const Step &s : steps) {
        Press(s.key);
        EXPECT_EQ(Page.SubPage, s.subPage);
        char title[26];
        snprintf(title, sizeof title, "      PATH VNAV %d/3     ", s.subPage);
        EXPECT_EQ(Line(1), title);
        EXPECT_EQ(Line(3), s.line3);
    }
    Press(KEY_NEXT);
    EXPECT_EQ(Line(11), "   WP009 --- @----- VTO->");
    // A visit always starts on the first sub-page.
    Press({KEY_NAV, KEY_VNAV});
    EXPECT_EQ(Page.SubPage, 1);
}

TEST_F(VnavTest, FigureThenAltitudeOnTheSameRow)
{
    SetChain(4);
    OpenVnav();
    Press(KEY_L3);
    ExpectField(7, 8, 11);
    Type("250");
    Press(KEY_ENTER);
    EXPECT_EQ(+fake::PlanAt(1)->VnavValue, 250);
    EXPECT_EQ(Line(7), "NX ABCDE 250 @    0");
    ExpectField(7, 14, 18);
    Type("11000");
    Press(KEY_ENTER);
    EXPECT_EQ(fake::PlanAt(1)->AltConstraint, 11000);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Line(7), "NX ABCDE 250 @11000");
    EXPECT_EQ(Highlight(7), std::make_pair(-1, -1));
    // The other rows are untouched.
    EXPECT_EQ(Line(5), "TO WP001 --- @-----");
    EXPECT_EQ(+fake::PlanAt(0)->VnavValue, 0);
    EXPECT_EQ(fake::PlanAt(2)->AltConstraint, 0);
}

TEST_F(VnavTest, RowKeysReachTheirWaypointOnEverySubPage)
{
    SetChain(10);
    OpenVnav();
    struct Case {
        int subPage;
        int key;
        int line;
        int planIndex;  // 0-based in the plan
    } cases[] = {
        {1, KEY_L2, 5, 0}, {1, KEY_L5, 11, 3}, {2, KEY_L1, 3, 4}, {2, KEY_L5, 11, 8}, {3, KEY_L1, 3, 9},
    };
    int figure = 100;
    for (const Case &c : cases) {
        while (Page.SubPage != c.subPage) Press(KEY_NEXT);
        Press(c.key);
        ExpectField(c.line, 8, 11);
        Type(std::to_string(figure).c_str());
        Press(KEY_ENTER);
        EXPECT_EQ(+fake::PlanAt(c.planIndex)->VnavValue, figure) << c.subPage << "/" << c.line;
        ExpectField(c.line, 14, 18);
        Type("-200");
        Press(KEY_ENTER);
        EXPECT_EQ(fake::PlanAt(c.planIndex)->AltConstraint, -200);
        figure += 100;
    }
    // Only those five records were written.
    int written = 0;
    for (int i = 0; i < 10; i++) written += fake::PlanAt(i)->VnavValue != 0;
    EXPECT_EQ(written, 5);
    EXPECT_EQ(Line(3), "   WP010 500 @ -200");
}

TEST_F(VnavTest, RowKeyAlternatesBetweenFigureAndAltitude)
{
    SetChain(4);
    OpenVnav();
    Press(KEY_L3);  // row 3's figure opened last, then the page left
    Press(KEY_NAV);
    OpenVnav();
    Press(KEY_L3);
    ExpectField(7, 8, 11);
    Press(KEY_L3);
    ExpectField(7, 14, 18);
    Press(KEY_L3);
    ExpectField(7, 8, 11);
    Press(KEY_L4);
    ExpectField(9, 8, 11);
    // L1 has no row on the first sub-page.
    CloseEntryField();
    Press(KEY_L1);
    EXPECT_FALSE(EntryField.open);
}

TEST_F(VnavTest, PagingClosesTheFieldSoNothingLandsOnAnotherRow)
{
    SetChain(10);
    OpenVnav();
    Press(KEY_L3);
    Type("7");
    Press(KEY_NEXT);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Line(1), "      PATH VNAV 2/3     ");
    Press(KEY_ENTER);
    for (int i = 0; i < 10; i++) EXPECT_EQ(+fake::PlanAt(i)->VnavValue, 0) << i;
    Press(KEY_L3);
    ExpectField(7, 8, 11);
}

TEST_F(VnavTest, EntryBeyondTheChainIsDropped)
{
    SetChain(5);
    OpenVnav();
    Press(KEY_NEXT);
    Enter(KEY_L2, "300");
    EXPECT_FALSE(EntryField.open);
    Enter(KEY_L2, "");  // the second press opens the altitude field
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(+fake::PlanAt(i)->VnavValue, 0) << i;
        EXPECT_EQ(fake::PlanAt(i)->AltConstraint, 0) << i;
    }
    EXPECT_EQ(Line(5), NoRow);
}

TEST_F(VnavTest, TargetVerticalSpeed)
{
    SetChain(5);
    OpenVnav();
    struct Case {
        const char *typed;
        int tgtVs;
        const char *line3;
    } cases[] = {
        {"-1500", -1500, "FR (PPOS)           -1500"},
        {"700", 700, "FR (PPOS)             700"},
        {"0", 0, "FR (PPOS)           -----"},
    };
    for (const Case &c : cases) {
        Press(KEY_R1);
        ExpectField(3, 20, 24);
        Type(c.typed);
        Press(KEY_ENTER);
        EXPECT_FALSE(EntryField.open);
        EXPECT_EQ(nav().TgtVs, c.tgtVs);
        EXPECT_EQ(Line(3), c.line3);
    }
    // The field opens on every sub-page.
    Press(KEY_NEXT);
    Enter(KEY_R1, "-800");
    EXPECT_EQ(nav().TgtVs, -800);
    EXPECT_EQ(Line(3), "   WP005 --- @-----");
}

TEST_F(VnavTest, RefreshFollowsTheLibraryExceptWhileTyping)
{
    SetChain(4);
    OpenVnav();
    nav().VnavPposDist = 101.25;
    nav().VnavPposValue = -3.6;
    Tick();
    // 101.25 is an exact tie in binary, and 101.2 is the half-to-even result; -3.6 rounds to -4.
    EXPECT_EQ(Line(4), "  101.2NM    -4");
    Press(KEY_L2);
    Type("12");
    nav().VnavPposDist = 5;
    fake::PlanAt(0)->AltConstraint = 4000;
    Tick();
    // An open field holds back the whole redraw, not just its own row, so the old distance stays.
    // ENTER then shows the new distance and altitude together.
    EXPECT_EQ(Line(4), "  101.2NM    -4");
    EXPECT_EQ(Line(5), "TO WP00112   @-----");
    Press(KEY_ENTER);
    EXPECT_EQ(Line(4), "   5.0NM    -4");
    EXPECT_EQ(Line(5), "TO WP001  12 @ 4000");
}

TEST_F(VnavTest, CancelClearsTheTargetsAndRestartsAtTheActiveWaypoint)
{
    SetChain(4);
    OpenVnav();
    // The path is made to start one waypoint after the active one, so the test can tell the record
    // that is cleared, ABCDE, from the one the path restarts at, WP001.
    nav().VnavWpt = fake::PlanAt(1);
    fake::PlanAt(1)->VnavValue = 250;
    fake::PlanAt(1)->AltConstraint = 11000;
    fake::PlanAt(2)->AltConstraint = 9000;
    nav().TgtVs = -1500;
    Press(KEY_R5);
    EXPECT_EQ(+fake::PlanAt(1)->VnavValue, 0);
    EXPECT_EQ(fake::PlanAt(1)->AltConstraint, 0);
    EXPECT_EQ(fake::PlanAt(2)->AltConstraint, 9000) << "only the path's first waypoint";
    EXPECT_EQ(nav().TgtVs, 0);
    EXPECT_EQ(nav().VnavWpt.get(), fake::PlanAt(0));
    Tick();
    EXPECT_EQ(Line(3), "FR (PPOS)           -----");
    EXPECT_EQ(Line(5), "TO WP001 --- @-----");
    EXPECT_EQ(Line(11), "   WP004 --- @----- VTO->");
}

TEST_F(VnavTest, CancelWhileTypingDropsTheEntry)
{
    SetChain(4);
    OpenVnav();
    nav().VnavWpt = fake::PlanAt(1);
    Press(KEY_L2);  // the figure of ABCDE, the path's first waypoint
    Type("250");
    Press({KEY_R5, KEY_ENTER});
    EXPECT_FALSE(EntryField.open);
    // After CNCL the path starts at WP001, so the typed 250 could land on the old or the new first
    // waypoint. Neither may take it.
    for (int i = 0; i < 4; i++) EXPECT_EQ(+fake::PlanAt(i)->VnavValue, 0) << i;
    Tick();
    EXPECT_EQ(Line(5), "TO WP001 --- @-----");
}

TEST_F(VnavTest, NoFlightPlanShowsBlankRowsAndDropsRowEntries)
{
    WptRecord departure = fake::Wpt("KSEA", 0);
    // A departure airport outside any plan: the VNAV key works, but there is no active waypoint
    // and so no chain to draw.
    nav().DepartureApt = fake::Store(departure);
    nav().TgtVs = 500;
    OpenVnav();
    ASSERT_EQ(Page.CurrentPage, PAGE_VNAV);
    EXPECT_EQ(Page.SubPageCount, 1);
    EXPECT_EQ(Line(1), "      PATH VNAV 1/1     ");
    EXPECT_EQ(Line(5), "TO" + std::string(17, ' '));
    EXPECT_EQ(Line(7), "NX" + std::string(17, ' '));
    EXPECT_EQ(Line(9), NoRow);
    EXPECT_EQ(Line(11), NoRow + " VTO->");
    Enter(KEY_L2, "250");
    EXPECT_FALSE(EntryField.open);
    Press(KEY_R5);
    // The target speed is cleared even when there is no waypoint to clear along with it.
    EXPECT_EQ(nav().TgtVs, 0);
    EXPECT_EQ(nav().VnavWpt.get(), nullptr);
    Press({KEY_PREV, KEY_NEXT});
    EXPECT_EQ(Page.SubPage, 1);
}

TEST_F(VnavTest, ALoopedChainStillDrawsAndPages)
{
    SetChain(3);
    // The last waypoint leads back to the first, so a walk to the end of the chain would never
    // finish. The page must limit its count, and the repeated waypoints push it past the single
    // sub-page that three would need.
    fake::PlanAt(2)->Next = fake::PlanAt(0);
    OpenVnav();
    EXPECT_GT(Page.SubPageCount, 1);
    Press(KEY_PREV);
    EXPECT_EQ(Page.SubPage, Page.SubPageCount);
    // A waypoint row and an empty one are both 19 characters long, so this checks that the row is
    // whole without saying which waypoint the limit leaves there.
    EXPECT_EQ(Line(3).size(), 19u);
}

}  // namespace
