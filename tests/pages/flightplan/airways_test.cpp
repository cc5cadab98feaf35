// AIRWAYS VIA and AIRWAYS TO through the real dispatcher and the fake library.
#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

// Drives the two airway pages by key presses and checks the screen lines, the entry field and the
// calls recorded by the fake library. A test sets a plan, opens VIA for a selected plan row, picks
// an airway by its number and then a TO waypoint by its number on that airway. FROM is the
// waypoint one row above the selected one, and the waypoints after FROM up to TO go into the plan
// directly behind FROM. The airway tables live in the fake library, so they have to be filled
// before the page that lists them is opened.
const std::string Blank(25, ' ');
const std::string NoCells(21, ' ');  // a row of two empty cells
const std::string Gap(12, ' ');      // the gap and an empty right-hand cell

// Copies the identifiers from the fake library in plan order, so a test compares what the library
// holds and not what a page shows.
std::vector<std::string> PlanIdents()
{
    std::vector<std::string> idents;
    for (int i = 0; i < fake::PlanCount(); i++) idents.push_back(fake::PlanAt(i)->Ident);
    return idents;
}

// Airway V23 runs W1..W6; J501 runs W1, W2 only; V9 skips W2.
class AirwaysTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        WptRecord v23[6];
        // J501 below reuses the first two of these records, so both airways begin with W1 and W2.
        for (int i = 0; i < 6; i++) v23[i] = fake::Wpt(("W" + std::to_string(i + 1)).c_str());
        fake::SetAirwayWpts("V23", v23, 6);
        fake::SetAirwayWpts("J501", v23, 2);
        const WptRecord v9[] = {fake::Wpt("W1"), fake::Wpt("W3"), fake::Wpt("W4")};
        fake::SetAirwayWpts("V9", v9, 3);
        // The order of the names gives the numbers typed on VIA: 1 is V23, 2 is J501, 3 is V9. W4
        // gets no entry here, and the test for a FROM without airways relies on that.
        for (const char *from : {"W1", "W2", "W5"}) {
            std::string key = std::string("AIRWAYS/") + from;
            fake::SetNames(key.c_str(), {"V23", "J501", "V9"});
        }
        Install();
    }
    // The FPL page with row `row` selected, then LIST and the airway option.
    void OpenAirways(std::initializer_list<const char *> plan, int row)
    {
        fake::SetPlan(plan);
        EnterPage(PAGE_NAV);
        EnterPage(PAGE_FPL);
        // Selecting a row and pressing LIST on FPL leaves these two values, so setting them by
        // hand replaces those key presses. With KSEA, W2, KPDX and row 3, FROM is W2 and an
        // insertion starts at plan index 2.
        Page.SelectedPlanRow = row;
        Page.ListReturnPage = PAGE_FPL;
        EnterPage(PAGE_LIST_MENU);
        Press(KEY_L3);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(Page.CurrentPage, PAGE_AIRWAYS_VIA);
    }
    void Choose(const char *number)
    {
        Type(number);
        Press(KEY_ENTER);
    }
    // The field keeps columns 16 and 17, counted from 0, whatever the length of FROM. With five
    // letters, as in FRM ALPSE, the two underscores of the text fall on exactly these columns on
    // both pages.
    void ExpectField() const
    {
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, 2);
        EXPECT_EQ(Highlight(2), std::make_pair(16, 17));
    }
};

TEST_F(AirwaysTest, ViaListsTheAirwaysThroughFrom)
{
    OpenAirways({"KSEA", "W2", "KPDX"}, 3);
    ExpectScreen({"      AIRWAYS  1/1      ", "FRM W2   VIA __", Blank, "  1 V23" + Gap, "  2 J501" + Gap,
                  "  3 V9" + Gap, NoCells, NoCells, NoCells, Blank, "                 RETURN->"});
    ExpectField();
    ASSERT_NE(fake::LastCall("ZELK_FindAirways"), nullptr);
    // Row 3 is selected, so the search has to run through row 2, not through KPDX.
    EXPECT_STREQ(fake::LastCall("ZELK_FindAirways")->wpt.Ident, "W2");

    Choose("1");
    ASSERT_EQ(Page.CurrentPage, PAGE_AIRWAYS_TO);
    EXPECT_STREQ(nav().SelName->Name, "V23");
    ExpectScreen({"      AIRWAYS  1/1      ", "FRM W2    TO __       ", "VIA V23", "  1 W1" + Gap,
                  "  2 W2" + Gap, "  3 W3" + Gap, "  4 W4" + Gap, "  5 W5" + Gap, "  6 W6" + Gap, Blank,
                  "                 RETURN->"});
    ExpectField();
}

// Names and identifiers are not padded: the texts after them move with their length.
TEST_F(AirwaysTest, NamesOfEveryLengthShowAsTheyAre)
{
    // Six rows fill the left column first, so the seventh name lands beside the first. A name on
    // VIA is cut to six characters: UL6070X shows as UL6070.
    fake::SetNames("AIRWAYS/KSEA", {"V23", "J501", "UL607", "UL6070X", "J5", "T257", "V2", "ABCDEFGHIJKLM"});
    const WptRecord ul607[] = {fake::Wpt("BTG"),         fake::Wpt("KSEA"), fake::Wpt("ALPSE"),
                               fake::Wpt("WAYPOINTLNG"), fake::Wpt("34"),   fake::Wpt("OLM"),
                               fake::Wpt("PDX12")};
    fake::SetAirwayWpts("UL607", ul607, 7);
    OpenAirways({"KBFI", "KSEA", "KPDX"}, 3);
    ExpectScreen({"      AIRWAYS  1/1      ", "FRM KSEA   VIA __", Blank, "  1 V23     7 V2",
                  "  2 J501     8 ABCDEF", "  3 UL607" + Gap, "  4 UL6070" + Gap, "  5 J5" + Gap,
                  "  6 T257" + Gap, Blank, "                 RETURN->"});
    ExpectField();

    Choose("3");
    ExpectScreen({"      AIRWAYS  1/1      ", "FRM KSEA    TO __       ", "VIA UL607", "  1 BTG     7 PDX12",
                  "  2 KSEA" + Gap, "  3 ALPSE" + Gap, "  4 WAYPOINTLNG          ", "  5 34" + Gap,
                  "  6 OLM" + Gap, Blank, "                 RETURN->"});
    ExpectField();
    // Number 5 on UL607 is the waypoint 34. FROM is number 2, so numbers 3, 4 and 5 are inserted
    // behind KSEA.
    Choose("5");
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KBFI", "KSEA", "ALPSE", "WAYPOINTLNG", "34", "KPDX"}));

    struct Case {
        const char *from;
        const char *viaLine, *toLine;  // line 2 of each page
    } cases[] = {
        {"SEA", "FRM SEA   VIA __", "FRM SEA    TO __       "},
        {"ALPSE", "FRM ALPSE   VIA __", "FRM ALPSE    TO __       "},
        {"WAYPOINTLNG", "FRM WAYPOINTLNG   VIA __", "FRM WAYPOINTLNG    TO __ "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        fake::SetNames((std::string("AIRWAYS/") + c.from).c_str(), {"V23"});
        OpenAirways({"KBFI", c.from, "KPDX"}, 3);
        EXPECT_EQ(Line(2), c.viaLine);
        ExpectField();
        Choose("1");
        EXPECT_EQ(Line(2), c.toLine);
        ExpectField();
    }
}

TEST_F(AirwaysTest, TheStretchIsInsertedInFlyingOrder)
{
    // Forward from W2 to W5 the plan index climbs 2, 3, 4 and the selected row moves from 3 to 6,
    // staying on KPDX. Backward from W5 to W2 the index stays 2: W2 goes in first, then W3 and W4
    // each push the earlier ones down, which leaves W4, W3, W2 and row 3.
    struct Case {
        const char *from;
        const char *airway;  // its number on VIA
        const char *to;      // the TO number on the airway
        std::vector<std::string> plan;
        int planRow;          // the FPL row afterwards
        std::vector<int> at;  // the plan index of each ZELK_FplNewWpt
    } cases[] = {
        {"W2", "1", "5", {"KSEA", "W2", "W3", "W4", "W5", "KPDX"}, 6, {2, 3, 4}},
        {"W5", "1", "2", {"KSEA", "W5", "W4", "W3", "W2", "KPDX"}, 3, {2, 2, 2}},
        {"W2", "1", "3", {"KSEA", "W2", "W3", "KPDX"}, 4, {2}},
        {"W2", "1", "1", {"KSEA", "W2", "W1", "KPDX"}, 3, {2}},
        {"W2", "1", "2", {"KSEA", "W2", "KPDX"}, 3, {}},  // TO is FROM: nothing to insert
        {"W2", "2", "1", {"KSEA", "W2", "W1", "KPDX"}, 3, {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        OpenAirways({"KSEA", c.from, "KPDX"}, 3);
        Choose(c.airway);
        // Cleared after the airway is chosen, so the indices collected below come from the TO
        // choice alone.
        fake::ClearCalls();
        Choose(c.to);
        EXPECT_EQ(PlanIdents(), c.plan);
        EXPECT_EQ(Page.SelectedPlanRow, c.planRow);
        EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
        std::vector<int> at;
        for (int i = 0; i < fake::CallCount(); i++) {
            const fake::Call &call = fake::CallAt(i);
            if (std::string(call.name) == "ZELK_FplNewWpt") at.push_back((int)call.number[0]);
        }
        EXPECT_EQ(at, c.at);
    }
}

TEST_F(AirwaysTest, ThirteenAirwaysMakeTwoListPages)
{
    // A list page holds twelve names, six rows in two columns, so the thirteenth opens page 2 and
    // is numbered from 1 again.
    fake::SetNames("AIRWAYS/W7",
                   {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "UL6070X", "V23"});
    OpenAirways({"KSEA", "W7", "KPDX"}, 3);
    EXPECT_EQ(Line(1), "      AIRWAYS  1/2      ");
    EXPECT_EQ(Line(4), "  1 A1     7 A7");
    EXPECT_EQ(Line(9), "  6 A6    12 UL6070");  // a cell holds at most 9 characters
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "      AIRWAYS  2/2      ");
    EXPECT_EQ(Line(4), "  1 V23" + Gap);
    EXPECT_EQ(Line(5), NoCells);
    ExpectField();
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "      AIRWAYS  1/2      ");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "      AIRWAYS  2/2      ");
    // Number 1 counts from the page shown: it picks V23, the thirteenth name, and not A1.
    Choose("1");
    EXPECT_EQ(Line(3), "VIA V23");
}

TEST_F(AirwaysTest, ReturnGoesBackOnePage)
{
    OpenAirways({"KSEA", "W2", "KPDX"}, 3);
    // The only list page wraps onto itself, so the choice of number 2 still means J501.
    Press(KEY_NEXT);
    Choose("2");
    ASSERT_EQ(Page.CurrentPage, PAGE_AIRWAYS_TO);
    fake::ClearCalls();
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_AIRWAYS_VIA);
    EXPECT_EQ(fake::CallCount("ZELK_FindAirways"), 1);  // the airways are fetched again
    EXPECT_EQ(Line(4), "  1 V23" + Gap);
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "W2", "KPDX"}));
}

TEST_F(AirwaysTest, NoAirwaysThroughFrom)
{
    OpenAirways({"KSEA", "W4", "KPDX"}, 3);
    ExpectScreen({"      AIRWAYS  1/1      ", "FRM W4         ", Blank, Blank, Blank,
                  "       NO AIRWAYS        ", Blank, Blank, Blank, Blank, "                 RETURN->"});
    EXPECT_FALSE(EntryField.open);
    // With no field open, a typed number with ENTER and a paging key leave the page as it is.
    Choose("1");
    Press(KEY_PREV);
    EXPECT_EQ(Page.CurrentPage, PAGE_AIRWAYS_VIA);
    EXPECT_EQ(Line(6), "       NO AIRWAYS        ");
}

TEST_F(AirwaysTest, ChoicesTheListsCannotHonourInsertNothing)
{
    // V23 has six waypoints, so 0, 7 and 13 name none of them. On V9 number 2 is W3, a valid TO,
    // but W2 is not there to start from.
    struct Case {
        const char *airway;
        const char *to;
        bool breakOrder;  // W5 claims to come first along the airway
    } cases[] = {
        {"1", "0", false}, {"1", "7", false}, {"1", "13", false},
        {"1", "", false},  {"3", "2", false},  // V9 does not hold FROM
        {"1", "5", true},                      // walking on from W5 never reaches W2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.airway) + "/" + c.to);
        OpenAirways({"KSEA", "W2", "KPDX"}, 3);
        Choose(c.airway);
        // The list is filled when the airway is chosen, so its order can be changed only now; four
        // steps from the head lead to W5.
        if (c.breakOrder) nav().FoundWpts->Next->Next->Next->Next->ListIndex = 0;
        fake::ClearCalls();
        Choose(c.to);
        EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
        EXPECT_EQ(Page.CurrentPage, PAGE_AIRWAYS_TO);
        ExpectField();
    }
}

TEST_F(AirwaysTest, AnAirwayWithoutWaypointsStaysOnItsOnlyPage)
{
    // EMPTY has a name but no waypoint table, so TO counts 0 pages while the page number stays 1,
    // and neither paging key may move it.
    fake::SetNames("AIRWAYS/W6", {"EMPTY"});
    OpenAirways({"KSEA", "W6", "KPDX"}, 3);
    Choose("1");
    EXPECT_EQ(Line(1), "      AIRWAYS  1/0      ");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "      AIRWAYS  1/0      ");
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "      AIRWAYS  1/0      ");
    Choose("1");
    EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
}

}  // namespace
