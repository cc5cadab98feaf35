// LIST MENU and LIST WAYPOINTS through the real dispatcher and the fake library.
#include <string.h>
#include <sys/mman.h>

#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

// Drives the waypoint list menu and the list it opens by key presses, then compares whole screen
// lines, the highlighted cells and the shared `Page` and `nav()` state. A test opens the menu for
// some return page, presses a class key to reach the list, and may type a row digit and press
// ENTER to hand the record over. Expected strings are compared exactly, so a line of 25 blanks and
// a shorter blank row are different results. Two tests skip the menu and place their own list in
// `nav()`, because they need lengths that the fixture's database does not give.
const std::string Blank(25, ' ');

// Seventeen airports east of the aircraft (at 0 N 0 E), airport n about 10 n NM away, plus a
// VOR with a long identifier, an NDB and an intersection.
class ListTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        for (int n = 1; n <= 17; n++) {
            char ident[8];
            snprintf(ident, sizeof ident, "AP%02d", n);
            fake::AddToDatabase(fake::Wpt(ident, 0, 0, n * 10 / 60.0));
        }
        fake::AddToDatabase(fake::Wpt("LONGNAME", 2, 0, 0.5));
        fake::AddToDatabase(fake::Wpt("NDB1", 1, 0, 1.0));
        fake::AddToDatabase(fake::Wpt("FIXX", 3, 0, 2.0));
        Install();
        nav().AcftLat = 0;
        nav().AcftLon = 0;
    }
    // LIST MENU as a page with an open waypoint field enters it, for the page `returnPage`.
    void OpenListMenu(int fromPage, int returnPage, int planRow = 0)
    {
        EnterPage(fromPage);
        Page.SelectedPlanRow = planRow;
        PickFromList(returnPage);
    }
    // DEFINE WPT opened from the flight plan for a waypoint named NEW: the page that receives
    // the choice in some tests, showing it as its reference on line 3.
    void DefineNewWaypoint()
    {
        EnterPage(PAGE_FPL);
        memcpy(EntryBuffer, "NEW  ", 5);
        EnterPage(PAGE_DEFINE_WPT);
    }
    void OpenAirports()
    {
        OpenListMenu(PAGE_FPL, PAGE_FPL);
        Press(KEY_L1);
    }
    void ExpectSelectField() const
    {
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, 2);
        EXPECT_EQ(Highlight(2), std::make_pair(20, 20));
    }
};

TEST_F(ListTest, MenuFromTheFlightPlanOffersAirways)
{
    OpenListMenu(PAGE_FPL, PAGE_FPL);
    ExpectScreen({"        LIST MENU        ", Blank, "<-AIRPORTS          NDB->", Blank,
                  "<-VOR               INT->", Blank, "<-AIRWAYS", Blank, Blank, Blank,
                  "                 RETURN->"});
    // A pair of -1 means no highlight. The menu has none on its eleven lines, unlike the list with
    // its select field.
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), std::make_pair(-1, -1));
}

TEST_F(ListTest, MenuFromAnotherPageHasNoAirwaysLabel)
{
    OpenListMenu(PAGE_HOLDING, PAGE_HOLDING);
    EXPECT_EQ(Line(7), Blank);
    EXPECT_EQ(Line(3), "<-AIRPORTS          NDB->");
}

TEST_F(ListTest, ClassKeysAskTheLibraryForThatClass)
{
    struct Case {
        int key;
        int wptClass;
        const char *firstRow;
    } cases[] = {
        {KEY_L1, 0, " 1 AP01   10"},
        {KEY_L2, 2, " 1 LONGN   30"},  // five characters of the identifier
        {KEY_R1, 1, " 1 NDB1   60"},
        {KEY_R2, 3, " 1 FIXX   120"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wptClass);
        OpenListMenu(PAGE_FPL, PAGE_FPL);
        Press(c.key);
        ASSERT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
        // Fatal on purpose, since the next line dereferences the recorded call.
        ASSERT_NE(fake::LastCall("ZELK_FindRegionWpts"), nullptr);
        EXPECT_EQ(fake::LastCall("ZELK_FindRegionWpts")->number[0], c.wptClass);
        EXPECT_EQ(Line(3), c.firstRow);
    }
}

TEST_F(ListTest, AirwaysKeyActsForAnFplRowAfterTheFirst)
{
    struct Case {
        int fromPage;
        int planRow;  // FPL's selected row
        int expected;
    } cases[] =
        {
            {PAGE_FPL, 0, PAGE_LIST_MENU},     {PAGE_FPL, 1, PAGE_LIST_MENU},
            {PAGE_FPL, 2, PAGE_AIRWAYS_VIA},   {PAGE_FPL, 7, PAGE_AIRWAYS_VIA},
            {PAGE_HOLDING, 3, PAGE_LIST_MENU},  // no airways from another page, whatever row FPL had
        };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.planRow);
        EnterPage(PAGE_NAV);
        OpenListMenu(c.fromPage, c.fromPage, c.planRow);
        Press(KEY_L3);
        EXPECT_EQ(Page.CurrentPage, c.expected);
    }
}

TEST_F(ListTest, ReturnGoesBackToTheAskingPageWithoutAWaypoint)
{
    OpenListMenu(PAGE_HOLDING, PAGE_HOLDING);
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_HOLDING);
    EXPECT_EQ(Page.WptAccepted, 0);
    // Opening the menu and leaving it must not search; the library is asked only once a class key
    // is pressed.
    EXPECT_EQ(fake::CallCount("ZELK_FindRegionWpts"), 0);

    // A return page nobody set (0) falls back to the flight-plan page, not to a dead screen.
    Page.ListReturnPage = 0;
    // Entered directly, because `OpenListMenu` would pass a return page and overwrite the 0.
    EnterPage(PAGE_LIST_MENU);
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
}

// Eight rows fit on a sub-page, so 17 records split into 8, 8 and 1.
TEST_F(ListTest, SeventeenWaypointsMakeThreeSubPages)
{
    OpenAirports();
    ExpectScreen({"   LIST WAYPOINTS 1/3   ", "             SELECT -", " 1 AP01   10", " 2 AP02   20",
                  " 3 AP03   30", " 4 AP04   40", " 5 AP05   50", " 6 AP06   60", " 7 AP07   70",
                  " 8 AP08   80", "                 CANCEL->"});
    ExpectSelectField();
    EXPECT_EQ(Page.ListPageCount, 3);

    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "   LIST WAYPOINTS 2/3   ");
    EXPECT_EQ(Line(3), " 1 AP09   90");  // rows restart at 1
    EXPECT_EQ(Line(10), " 8 AP16   160");
    ExpectSelectField();

    Press(KEY_NEXT);
    // An unused row is six blanks, not a full line of 25, so `Blank` would not match here.
    const std::string none(6, ' ');
    ExpectScreen({"   LIST WAYPOINTS 3/3   ", "             SELECT -", " 1 AP17   170", none, none, none,
                  none, none, none, none, "                 CANCEL->"});
    ExpectSelectField();
}

// From 1/3, three NEXT presses give 2, 3 and 1 again; three PREV presses then give 3, 2 and 1.
TEST_F(ListTest, NextAndPrevWrapAround)
{
    OpenAirports();
    const int keys[] = {KEY_NEXT, KEY_NEXT, KEY_NEXT, KEY_PREV, KEY_PREV, KEY_PREV};
    const char *titles[] = {"2/3", "3/3", "1/3", "3/3", "2/3", "1/3"};
    for (int i = 0; i < 6; i++) {
        Press(keys[i]);
        EXPECT_EQ(Line(1), std::string("   LIST WAYPOINTS ") + titles[i] + "   ") << "step " << i;
    }
}

TEST_F(ListTest, EachVisitStartsOnTheFirstSubPage)
{
    // The list is left on sub-page 2 through CANCEL, so a sub-page number kept from the earlier
    // visit would show up as 2/3.
    OpenAirports();
    Press(KEY_NEXT);
    Press(KEY_R5);
    OpenAirports();
    EXPECT_EQ(Line(1), "   LIST WAYPOINTS 1/3   ");
}

// The receiving page here is DEFINE WPT, which takes the chosen record as its reference.
TEST_F(ListTest, ARowNumberSelectsOnItsSubPageAndGoesBack)
{
    struct Case {
        int nexts;
        const char *digit;
        const char *ident;
    } cases[] = {
        {0, "1", "AP01"},
        {0, "8", "AP08"},
        {1, "3", "AP11"},
        {2, "1", "AP17"},
    };
    DefineNewWaypoint();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ident);
        OpenListMenu(PAGE_DEFINE_WPT, PAGE_DEFINE_WPT);
        Press(KEY_L1);
        for (int i = 0; i < c.nexts; i++) Press(KEY_NEXT);
        Type(c.digit);
        EXPECT_EQ(Line(2), std::string("             SELECT ") + c.digit);
        Press(KEY_ENTER);
        EXPECT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
        ASSERT_NE(nav().CurFoundWpt.get(), nullptr);
        EXPECT_STREQ(nav().CurFoundWpt->Ident, c.ident);
        EXPECT_EQ(Line(3), std::string(c.ident) + "               NEW  ");
        EXPECT_EQ(Page.WptAccepted, 0);  // taken by the receiving page
    }
}

TEST_F(ListTest, NumbersOutsideTheListAreIgnoredAndTheFieldStaysOpen)
{
    struct Case {
        int nexts;
        int key;
        const char *shown;
    } cases[] = {
        {2, KEY_2, "2"},                                               // beyond the 17th
        {0, KEY_0, "0"},    {0, KEY_9, "9"}, {0, KEY_PLUSMINUS, "-"},  // no digit at all
        {0, KEY_BACK, " "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        OpenAirports();
        for (int i = 0; i < c.nexts; i++) Press(KEY_NEXT);
        Press(c.key);
        Press(KEY_ENTER);
        EXPECT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
        EXPECT_EQ(Page.WptAccepted, 0);
        // A refused ENTER leaves the typed character in the field, so it can be overtyped.
        EXPECT_EQ(Line(2), std::string("             SELECT ") + c.shown);
        ExpectSelectField();
        Press(KEY_R5);
    }
}

TEST_F(ListTest, AnEmptyListShowsNoRowsAndSelectsNothing)
{
    nav().FoundWpts = nullptr;  // the library listed nothing
    nav().CurFoundWpt = nullptr;
    nav().FoundCount = 0;
    Page.ListReturnPage = PAGE_DEFINE_WPT;
    // Entered without the menu, so that no search refills the list just emptied.
    EnterPage(PAGE_LIST_WPTS);
    const std::string none(6, ' ');
    ExpectScreen({"   LIST WAYPOINTS 1/0   ", "             SELECT -", none, none, none, none, none, none,
                  none, none, "                 CANCEL->"});
    ExpectSelectField();

    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "   LIST WAYPOINTS 1/0   ");
    Press(KEY_PREV);
    // PREV from sub-page 1 wraps to the page count, which is 0 here. By the usual arithmetic digit
    // 1 would then be record -8 + 1 = -7 and digit 8 record 0, both before the first.
    EXPECT_EQ(Line(1), "   LIST WAYPOINTS 0/0   ");

    // On sub-page 0 a row number would land before the list's start: nothing is handed over.
    for (const char *digit : {"1", "8"}) {
        Type(digit);
        Press(KEY_ENTER);
        EXPECT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
        EXPECT_EQ(Page.WptAccepted, 0);
        ExpectSelectField();
    }
}

// RETURN on the menu leads back to the asking page, but CANCEL on the list leads to the flight
// plan even when the holding page asked. A digit already typed is dropped, not accepted.
TEST_F(ListTest, CancelGoesToTheFlightPlanWhoeverAsked)
{
    OpenListMenu(PAGE_HOLDING, PAGE_HOLDING);
    Press(KEY_L1);
    Type("1");
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(Page.WptAccepted, 0);
}

// A region list of a thousand records: a 9 typed on its first sub-page is not row 999.
TEST_F(ListTest, NineIsIgnoredEvenInAListOfAThousand)
{
    enum { COUNT = 1000 };
    void *block = mmap(nullptr, sizeof(WptRecord) * COUNT, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    WptRecord *records = static_cast<WptRecord *>(block);
    for (int i = 0; i < COUNT; i++) {
        records[i] = fake::Wpt("W", 3);
        snprintf(records[i].Ident, sizeof records[i].Ident, "W%d", i + 1);
        records[i].Next = i + 1 < COUNT ? &records[i + 1] : nullptr;
    }
    nav().FoundWpts = records;
    nav().FoundCount = COUNT;
    DefineNewWaypoint();
    PickFromList(PAGE_DEFINE_WPT);
    EnterPage(PAGE_LIST_WPTS);
    EXPECT_EQ(Line(1), "   LIST WAYPOINTS 1/125  ");  // cut at 25 characters

    Type("9");
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
    EXPECT_EQ(Page.WptAccepted, 0);

    Press(KEY_PREV);  // the last sub-page, 125, holds W993..W1000
    Type("8");
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
    EXPECT_EQ(Line(3), "W1000               NEW  ");

    nav().FoundWpts = nullptr;
    nav().CurFoundWpt = nullptr;
    munmap(block, sizeof(WptRecord) * COUNT);
}

}  // namespace
