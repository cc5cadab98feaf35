// The FPL page through the real dispatcher and the fake library.
#include <string.h>

#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

const std::string Blank(25, ' ');
const std::pair<int, int> NoHighlight(-1, -1);
// Columns count from 0. The field holds five characters from column 3, but its highlight runs to
// the end of the line.
const std::pair<int, int> Field(3, 24);
// The five characters of a label such as INF-> close a line of 25, hence columns 20 to 24.
const std::pair<int, int> Label(20, 24);

// The plan's identifiers, from the library.
std::vector<std::string> PlanIdents()
{
    std::vector<std::string> idents;
    for (int i = 0; i < fake::PlanCount(); i++) idents.push_back(fake::PlanAt(i)->Ident);
    return idents;
}

class FplTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        // KSEA is the one identifier that every test can find by a search; the WPT names of the
        // plans are not in the database.
        fake::AddToDatabase(fake::Wpt("KSEA", 0, 47.45, -122.3));
        Install();  // powered: the NAV page is shown
    }
    // A plan of n intersections WPT01..; the leg to waypoint i has course 10 i and i.5 NM.
    void SetPlan(int n)
    {
        // The array limits n to PLAN_LIMIT. The remainder by 100 keeps the number at two digits,
        // so an identifier always fills the five characters of the field.
        WptRecord records[fake::PLAN_LIMIT] = {};
        for (int i = 0; i < n; i++) {
            char ident[16];
            snprintf(ident, sizeof ident, "WPT%02d", (i + 1) % 100);
            records[i] = fake::Wpt(ident);
            records[i].Course = 10.0 * (i + 1);
            records[i].LegDist = i + 1.5;
        }
        fake::SetPlan(records, n);
    }
    void OpenFpl(int n)
    {
        SetPlan(n);
        // On FPL itself this key turns the page, so a test that loops enters NAV first to get a
        // fresh page 1.
        Press(KEY_FPL);
        ASSERT_EQ(Page.CurrentPage, PAGE_FPL);
    }
    // What the waypoint information page does when the pilot accepts the match shown.
    void AcceptOnInfoPage()
    {
        ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
        // The flag has to be set before the page is entered, because FPL inserts the match and
        // clears the flag on entry.
        Page.WptAccepted = 1;
        EnterPage(Page.PreviousPage);
    }
    void ExpectFieldOn(int line) const
    {
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, line);
        EXPECT_EQ(EntryField.startColumn, 3);
        EXPECT_EQ(EntryField.length, 5);
        EXPECT_EQ(Highlight(line), Field);
    }
};

TEST_F(FplTest, AnEmptyPlanOffersLoadAndTheFirstSlot)
{
    // With no waypoints the count is 0 pages, but the first row can still be selected as the slot
    // for waypoint 1. LOAD stays on offer as long as no waypoint is active.
    OpenFpl(0);
    const std::string load = "                   LOAD->";
    ExpectScreen(
        {"      FPL     1/0       ", Blank, Blank, Blank, Blank, Blank, load, Blank, Blank, Blank, Blank});

    // Paging an empty plan stays on page 1; no row numbered below 1 or past the slot selects.
    for (int key : {KEY_PREV, KEY_NEXT, KEY_FPL, KEY_L2, KEY_L5}) {
        Press(key);
        EXPECT_EQ(Line(1), "      FPL     1/0       ") << key;
        EXPECT_FALSE(EntryField.open) << key;
    }

    Press(KEY_L1);
    EXPECT_EQ(Line(3), " 1 -----");
    EXPECT_EQ(Line(7), load);
    ExpectFieldOn(3);
    EXPECT_EQ(std::string(EntryBuffer, 5), "-----");
    Press(KEY_R3);  // the slot is no waypoint to delete: LOAD, as no waypoint is active
    EXPECT_EQ(Page.CurrentPage, PAGE_LOAD);
}

TEST_F(FplTest, FiveWaypointsMakeTwoPagesSharingTheFifth)
{
    // Pages are the waypoints divided by four, rounded up: 5 gives 2 and 4 gives 1. Under WPT01
    // stands the leg to WPT02, course 20 and 2.5 NM, so the leg to the first waypoint is not
    // shown.
    OpenFpl(5);
    ExpectScreen({"      FPL     1/2       ", Blank, " 1 WPT01              ",
                  "     020\xB0"
                  "    2.5NM",
                  " 2 WPT02              ",
                  "     030\xB0"
                  "    3.5NM",
                  " 3 WPT03           LOAD->",
                  "     040\xB0"
                  "    4.5NM",
                  " 4 WPT04              ",
                  "     050\xB0"
                  "    5.5NM",
                  " 5 WPT05              "});
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), NoHighlight) << line;

    Press(KEY_NEXT);  // no leg line above a row whose upper neighbour is empty
    ExpectScreen({"      FPL     2/2       ", Blank, " 5 WPT05              ", Blank, Blank, Blank,
                  "                   LOAD->", Blank, Blank, Blank, Blank});
}

TEST_F(FplTest, FourWaypointsFillOnePageAndOfferTheFifthSlot)
{
    // The slot after the last waypoint is row 5, which still fits on page 1 because a page shows
    // five rows.
    OpenFpl(4);
    EXPECT_EQ(Line(1), "      FPL     1/1       ");
    EXPECT_EQ(Line(10), Blank);
    EXPECT_EQ(Line(11), Blank);
    Press(KEY_L5);
    EXPECT_EQ(Line(11), " 5 -----");
    ExpectFieldOn(11);
}

TEST_F(FplTest, RowsShowTheActiveMarkerAndFiveIdentifierCharacters)
{
    // Covers the limits of the row format: LONGNAME is cut to LONGN, 359.6 becomes 360 and not
    // 000, 5 is padded to 005, and 0.04 NM shows as 0.0.
    WptRecord records[3] = {fake::Wpt("KSEA", 0), fake::Wpt("LONGNAME"), fake::Wpt("AB")};
    records[1].Course = 359.6;  // rounds to 360
    records[1].LegDist = 1234.56;
    records[2].Course = 5;
    records[2].LegDist = 0.04;
    fake::SetPlan(records, 3);
    // The active waypoint is a pointer into the library's plan, so it is set after the plan. Index
    // 1 is row 2, where the marker takes the blank between number and identifier.
    nav().ToWpt = fake::PlanAt(1);
    Press(KEY_FPL);
    ExpectScreen({"      FPL     1/1       ", Blank, " 1 KSEA              ",
                  "     360\xB0"
                  " 1234.6NM",
                  " 2>LONGN              ",
                  "     005\xB0"
                  "    0.0NM",
                  " 3 AB              ", Blank, Blank, Blank, Blank});  // an active waypoint: no LOAD->
}

TEST_F(FplTest, LabelsDependOnTheSelectedWaypoint)
{
    OpenFpl(5);
    Press(KEY_L1);  // waypoint 1: information and delete, no activation label
    ExpectScreen({"      FPL     1/2       ", Blank, " 1 WPT01            INF->",
                  "     020\xB0"
                  "    2.5NM",
                  " 2 WPT02              ",
                  "     030\xB0"
                  "    3.5NM",
                  " 3 WPT03            DEL->",
                  "     040\xB0"
                  "    4.5NM",
                  " 4 WPT04              ",
                  "     050\xB0"
                  "    5.5NM",
                  " 5 WPT05              "});
    ExpectFieldOn(3);  // the field's highlight replaces the label's on its own line
    EXPECT_EQ(Highlight(7), Label);
    EXPECT_EQ(Highlight(11), NoHighlight);
    EXPECT_EQ(std::string(EntryBuffer, 5), "WPT01");

    Press(KEY_L1);  // a second line-select press cancels
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Line(3), " 1 WPT01              ");
    EXPECT_EQ(Line(7), " 3 WPT03           LOAD->");

    Press(KEY_L2);
    EXPECT_EQ(Line(3), " 1 WPT01            INF->");
    EXPECT_EQ(Line(7), " 3 WPT03            DEL->");
    EXPECT_EQ(Line(11), " 5 WPT05            ACT->");
    EXPECT_EQ(Highlight(3), Label);
    ExpectFieldOn(5);
    EXPECT_EQ(Highlight(11), Label);

    // With a field open, a line-select key only closes it, whichever row it belongs to. Selecting
    // another row takes a second press.
    Press(KEY_L4);  // cancels rather than moving the selection
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Line(11), " 5 WPT05              ");
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), NoHighlight) << line;
}

TEST_F(FplTest, LabelsOnBlankLinesAreTwentyFiveCharacters)
{
    // Rows 3 and 5 hold no waypoint here, so their labels need 20 blanks in front to end at the
    // right edge.
    OpenFpl(2);
    Press(KEY_L2);
    EXPECT_EQ(Line(7), "                    DEL->");
    EXPECT_EQ(Line(11), "                    ACT->");
    EXPECT_EQ(Highlight(7), Label);
}

TEST_F(FplTest, ARowPastTheSlotSelectsNothing)
{
    // One waypoint makes row 2 the slot, so row 3 is the first that cannot be selected.
    OpenFpl(1);
    std::vector<std::string> before = Screen();
    Press(KEY_L3);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Screen(), before);
    Press(KEY_ENTER);  // nothing to act on without a field
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(fake::CallCount("ZELK_FindAllWpts"), 0);
}

TEST_F(FplTest, NinetyNineClearsAndNinetyEightCutsFromTheSelection)
{
    // 99 empties the plan from any row, while 98 removes the selected waypoint and those after it.
    // On the slot 98 has nothing to remove but still closes the field. In the last case L1 on page
    // 2 is waypoint 5, so four remain and the page number has to drop to 1.
    struct Case {
        int plan;
        int nexts;
        int key;
        const char *typed;
        std::vector<std::string> left;
        const char *title;
    } cases[] = {
        {6, 0, KEY_L3, "99", {}, "      FPL     1/0       "},
        {6, 0, KEY_L3, "98", {"WPT01", "WPT02"}, "      FPL     1/1       "},
        {6, 0, KEY_L1, "98", {}, "      FPL     1/0       "},
        {3, 0, KEY_L4, "98", {"WPT01", "WPT02", "WPT03"}, "      FPL     1/1       "},  // the slot
        // From page 2 the cut leaves one page: the title does not count past the last page.
        {6, 1, KEY_L1, "98", {"WPT01", "WPT02", "WPT03", "WPT04"}, "      FPL     1/1       "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " on row " + std::to_string(c.key - KEY_L1 + 1));
        EnterPage(PAGE_NAV);
        OpenFpl(c.plan);
        for (int i = 0; i < c.nexts; i++) Press(KEY_NEXT);
        Press(c.key);
        Type(c.typed);
        // From here on only the calls made by ENTER count, which shows that 98 and 99 are not
        // searched as identifiers.
        fake::ClearCalls();
        Press(KEY_ENTER);
        EXPECT_EQ(PlanIdents(), c.left);
        EXPECT_EQ(Line(1), c.title);
        EXPECT_FALSE(EntryField.open);
        EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
        EXPECT_EQ(fake::CallCount("ZELK_FindAllWpts"), 0);
    }
}

TEST_F(FplTest, NinetyEightDeletesFromTheEnd)
{
    OpenFpl(6);
    Press(KEY_L3);
    Type("98");
    fake::ClearCalls();
    Press(KEY_ENTER);
    // Row 3 is index 2. Deleting from index 5 down keeps the lower indices valid; going up, the
    // removal of 2 would shift the old 3 into its place.
    std::vector<int> deleted;
    for (int i = 0; i < fake::CallCount(); i++)
        if (strcmp(fake::CallAt(i).name, "ZELK_FplDelWpt") == 0)
            deleted.push_back((int)fake::CallAt(i).number[0]);
    EXPECT_EQ(deleted, (std::vector<int>{5, 4, 3, 2}));
}

TEST_F(FplTest, AnAcceptedMatchIsInsertedAtTheSelectedNumberOnTheSamePage)
{
    OpenFpl(6);
    Press(KEY_NEXT);
    // Page 2 starts at waypoint 5, so L2 selects 4 + 2 = 6, and the insertion below uses index 5.
    Press(KEY_L2);  // waypoint 6
    Type("KSEA");
    EXPECT_EQ(Line(5), " 6 KSEA               ");
    Press(KEY_ENTER);
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    // The identifier reaches the library padded with blanks to 15 characters.
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "KSEA           ");
    EXPECT_EQ(Page.SelectedPlanRow, 6);
    EXPECT_FALSE(EntryField.open);

    AcceptOnInfoPage();
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(Page.WptAccepted, 0);
    ASSERT_NE(fake::LastCall("ZELK_FplNewWpt"), nullptr);
    EXPECT_EQ(fake::LastCall("ZELK_FplNewWpt")->number[0], 5);
    EXPECT_EQ(PlanIdents(),
              (std::vector<std::string>{"WPT01", "WPT02", "WPT03", "WPT04", "WPT05", "KSEA", "WPT06"}));
    // The page shown before the search comes back, although seven waypoints now fill it
    // differently.
    EXPECT_EQ(Line(1), "      FPL     2/2       ");
    EXPECT_EQ(Line(5), " 6 KSEA              ");
    EXPECT_EQ(Line(7), " 7 WPT06           LOAD->");
}

TEST_F(FplTest, AMatchAcceptedForTheSlotIsAppended)
{
    // With two waypoints L3 is the slot, and inserting at its index 2 is the same as appending.
    OpenFpl(2);
    Press(KEY_L3);
    Type("KSEA");
    Press(KEY_ENTER);
    AcceptOnInfoPage();
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"WPT01", "WPT02", "KSEA"}));
}

TEST_F(FplTest, AHandOverWithoutARecordOrAPlaceInsertsNothing)
{
    // The first case has a usable row but no record. In the others the record is there, but row 0
    // lies before the plan and row 5 beyond the slot, which is 4.
    struct Case {
        int planRow;
        bool record;
    } cases[] = {{2, false}, {0, true}, {5, true}};  // plan of 3: 1..4 can take a waypoint
    for (const Case &c : cases) {
        SCOPED_TRACE(c.planRow);
        EnterPage(PAGE_NAV);
        SetPlan(3);
        fake::ClearCalls();
        nav().CurFoundWpt = c.record ? fake::Store(fake::Wpt("KSEA", 0)) : nullptr;
        Page.SelectedPlanRow = c.planRow;
        Page.WptAccepted = 1;
        EnterPage(PAGE_FPL);
        // The flag is cleared even when nothing was inserted; otherwise a later entry would act on
        // it again.
        EXPECT_EQ(Page.WptAccepted, 0);
        EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
        EXPECT_EQ(Line(1), "      FPL     1/1       ");
    }
}

TEST_F(FplTest, AnUnknownIdentifierGoesToDefineWaypoint)
{
    OpenFpl(3);
    Press(KEY_L2);
    Type("XYZ");
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
    // The selected row survives the change of page: row 2 becomes index 1.
    Press(KEY_L5);  // DEFINE WPT inserts the new waypoint at the row: before plan number 2
    ASSERT_NE(fake::LastCall("ZELK_FplNewWpt"), nullptr);
    EXPECT_EQ(fake::LastCall("ZELK_FplNewWpt")->number[0], 1);
}

TEST_F(FplTest, EnterReadsOnlyTheFieldsFiveCharacters)
{
    OpenFpl(1);
    // Opening the field writes its five characters only, so the ten behind them still hold Z. The
    // search has to replace them with blanks, or WPT01 would not be found.
    memcpy(EntryBuffer, "ZZZZZZZZZZZZZZZ", 15);  // the tail of a longer field opened before
    fake::AddToDatabase(fake::Wpt("WPT01"));
    Press(KEY_L1);
    Press(KEY_ENTER);  // the identifier shown, untyped
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "WPT01          ");
    EXPECT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
}

// A field that names no waypoint is searched like any text; nothing is found, so DEFINE WPT
// opens for the selected row.
TEST_F(FplTest, EnterWithoutAnIdentifierGoesToDefineWaypoint)
{
    // The first typed character replaces what the field showed, so a single dash leaves one dash
    // and blanks. One BACK likewise blanks the whole field at once.
    struct Case {
        int row;            // the line-select key's row
        const char *typed;  // "BACK" presses BACK
        const char *searched;
    } cases[] = {
        {3, "", "-----          "},      // the untouched slot after the last waypoint
        {3, "-", "-              "},     // a dash alone
        {2, "BACK", "               "},  // a waypoint's field blanked with BACK
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.searched);
        EnterPage(PAGE_NAV);
        OpenFpl(2);
        fake::ClearCalls();
        // The line-select codes follow each other, so row 3 gives KEY_L1 + 2.
        Press(KEY_L1 + c.row - 1);
        if (strcmp(c.typed, "BACK") == 0)
            Press(KEY_BACK);
        else
            Type(c.typed);
        Press(KEY_ENTER);
        ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
        EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], c.searched);
        EXPECT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
        EXPECT_FALSE(EntryField.open);
        Press(KEY_L5);  // DEFINE WPT inserts at the row
        ASSERT_NE(fake::LastCall("ZELK_FplNewWpt"), nullptr);
        EXPECT_EQ(fake::LastCall("ZELK_FplNewWpt")->number[0], c.row - 1);
    }
}

TEST_F(FplTest, InformationOnlyForAirportsWithRunways)
{
    WptRecord records[3] = {fake::Wpt("KSEA", 0), fake::Wpt("FIX"), fake::Wpt("KPDX", 0)};
    // R1 acts only on a selected waypoint of the right class; for an intersection, the slot or no
    // selection the page stays.
    struct Case {
        int key;  // the row selected, or -1 for none
        int expected;
    } cases[] = {
        {KEY_L1, PAGE_RWY_INFO},  // Class 1
        {KEY_L2, PAGE_FPL},       // an intersection, Class 3
        {KEY_L4, PAGE_FPL},       // the slot after the last
        {-1, PAGE_FPL},           // no selection
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EnterPage(PAGE_NAV);
        fake::SetPlan(records, 3);
        Press(KEY_FPL);
        if (c.key >= 0) Press(c.key);
        Press(KEY_R1);
        EXPECT_EQ(Page.CurrentPage, c.expected);
        if (c.expected == PAGE_RWY_INFO) {
            EXPECT_EQ(Page.SelectedPlanRow, 1);  // the row it shows
        }
    }
}

TEST_F(FplTest, DeleteRemovesTheSelectedWaypoint)
{
    OpenFpl(3);
    // Once row 2 is deleted the field closes, WPT03 moves up to number 2, and LOAD returns since
    // no waypoint is active.
    Press(KEY_L2);
    Press(KEY_R3);
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"WPT01", "WPT03"}));
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(Line(5), " 2 WPT03              ");
    EXPECT_EQ(Line(7), "                   LOAD->");
}

TEST_F(FplTest, LoadOnlyWithoutSelectionAndWhileNoWaypointIsActive)
{
    // R3 deletes when a waypoint is selected and otherwise loads, provided none is active. The
    // slot counts as no selection, and the plan must keep its three waypoints in every case.
    struct Case {
        bool active;
        int select;
        int expected;
    } cases[] = {
        {false, -1, PAGE_LOAD},
        {true, -1, PAGE_FPL},
        {false, KEY_L4, PAGE_LOAD},  // the slot: nothing to delete
        {true, KEY_L4, PAGE_FPL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << " " << c.select);
        EnterPage(PAGE_NAV);
        SetPlan(3);
        if (c.active) nav().ToWpt = fake::PlanAt(0);
        Press(KEY_FPL);
        if (c.select >= 0) Press(c.select);
        Press(KEY_R3);
        EXPECT_EQ(Page.CurrentPage, c.expected);
        EXPECT_EQ(fake::PlanCount(), 3);
    }
}

TEST_F(FplTest, ActivateMakesTheSelectedWaypointActiveAndShowsNav)
{
    for (int key : {KEY_L1, KEY_L3}) {  // waypoint 1 has no label but the key still acts
        SCOPED_TRACE(key);
        EnterPage(PAGE_NAV);
        SetPlan(3);
        // Index 1 is neither of the rows chosen, 0 and 2, so each pass really changes the active
        // waypoint. The old one must lose its FromPpos mark when it is replaced.
        WptRecord *old = fake::PlanAt(1);
        old->FromPpos = 1;
        nav().ToWpt = old;
        nav().GuidanceMode = 4;
        Press(KEY_FPL);
        Press(key);
        Press(KEY_R5);
        WptRecord *chosen = fake::PlanAt(key - KEY_L1);
        EXPECT_EQ(nav().ToWpt.get(), chosen);
        // Activation moves the vertical target along with the active waypoint and sets guidance
        // mode 1, whatever mode was set before.
        EXPECT_EQ(nav().VnavWpt.get(), chosen);
        EXPECT_EQ(nav().GuidanceMode, 1);
        EXPECT_EQ(old->FromPpos, 0);
        EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    }
}

TEST_F(FplTest, ActivateNeedsAWaypointSelected)
{
    // The casts give the braced list a single element type. Neither no selection nor the slot
    // after three waypoints names a waypoint, so the key must change nothing.
    for (int select : {(int)KEY_NONE, (int)KEY_L4}) {
        SCOPED_TRACE(select);
        EnterPage(PAGE_NAV);
        SetPlan(3);
        Press(KEY_FPL);
        if (select >= 0) Press(select);
        Press(KEY_R5);
        EXPECT_EQ(nav().ToWpt.get(), nullptr);
        EXPECT_EQ(nav().GuidanceMode, 0);
        EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    }
}

TEST_F(FplTest, PagesWrapBothWays)
{
    OpenFpl(9);
    // Nine waypoints make three pages. PREV on page 1 goes to 3, NEXT on page 3 goes to 1, and the
    // FPL key steps forward just like NEXT.
    const int keys[] = {KEY_PREV, KEY_NEXT, KEY_FPL, KEY_NEXT, KEY_NEXT, KEY_PREV};
    const char *pages[] = {"3/3", "1/3", "2/3", "3/3", "1/3", "3/3"};
    for (int i = 0; i < 6; i++) {
        Press(keys[i]);
        EXPECT_EQ(Line(1), std::string("      FPL     ") + pages[i] + "       ") << "step " << i;
    }
    // Page 3 starts at waypoint 4 x 2 + 1 = 9; with no tenth waypoint there is no leg to show
    // below it.
    EXPECT_EQ(Line(3), " 9 WPT09              ");
    EXPECT_EQ(Line(4), Blank);
}

TEST_F(FplTest, PagingKeepsTheSelectionOpen)
{
    OpenFpl(9);
    Press(KEY_L2);
    Press(KEY_NEXT);
    EXPECT_TRUE(EntryField.open);
    // The selection is a plan number and not a screen row: it stays 2 while L2's line now shows
    // waypoint 6.
    EXPECT_EQ(Page.SelectedPlanRow, 2);
    EXPECT_EQ(Line(5), " 6 WPT06              ");
    EXPECT_EQ(Line(7), " 7 WPT07              ");  // no LOAD-> while the field is open
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), NoHighlight) << line;
    // WPT02 goes although it is off the screen, so WPT03 moves to index 1 and WPT06 on the same
    // line is untouched.
    Press(KEY_R3);  // still acts on the selection
    EXPECT_EQ(fake::PlanAt(1)->Ident, std::string("WPT03"));
}

TEST_F(FplTest, MenuAndListHandOver)
{
    OpenFpl(5);
    Press(KEY_LIST);  // needs an open field
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    Press(KEY_L2);
    // Reset so that the value checked below can only come from the LIST press.
    Page.ListReturnPage = 0;
    Press(KEY_LIST);
    EXPECT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    EXPECT_EQ(Page.ListReturnPage, PAGE_FPL);
    EXPECT_EQ(Page.SelectedPlanRow, 2);

    Press(KEY_FPL);
    // Page 2 is left through MENU, so the title after the return shows that entering again does
    // not restore the old page.
    Press(KEY_NEXT);
    Press(KEY_MENU);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL_MENU);
    Press(KEY_FPL);  // a fresh entry starts on page 1
    EXPECT_EQ(Line(1), "      FPL     1/2       ");
}

}  // namespace
