// FPL MENU, LOAD and FPL SAVE through the real dispatcher and the fake library.
#include <string.h>

#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

// A full-width row of 25 columns. Other expected rows are written shorter on purpose, since the
// screens do not pad every line.
const std::string Blank(25, ' ');
const std::string Return = "                 RETURN->";
// What Highlight gives for a line without a highlight; the columns in these pairs count from 0.
const std::pair<int, int> NoHighlight(-1, -1);

// Drives the three pages by key presses and checks both the screen text and the calls the fake
// library recorded. The Open helpers reach a page the way a pilot does, through NAV, FPL and MENU,
// so a test can call them again from whichever page the last case ended on. Data a page reads when
// it opens, such as stored routes or the current route name, has to be set before the helper runs.
class FplMenuTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        Install();  // powered: the NAV page is shown
    }
    void OpenMenu()
    {
        EnterPage(PAGE_NAV);
        Press(KEY_FPL);
        Press(KEY_MENU);
        // A fatal assertion leaves just this helper, so the calling test still runs on after a
        // failure here.
        ASSERT_EQ(Page.CurrentPage, PAGE_FPL_MENU);
    }
    // Fourteen stored routes; the seventh is stored as 8 characters and blanks.
    void StoreFourteenRoutes()
    {
        // Fourteen names make one full page of twelve and a second page of two, which exercises
        // both columns and a partly filled page.
        fake::SetNames("ROUTES", {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "LONGNAME   ",
                                  "HOTEL", "INDIA", "JULIET", "KILO", "LIMA", "MIKE", "NOVEMBER"});
    }
    void OpenLoad()
    {
        OpenMenu();
        Press(KEY_L2);
        ASSERT_EQ(Page.CurrentPage, PAGE_LOAD);
    }
    void OpenSave(const char *routeName)
    {
        // The name is set before the page opens because FPL SAVE proposes it on entry.
        snprintf(nav().RteName, sizeof nav().RteName, "%s", routeName);
        OpenMenu();
        Press(KEY_R2);
        ASSERT_EQ(Page.CurrentPage, PAGE_FPL_SAVE);
    }
    void ExpectNumberField() const
    {
        // The two-character number after the # sign: "LOAD ROUTE" and 12 blanks put the # in
        // column 22, so the digits take columns 23 and 24.
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, 2);
        EXPECT_EQ(Highlight(2), std::make_pair(23, 24));
    }
    const char *Loaded() const
    {
        // Null means no load was recorded. The log is not cleared here, so a test that loads
        // repeatedly sees the latest call.
        const fake::Call *call = fake::LastCall("ZELK_FplHDLoad");
        return call != nullptr ? call->text[0] : nullptr;
    }
};

TEST_F(FplMenuTest, MenuShowsItsSixActions)
{
    // A leftover sub-page number, so that the 1 expected at the end shows it was reset on the way
    // to the menu.
    Page.SubPage = 3;
    OpenMenu();
    ExpectScreen({"      FPL MENU 1/1       ", Blank, "<-DEPART         ARRIVE->", Blank,
                  "<-LOAD FPL     SAVE FPL->", Blank, "<-CLEAR FPL              ", Blank,
                  "<-REVERSE FPL            ", Blank, Return});
    for (int line = 1; line <= 11; line++) EXPECT_EQ(Highlight(line), NoHighlight) << line;
    EXPECT_EQ(Page.SubPage, 1);
}

TEST_F(FplMenuTest, MenuKeysEnterTheirPages)
{
    // L5, R3 and ENTER have no action here and must leave the menu showing. L3 and L4 change the
    // plan and have tests of their own.
    struct Case {
        int key;
        int page;
    } cases[] = {
        {KEY_L1, PAGE_DEPARTURE}, {KEY_R1, PAGE_ARRIVAL},     {KEY_L2, PAGE_LOAD},
        {KEY_R2, PAGE_FPL_SAVE},  {KEY_R5, PAGE_FPL},         {KEY_L5, PAGE_FPL_MENU},
        {KEY_R3, PAGE_FPL_MENU},  {KEY_ENTER, PAGE_FPL_MENU},
    };
    fake::SetPlan({"AAA", "BBB"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        OpenMenu();
        Press(c.key);
        EXPECT_EQ(Page.CurrentPage, c.page);
        // Opening a page from the menu, or pressing a key without an action, must not touch the
        // plan.
        EXPECT_EQ(fake::PlanCount(), 2);
    }
}

TEST_F(FplMenuTest, ClearEmptiesThePlanAtOnce)
{
    fake::SetPlan({"AAA", "BBB", "CCC"});
    OpenMenu();
    Press(KEY_L3);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(fake::PlanCount(), 0);
    // An empty plan counts zero pages, hence 1/0.
    EXPECT_EQ(Line(1), "      FPL     1/0       ");
    EXPECT_EQ(Line(3), Blank);
}

TEST_F(FplMenuTest, ReverseShowsThePlanBackwards)
{
    fake::SetPlan({"AAA", "BBB", "CCC"});
    OpenMenu();
    Press(KEY_L4);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(fake::CallCount("ZELK_FplReverse"), 1);
    EXPECT_EQ(Line(3), " 1 CCC              ");
    EXPECT_EQ(Line(5), " 2 BBB              ");
    EXPECT_EQ(Line(7), " 3 AAA             LOAD->");
}

TEST_F(FplMenuTest, LoadListsTwelveRoutesAPageInTwoColumns)
{
    StoreFourteenRoutes();
    OpenLoad();
    EXPECT_EQ(fake::CallCount("ZELK_FplHDFindRte"), 1);
    // Numbers run down the left column and continue in the right one, so the first row holds 1 and
    // 7. The title is not padded to 25 characters.
    ExpectScreen({"       LOAD  1/2", "LOAD ROUTE            #--", Blank, " 1 ALPHA     7 LONGNAME",
                  " 2 BRAVO     8 HOTEL   ", " 3 CHARLIE   9 INDIA   ", " 4 DELTA    10 JULIET  ",
                  " 5 ECHO     11 KILO    ", " 6 FOXTROT  12 LIMA    ", Blank, Return});
    ExpectNumberField();

    Press(KEY_NEXT);
    const std::string none(23, ' ');
    // Numbering restarts on each page: MIKE is the thirteenth stored route but is shown as 1. A
    // row is two columns of 11 characters and a blank between them, 23 in all, and stays that wide
    // when empty.
    ExpectScreen({"       LOAD  2/2", "LOAD ROUTE            #--", Blank,
                  " 1 MIKE    " + std::string(12, ' '), " 2 NOVEMBER" + std::string(12, ' '), none, none,
                  none, none, Blank, Return});
    ExpectNumberField();

    // Paging wraps: NEXT on the last page shows the first, and PREV on the first shows the last.
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "       LOAD  1/2");
    EXPECT_EQ(Line(4), " 1 ALPHA     7 LONGNAME");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "       LOAD  2/2");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "       LOAD  1/2");
    EXPECT_EQ(fake::CallCount("ZELK_FplHDFindRte"), 1);  // fetched once per entry
}

TEST_F(FplMenuTest, ANumberLoadsTheRouteShownUnderIt)
{
    struct Case {
        int nexts;
        const char *typed;
        const char *name;
    } cases[] = {
        {0, "7", "LONGNAME"},  // the top of the right column, without its blanks
        {0, "1", "ALPHA"},    {0, "12", "LIMA"},   {0, "07", "LONGNAME"},
        {1, "2", "NOVEMBER"}, {2, "6", "FOXTROT"},
    };
    StoreFourteenRoutes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenLoad();
        for (int i = 0; i < c.nexts; i++) Press(KEY_NEXT);
        Type(c.typed);
        Press(KEY_ENTER);
        EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
        EXPECT_FALSE(EntryField.open);
        ASSERT_NE(Loaded(), nullptr);
        // Neighbouring cases expect different names, so a call left from the case before cannot
        // satisfy this check.
        EXPECT_STREQ(Loaded(), c.name);
    }
}

TEST_F(FplMenuTest, NumbersOffThePageOrTheListAreIgnored)
{
    struct Case {
        int nexts;
        const char *typed;
        const char *shown;
    } cases[] = {
        {0, "", "--"},                                                     // ENTER alone
        {0, "0", "0 "}, {0, "13", "13"}, {0, "-1", "-1"}, {1, "3", "3 "},  // page 2 holds two routes
    };
    StoreFourteenRoutes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        OpenLoad();
        for (int i = 0; i < c.nexts; i++) Press(KEY_NEXT);
        Type(c.typed);
        Press(KEY_ENTER);
        EXPECT_EQ(Page.CurrentPage, PAGE_LOAD);
        // A refused number stays in the open field, padded to two characters, so the pilot can
        // type over it.
        EXPECT_EQ(Line(2), std::string("LOAD ROUTE            #") + c.shown);
        ExpectNumberField();
        EXPECT_EQ(Loaded(), nullptr);
        Press(KEY_R5);
        EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    }
}

TEST_F(FplMenuTest, DigitsTypedBeforeTurningThePageChooseOnThePageShown)
{
    StoreFourteenRoutes();
    OpenLoad();
    // The number is resolved at ENTER against the page then shown: 1 on page 2 is route 13, MIKE,
    // not ALPHA.
    Type("1");
    Press(KEY_NEXT);
    EXPECT_EQ(Line(2), "LOAD ROUTE            #1 ");
    ExpectNumberField();
    Press(KEY_ENTER);
    ASSERT_NE(Loaded(), nullptr);
    EXPECT_STREQ(Loaded(), "MIKE");
}

TEST_F(FplMenuTest, WithoutStoredRoutesThereIsOnlyAnEmptyFirstPage)
{
    OpenLoad();
    const std::string none(23, ' ');
    // No routes still draws the six empty rows and the number field; the page count is 0 and
    // paging stays on page 1.
    ExpectScreen({"       LOAD  1/0", "LOAD ROUTE            #--", Blank, none, none, none, none, none, none,
                  Blank, Return});
    for (int key : {KEY_PREV, KEY_NEXT}) {
        Press(key);
        EXPECT_EQ(Line(1), "       LOAD  1/0");
    }
    Type("1");
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_LOAD);
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(FplMenuTest, ABlankStoredNameLoadsNothing)
{
    // The second name keeps the list from being empty, so number 1 is a listed row whose name is
    // nothing but blanks.
    fake::SetNames("ROUTES", {"   ", "GOOD"});
    OpenLoad();
    Type("1");
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_LOAD);
    EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(FplMenuTest, SaveProposesTheCurrentRouteName)
{
    OpenSave("MYROUTE");
    ExpectScreen({"      FPL SAVE 1/1       ", Blank, "ROUTE NAME MYROUTE", Blank, Blank, Blank, Blank, Blank,
                  Blank, Blank, Return});
    EXPECT_TRUE(EntryField.open);
    EXPECT_EQ(EntryField.line, 3);
    EXPECT_EQ(EntryField.length, 8);
    // The label "ROUTE NAME " is 11 characters, so the 8-character field covers columns 11 to 18.
    EXPECT_EQ(Highlight(3), std::make_pair(11, 18));

    Type("AB");
    // The field's 8 columns are typed over; the line keeps its 25 characters, so the centred
    // line does not move while the pilot types.
    EXPECT_EQ(Line(3), "ROUTE NAME AB            ");
    OpenSave("");  // a line of 11 characters until the first key
    EXPECT_EQ(Line(3), "ROUTE NAME ");
    Type("A");
    EXPECT_EQ(Line(3), "ROUTE NAME A             ");
}

TEST_F(FplMenuTest, SaveTakesTheNameUpToItsFirstBlank)
{
    struct Case {
        const char *current;
        const char *typed;
        const char *saved;
    } cases[] = {
        {"OLD", "AB", "AB"},
        {"MYROUTE", "", "MYROUTE"},      // ENTER alone keeps the current name
        {"LONGROUTE1", "", "LONGROUT"},  // the field holds 8 characters
        {"MY RTE", "", "MY"},
        {"OLD", "ABCDEFGHIJ", "ABCDEFGJ"},  // a full field overwrites its last character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current);
        // Cleared for each case so that LastCall can find just the save made by this one.
        fake::ClearCalls();
        OpenSave(c.current);
        Type(c.typed);
        Press(KEY_ENTER);
        EXPECT_EQ(Page.CurrentPage, PAGE_FPL_MENU);
        const fake::Call *call = fake::LastCall("ZELK_FplHDSave");
        ASSERT_NE(call, nullptr);
        EXPECT_STREQ(call->text[0], c.saved);
    }
}

TEST_F(FplMenuTest, SaveReadsOnlyTheFieldsEightCharacters)
{
    // Opening the field writes 8 characters and may leave Z in the rest. The name fills the field
    // without a blank, so stopping at the first blank alone would run on into the Z characters.
    memcpy(EntryBuffer, "ZZZZZZZZZZZZZZZ", 15);  // the tail of a longer field opened before
    OpenSave("ABCDEFGH");
    Press(KEY_ENTER);
    const fake::Call *call = fake::LastCall("ZELK_FplHDSave");
    ASSERT_NE(call, nullptr);
    EXPECT_STREQ(call->text[0], "ABCDEFGH");
}

TEST_F(FplMenuTest, AnEmptyNameSavesNothing)
{
    // KEY_NONE marks the case where no key is pressed before ENTER.
    for (int key : {(int)KEY_NONE, (int)KEY_BACK}) {  // no current name; a blanked field
        SCOPED_TRACE(key);
        OpenSave(key == KEY_NONE ? "" : "OLD");
        if (key != KEY_NONE) Press(key);
        Press(KEY_ENTER);
        EXPECT_EQ(Page.CurrentPage, PAGE_FPL_SAVE);
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(fake::CallCount("ZELK_FplHDSave"), 0);
    }
    // Leaving with R5 returns to the plan and must not save either.
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(fake::CallCount("ZELK_FplHDSave"), 0);
}

}  // namespace
