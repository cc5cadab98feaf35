// DTO and NAV LEG through the real dispatcher and the fake library.
#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

const std::string Blank(25, ' ');

// Lists the plan in order, so a test can see both what was inserted and where.
std::vector<std::string> PlanIdents()
{
    std::vector<std::string> idents;
    for (int i = 0; i < fake::PlanCount(); i++) idents.push_back(fake::PlanAt(i)->Ident);
    return idents;
}

// A plan of 14: KSEA, WPT02 .. WPT13 (WPT06 with a long identifier), KPDX; WPT03 active.
class DirectToTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        SetPlanOf(14);
        fake::AddToDatabase(fake::Wpt("BTG", 2, 45.7, -122.6));
        // A waypoint named like a plan number, for the test that types 1 into the target field.
        fake::AddToDatabase(fake::Wpt("1", 3, 46, -122));
        Install();
    }
    void SetPlanOf(int count)
    {
        // The count must be from 3 to 14: the array holds 14 records, and the active waypoint
        // below is the third.
        WptRecord plan[14];
        for (int i = 0; i < count; i++) {
            char ident[16];
            snprintf(ident, sizeof ident, "WPT%02d", (i + 1) % 100);
            // The last waypoint is KPDX whatever the count, so a plan of 3 is KSEA, WPT02, KPDX,
            // with KPDX active.
            plan[i] = fake::Wpt(i == 0 ? "KSEA" : i == count - 1 ? "KPDX" : i == 5 ? "WPT06LONG" : ident);
        }
        fake::SetPlan(plan, count);
        // Must follow SetPlan, because it points at a record of the plan just set.
        nav().ToWpt = fake::PlanAt(2);
        // The fraction tells the stored bearing, 87.4, from the shown one, 087.
        nav().ToBearing = 87.4;
    }
    void OpenDto()
    {
        // DTO is opened by its key from NAV, the page that ACCEPT and RETURN are later expected to
        // lead back to.
        EnterPage(PAGE_NAV);
        Press(KEY_DTO);
        ASSERT_EQ(Page.CurrentPage, PAGE_DTO);
    }
    void Enter(const char *text)
    {
        Type(text);
        Press(KEY_ENTER);
    }
    void ExpectField(int line, int start, int end) const
    {
        // Columns count from 0 and both ends belong to the field: 20 to 24 is five characters
        // wide.
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, line);
        EXPECT_EQ(Highlight(line), std::make_pair(start, end));
    }
    // A database waypoint accepted on the information page, as that page hands it back.
    void AcceptSearchResult(const char *ident)
    {
        // The target field must be open and the identifier must be in the database, or the
        // information page never appears.
        Enter(ident);
        ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
        // The chosen record and the accepted mark must both be set before DTO is entered, since
        // DTO takes the new target on entry.
        nav().CurFoundWpt = nav().FoundWpts;
        Page.WptAccepted = 1;
        EnterPage(PAGE_DTO);
    }
};

TEST_F(DirectToTest, DtoStartsOnTheActiveWaypointAndItsBearing)
{
    OpenDto();
    // The long identifier of waypoint 6 is shown whole; its line is cut at 25.
    ExpectScreen({"      DTO  1/2           ", Blank, " 1 KSEA     DIRECT WPT03", " 2 WPT02                 ",
                  " 3>WPT03                 ", " 4 WPT04    DESIRED TRACK", " 5 WPT05              087",
                  " 6 WPT06LONG             ", " 7 WPT07                 ", " 8 WPT08                 ",
                  "<-ACCEPT         RETURN->"});
    ExpectField(3, 20, 24);  // the target field
    EXPECT_EQ(nav().DtoTrack, 87.4);

    fake::ClearCalls();
    Press(KEY_L5);  // WPT03 is in the plan: direct at once
    EXPECT_EQ(fake::CallCount("ZELK_DirectTo"), 1);
    EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    EXPECT_EQ(nav().ToWpt.get(), fake::PlanAt(2));
}

TEST_F(DirectToTest, TheTargetFieldTakesPlanNumbersAndSearchesTheRest)
{
    // A number counts within the sub-page shown, with eight waypoints to each: 4 on sub-page 2 is
    // 8 + 4 = 12, WPT12, and 6 is the fourteenth, KPDX. Text that names no such row is searched as
    // an identifier: 9 is beyond the eight rows, and 7 on sub-page 2 would be the fifteenth of 14.
    struct Case {
        int subPage;
        const char *typed;
        const char *target;  // the new DtoWpt, or null when the text is searched
        const char *line3;   // with the new target
    } cases[] = {
        {2, "4", "WPT12", " 1 WPT09     DIRECT WPT12"},
        {1, "2", "WPT02", " 1 KSEA     DIRECT WPT02"},
        {1, "8", "WPT08", " 1 KSEA     DIRECT WPT08"},
        {2, "6", "KPDX", " 1 WPT09     DIRECT KPDX"},
        {1, "6", "WPT06LONG", " 1 KSEA     DIRECT WPT06L"},  // cut at 25
        {1, "9", nullptr, nullptr},
        {1, "0", nullptr, nullptr},
        {2, "7", nullptr, nullptr},  // past the end of the plan
        {1, "ZZZ", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.subPage) + "/" + c.typed);
        OpenDto();
        if (c.subPage == 2) Press(KEY_NEXT);
        EXPECT_EQ(Line(1), c.subPage == 2 ? "      DTO  2/2           " : "      DTO  1/2           ");
        fake::ClearCalls();
        Enter(c.typed);
        if (c.target != nullptr) {
            EXPECT_STREQ(nav().DtoWpt.Ident, c.target);
            // A target taken from the plan closes the field without asking the database.
            EXPECT_FALSE(EntryField.open);
            EXPECT_EQ(Line(3), c.line3);
            EXPECT_EQ(fake::CallCount("ZELK_FindAllWpts"), 0);
        } else {
            // Nothing in the database either: the field stays open and the target stays.
            EXPECT_EQ(fake::CallCount("ZELK_FindAllWpts"), 1);
            // Each opening of DTO sets the target to the active waypoint again, so WPT03 is what a
            // failed search must leave.
            EXPECT_STREQ(nav().DtoWpt.Ident, "WPT03");
            EXPECT_EQ(Page.CurrentPage, PAGE_DTO);
            ExpectField(3, 20, 24);
        }
        EnterPage(PAGE_NAV);
    }
}

// Position 1 is never chosen by number: "1" is an identifier like any other.
TEST_F(DirectToTest, TypedOneIsSearchedAsAnIdentifier)
{
    OpenDto();
    Enter("1");
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    // The search text is padded with spaces to five characters.
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "1    ");
    EXPECT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
}

TEST_F(DirectToTest, TheTrackFieldTakesZeroTo360)
{
    struct Case {
        const char *typed;  // "" = ENTER on the shown track
        double track;
    } cases[] = {
        {"361", 87.4}, {"360", 360}, {"0", 0}, {"-1", 87.4}, {"ABC", 87.4}, {"12A", 12}, {"", 87}, {"-0", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        OpenDto();
        Press(KEY_R3);
        ExpectField(7, 22, 24);  // the track field
        EXPECT_EQ(Highlight(3), std::make_pair(-1, -1));
        Enter(c.typed);
        EXPECT_EQ(nav().DtoTrack, c.track);
        EXPECT_FALSE(EntryField.open);
        char shown[4];
        snprintf(shown, sizeof shown, "%03.0f", c.track);
        EXPECT_EQ(Line(7), std::string(" 5 WPT05              ") + shown);
        EnterPage(PAGE_NAV);
    }
}

TEST_F(DirectToTest, AWaypointOutsideThePlanIsInsertedOnNavLeg)
{
    // Sets a track and moves to sub-page 2 before the search, so that both can be seen to survive
    // the trip to the information page.
    OpenDto();
    Press(KEY_R3);
    Enter("200");
    Press(KEY_NEXT);
    Press(KEY_R1);
    AcceptSearchResult("BTG");
    // Back from the search: the target changed, the track and the sub-page did not.
    EXPECT_STREQ(nav().DtoWpt.Ident, "BTG");
    EXPECT_EQ(nav().DtoTrack, 200);
    EXPECT_EQ(Line(1), "      DTO  2/2           ");
    EXPECT_EQ(Line(3), " 1 WPT09     DIRECT BTG");
    EXPECT_FALSE(EntryField.open);

    // BTG is not in the plan, so ACCEPT cannot go direct yet: NAV LEG first has to ask which
    // waypoint it goes before.
    Press(KEY_L5);
    ASSERT_EQ(Page.CurrentPage, PAGE_NAV_LEG);
    // NAV LEG starts on its own first sub-page although DTO was on its second. It cuts plan
    // identifiers to five characters, so WPT06LONG shows as WPT06 here.
    ExpectScreen({"      NAV LEG  1/2", Blank, "FR (PPOS)         1 KSEA", "                  2 WPT02",
                  "TO BTG          3>WPT03", "                  4 WPT04", "NX ---            5 WPT05",
                  "                  6 WPT06", "                  7 WPT07", "                 8 WPT08",
                  "<-ACCEPT         RETURN->"});
    ExpectField(7, 3, 5);

    fake::ClearCalls();
    // The number names the waypoint that will follow the new one. Position 5 is plan index 4, so
    // BTG takes index 4 and WPT05 moves to 5.
    Enter("5");
    ASSERT_EQ(fake::CallCount("ZELK_FplNewWpt"), 1);
    EXPECT_EQ(fake::LastCall("ZELK_FplNewWpt")->number[0], 4);
    EXPECT_STREQ(fake::PlanAt(4)->Ident, "BTG");
    EXPECT_STREQ(fake::PlanAt(5)->Ident, "WPT05");
    EXPECT_EQ(fake::CallCount("ZELK_DirectTo"), 1);
    // The active waypoint is the inserted plan record itself, so the insertion has to come before
    // the direct-to.
    EXPECT_EQ(nav().ToWpt.get(), fake::PlanAt(4));
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
}

// NAV LEG names the target it will insert, NavData.DtoWpt: a later search that found nothing
// leaves no search result to show (NavData.CurFoundWpt null), and the target is unchanged.
TEST_F(DirectToTest, NavLegShowsTheTargetAfterASearchThatFoundNothing)
{
    OpenDto();
    AcceptSearchResult("BTG");
    // Accepting BTG closed the target field, so R1 opens it again for the second search.
    Press(KEY_R1);
    Enter("ZZZ");
    ASSERT_EQ(Page.CurrentPage, PAGE_DTO);
    ASSERT_EQ(nav().CurFoundWpt.get(), nullptr);
    EXPECT_TRUE(EntryField.open);  // nothing matched

    Press(KEY_L5);
    ASSERT_EQ(Page.CurrentPage, PAGE_NAV_LEG);
    EXPECT_EQ(Line(5), "TO BTG          3>WPT03");
    // The record inserted is also BTG, so the name shown and the waypoint used agree.
    Enter("5");
    EXPECT_STREQ(fake::PlanAt(4)->Ident, "BTG");
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
}

TEST_F(DirectToTest, NavLegIgnoresPositionsItCannotInsertBefore)
{
    // Replaces the plan of 14 before DTO is opened, so the target and the page counts come from
    // the short plan.
    SetPlanOf(3);
    OpenDto();
    AcceptSearchResult("BTG");
    Press(KEY_L5);
    ASSERT_EQ(Page.CurrentPage, PAGE_NAV_LEG);
    EXPECT_EQ(Line(1), "      NAV LEG  1/1");
    // With three waypoints, 4 is just past the end, so nothing can be appended here. 1 is refused
    // too, as nothing may go ahead of the first waypoint.
    for (const char *typed : {"5", "4", "1", "0", "9", ""}) {
        SCOPED_TRACE(typed);
        Press({KEY_BACK, KEY_BACK, KEY_BACK});  // the field keeps what was typed before
        Enter(typed);
        EXPECT_EQ(Page.CurrentPage, PAGE_NAV_LEG);
        ExpectField(7, 3, 5);
    }
    // The calls were not cleared in this test, so these counts cover everything since it began,
    // opening DTO and the search included.
    EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
    EXPECT_EQ(fake::CallCount("ZELK_DirectTo"), 0);

    Press({KEY_BACK, KEY_BACK, KEY_BACK});
    // Position 3 is KPDX, the last waypoint and the highest number this plan allows.
    Type("3");
    Press(KEY_L5);  // L5 accepts like ENTER: before KPDX
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KSEA", "WPT02", "BTG", "KPDX"}));
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
}

TEST_F(DirectToTest, ReturnLeavesThePlanAlone)
{
    OpenDto();
    AcceptSearchResult("BTG");
    Press(KEY_L5);
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "      NAV LEG  2/2");
    // Sub-page 2 starts with the ninth waypoint but numbers it 1.
    EXPECT_EQ(Line(3), "FR (PPOS)         1 WPT09");
    ExpectField(7, 3, 5);
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "      NAV LEG  1/2");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "      NAV LEG  2/2");
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);

    OpenDto();
    // PREV on the first sub-page goes round to the last, on DTO as on NAV LEG.
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "      DTO  2/2           ");
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    // Counts cannot be negative, so a sum of 0 means that neither call was made.
    EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt") + fake::CallCount("ZELK_DirectTo"), 0);
    EXPECT_EQ(fake::PlanCount(), 14);
}

TEST_F(DirectToTest, ListFindsATargetWhileTheFieldIsOpen)
{
    fake::AddToDatabase(fake::Wpt("KOLM", 0, 47, -122.9));
    OpenDto();
    Press(KEY_R3);
    Press(KEY_ENTER);  // the track field closes
    Press(KEY_LIST);
    EXPECT_EQ(Page.CurrentPage, PAGE_DTO);

    Press(KEY_R1);
    Press(KEY_LIST);
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    EXPECT_EQ(Page.ListReturnPage, PAGE_DTO);
    Press(KEY_L1);  // airports
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
    Enter("1");
    ASSERT_EQ(Page.CurrentPage, PAGE_DTO);
    EXPECT_STREQ(nav().DtoWpt.Ident, "KOLM");
    EXPECT_EQ(Line(3), " 1 KSEA     DIRECT KOLM");
    EXPECT_EQ(Page.WptAccepted, 0);
    EXPECT_FALSE(EntryField.open);
}

// ENTER reads the entry buffer for the field last opened, also once that field has closed.
TEST_F(DirectToTest, EnterWithNoFieldOpenReadsTheBufferForTheLastField)
{
    OpenDto();
    Enter("4");
    EXPECT_STREQ(nav().DtoWpt.Ident, "WPT04");
    ASSERT_FALSE(EntryField.open);
    Press(KEY_NEXT);
    Press(KEY_ENTER);  // position 4 of page 2
    EXPECT_STREQ(nav().DtoWpt.Ident, "WPT12");
    EXPECT_EQ(Line(3), " 1 WPT09     DIRECT WPT12");

    Press(KEY_R3);
    Enter("123");
    ASSERT_FALSE(EntryField.open);
    nav().DtoTrack = 5;
    Press(KEY_ENTER);
    EXPECT_EQ(nav().DtoTrack, 123);
    EXPECT_EQ(Line(7), " 5 WPT13              123");
    EXPECT_FALSE(EntryField.open);
}

// Until the pilot sets the track on this visit, choosing another target (by its number, by a
// search or from a list) makes the track the bearing from the aircraft to that target.
TEST_F(DirectToTest, TheTrackFollowsTheChosenTargetUntilThePilotSetsIt)
{
    fake::AddToDatabase(fake::Wpt("KOLM", 0, 47, -122.9));
    const WptRecord plan[] = {fake::Wpt("KSEA", 0, 47.45, -122.3), fake::Wpt("NORTH", 3, 48, -121.5),
                              fake::Wpt("KPDX", 0, 45.6, -122.6)};
    struct Case {
        const char *how;
        bool trackTypedFirst;
        const char *target, *track;  // the track shown on line 7
    } cases[] = {
        {"number", false, "NORTH", "018"}, {"search", false, "BTG", "198"}, {"list", false, "KOLM", "270"},
        {"number", true, "NORTH", "200"},  {"search", true, "BTG", "200"},  {"list", true, "KOLM", "200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.trackTypedFirst ? ", track typed" : ""));
        fake::SetPlan(plan, 3);
        nav().ToWpt = fake::PlanAt(2);
        nav().ToBearing = 155;
        nav().AcftLat = 47 * DegToRad;
        nav().AcftLon = 122 * DegToRad;  // west positive
        OpenDto();
        EXPECT_EQ(Line(7), std::string(22, ' ') + "155");  // no fifth plan waypoint
        if (c.trackTypedFirst) {
            Press(KEY_R3);
            Enter("200");
            Press(KEY_R1);
        }
        if (std::string(c.how) == "number") {
            Enter("2");
        } else if (std::string(c.how) == "search") {
            AcceptSearchResult("BTG");
        } else {
            Press(KEY_LIST);
            Press(KEY_L1);  // airports
            ASSERT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
            Enter("1");
        }
        ASSERT_EQ(Page.CurrentPage, PAGE_DTO);
        EXPECT_STREQ(nav().DtoWpt.Ident, c.target);
        EXPECT_EQ(Line(7), std::string(22, ' ') + c.track);
        EnterPage(PAGE_NAV);
    }
}

// Identifiers are not padded: the texts after them move with their length, and a line is cut
// at 25 characters.
TEST_F(DirectToTest, IdentifiersOfEveryLengthShowAsTheyAre)
{
    // DTO has 19 characters before the target, which leaves six of OLYMPIALONG. On NAV LEG ten
    // spaces follow the target, so the same name pushes the plan column right until just its 3
    // fits within 25.
    struct Case {
        const char *target;  // a waypoint outside the plan, handed back by a search
        const char *dtoLine3, *navLegLine5;
    } cases[] = {
        {"V9", " 1 KSEA     DIRECT V9", "TO V9          3>34"},
        {"SEA", " 1 KSEA     DIRECT SEA", "TO SEA          3>34"},
        {"KBFI", " 1 KSEA     DIRECT KBFI", "TO KBFI          3>34"},
        {"BTG12", " 1 KSEA     DIRECT BTG12", "TO BTG12          3>34"},
        {"OLYMPIALONG", " 1 KSEA     DIRECT OLYMPI", "TO OLYMPIALONG          3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        fake::SetPlan({"KSEA", "V23", "34", "ALPSE", "WAYPOINTLNG", "KPDX"});
        nav().ToWpt = fake::PlanAt(2);
        OpenDto();
        ExpectScreen({"      DTO  1/1           ", Blank, " 1 KSEA     DIRECT 34", " 2 V23                 ",
                      " 3>34                 ", " 4 ALPSE    DESIRED TRACK", " 5 WAYPOINTLNG           ",
                      " 6 KPDX                 ", Blank, Blank, "<-ACCEPT         RETURN->"});
        // The field stays at columns 20 to 24 although the shorter target 34 now stands at 19 and
        // 20.
        ExpectField(3, 20, 24);

        const WptRecord found = fake::Wpt(c.target);
        // Sets the search result directly, so these targets need not be in the database.
        fake::SetFound(&found, 1);  // as a search or a list hands it to the information page
        EnterPage(PAGE_WPT_INFO);
        nav().CurFoundWpt = nav().FoundWpts;
        Page.WptAccepted = 1;
        EnterPage(PAGE_DTO);
        EXPECT_EQ(Line(3), c.dtoLine3);
        Press(KEY_L5);
        ASSERT_EQ(Page.CurrentPage, PAGE_NAV_LEG);
        // The tenth line is 24 spaces and not Blank: the eighth plan row starts one column further
        // left than the others, and an empty one is that much shorter.
        ExpectScreen({"      NAV LEG  1/1", Blank, "FR (PPOS)         1 KSEA", "                  2 V23",
                      c.navLegLine5, "                  4 ALPSE", "NX ---            5 WAYPO",
                      "                  6 KPDX", Blank, std::string(24, ' '), "<-ACCEPT         RETURN->"});
        ExpectField(7, 3, 5);
        // Goes in before V23, at plan index 1, right behind the first waypoint.
        Enter("2");
        EXPECT_EQ(PlanIdents(),
                  (std::vector<std::string>{"KSEA", c.target, "V23", "34", "ALPSE", "WAYPOINTLNG", "KPDX"}));
        EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    }
}

TEST_F(DirectToTest, AnEmptyPlanGoesToNavLegAndInsertsNothing)
{
    fake::SetPlan(static_cast<const WptRecord *>(nullptr), 0);
    EnterPage(PAGE_DTO);
    // No waypoints means zero sub-pages, and the number shown stays 1 whichever paging key is
    // pressed.
    EXPECT_EQ(Line(1), "      DTO  1/0           ");
    EXPECT_EQ(Line(3), "             DIRECT ");
    Press(KEY_NEXT);
    Press(KEY_PREV);
    EXPECT_EQ(Page.SubPage, 1);
    // An empty plan cannot hold the target, so ACCEPT takes the route through NAV LEG.
    Press(KEY_L5);
    ASSERT_EQ(Page.CurrentPage, PAGE_NAV_LEG);
    // There is no second waypoint to insert before, so the entry is refused and the page stays.
    Enter("2");
    EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV_LEG);
}

}  // namespace
