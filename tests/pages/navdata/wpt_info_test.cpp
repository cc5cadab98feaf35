// The waypoint information page (PAGE_WPT_INFO) and the runway and airport information page
// (PAGE_RWY_INFO), through the real dispatcher and the fake library.
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "panelsim/host/panel_host.h"
#include "tests/support/gauge_fixture.h"

namespace {

// Screen rows are 25 characters wide, so a row with nothing on it compares equal to 25 spaces, not
// to an empty string.
const std::string Blank(25, ' ');
// The first and last highlighted column that Highlight() reports for a row without a highlight.
const std::pair<int, int> None{-1, -1};
// Derived from 47.5 and -122.25 in Wpt(): the fraction becomes minutes (0.5 * 60 = 30.0, 0.25 * 60
// = 15.0), the sign becomes the letter, and longitude degrees take three places where latitude
// takes two plus a space.
const std::string Lat = "LAT  N 47 30.0", Lon = "LON  W122 15.0";  // every record's position

// One simulator event as an id and value pair. The equality operator lets EXPECT_EQ compare whole
// vectors, so a missing, extra or reordered event fails a test.
struct Sent {
    uint32_t id;
    uint32_t value;
    bool operator==(const Sent &other) const { return id == other.id && value == other.value; }
};

// Copies the host's event log in the order sent. The log runs from the last ClearEvents(), which
// ShowFound() and ShowRow() call after entering the page, so a test sees just what its own key
// presses sent.
std::vector<Sent> Events()
{
    std::vector<Sent> sent;
    for (int i = 0; i < panelhost::EventCount(); i++)
        sent.push_back({panelhost::EventAt(i).id, panelhost::EventAt(i).value});
    return sent;
}

// Builds an information record for the fake library. Fields not set here stay zero from the empty
// initializer. strcpy checks no length, so a text must fit its field together with its NUL.
// LatPrefix and LonPrefix are filled because the pages print the prefix from the record, not from
// a constant of their own.
WptInfos Infos(const char *description, const char *state, const char *elevation, const char *frequency)
{
    WptInfos infos{};
    strcpy(infos.Description, description);
    strcpy(infos.LatPrefix, "LAT");
    strcpy(infos.LonPrefix, "LON");
    strcpy(infos.State, state);
    strcpy(infos.Elevation, elevation);
    strcpy(infos.Frequency, frequency);
    return infos;
}

// A positive magVar is shown as west and a negative one as east, with the fraction cut off and not
// rounded: 13.9 gives "W 13", -15.2 gives "E 15".
WptRecord Wpt(const char *ident, int type, double magVar)
{
    WptRecord wpt = fake::Wpt(ident, type, 47.5, -122.25);  // "N 47 30.0", "W122 15.0"
    wpt.MagVar = magVar;
    return wpt;
}

RwyRecord Runway(const char *designator, int heading, int length, const char *surface, const char *ilsFreq,
                 const char *ilsIdent)
{
    RwyRecord runway{};
    strcpy(runway.Designator, designator);
    runway.RwyHeading = heading;
    runway.Length = length;
    // Bounded by the field, unlike the strcpy calls around it: a surface text that fills the field
    // is stored without a terminating NUL.
    strncpy(runway.Surface, surface, sizeof runway.Surface);
    strcpy(runway.IlsFreq, ilsFreq);
    strcpy(runway.IlsIdent, ilsIdent);
    return runway;
}

// Three matches of ABCDE (an airport, a VOR, an NDB), an intersection, and an airport
// without an ATIS frequency.
class InfoTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        // Information is looked up by identifier and type together, which lets the three ABCDE
        // records carry different texts. The types are 0 airport, 1 NDB, 2 VOR and 3 intersection.
        fake::SetInfos("ABCDE", 0, Infos("ABCDE INTERNATIONAL", "WA", "433FT", "118.30"));
        fake::SetInfos("ABCDE", 2, Infos("ABCDE VORTAC", "WA", "350FT", "116.80"));
        fake::SetInfos("ABCDE", 1, Infos("ABCDE LOCATOR", "WA", "", "350"));
        fake::SetInfos("FIXIT", 3, Infos("FIXIT", "", "", ""));
        fake::SetInfos("NOATS", 0, Infos("NO ATIS FIELD", "OR", "12FT", ""));
        Install();
    }
    // A page finds records and shows them on PAGE_WPT_INFO, as the searching pages do.
    void ShowFound(const std::vector<WptRecord> &found, int caller = PAGE_NAV)
    {
        // The caller must be entered first, because the information page goes back to the page
        // that was current before it. The found list has to be in place before PAGE_WPT_INFO is
        // entered, since that entry draws the first match.
        EnterPage(caller);
        fake::SetFound(found.data(), (int)found.size());
        EnterPage(PAGE_WPT_INFO);
        panelhost::ClearEvents();
    }
    void ExpectInfoHighlights() const
    {
        for (int line = 1; line <= 11; line++) {
            std::pair<int, int> expected = line == 7    ? std::make_pair(19, 24)
                                           : line == 11 ? std::make_pair(0, 24)
                                                        : None;
            EXPECT_EQ(Highlight(line), expected) << "line " << line;
        }
    }
    // In list order airport, VOR, NDB, so sub-pages 1/3 to 3/3 show types 0, 2 and 1. The value
    // -0.4 checks that the letter comes from the sign before the fraction is dropped: "E 0", not
    // "W 0".
    const std::vector<WptRecord> Abcde{Wpt("ABCDE", 0, 13.9), Wpt("ABCDE", 2, -0.4), Wpt("ABCDE", 1, 5)};
};

TEST_F(InfoTest, StepsThroughTheMatchesShowingEachTypesLines)
{
    ShowFound(Abcde);
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    ExpectScreen({"    WPT ABCDE  1/3      ", "ABCDE INTERNATIONAL", Lat, Lon, Blank, "STATE     WA",
                  "ATIS     118.30    TUNE->", "ELEV      433FT", "DECL       W 13", Blank,
                  "<-ACCEPT         RETURN->"});
    ExpectInfoHighlights();
    Press(KEY_NEXT);
    ExpectScreen({"    WPT ABCDE  2/3      ", "ABCDE VORTAC", Lat, Lon, Blank, "VOR",
                  "FREQ     116.80    TUNE->", "ELEV     350FT", "DECL     E 0", Blank,
                  "<-ACCEPT         RETURN->"});
    ExpectInfoHighlights();
    Press(KEY_NEXT);
    // An NDB has neither an elevation nor a declination line, although this record has a magVar of
    // 5.
    ExpectScreen({"    WPT ABCDE  3/3      ", "ABCDE LOCATOR", Lat, Lon, Blank, Blank,
                  "FREQ     350    TUNE->", Blank, Blank, Blank, "<-ACCEPT         RETURN->"});
    Press(KEY_NEXT);  // the last match: nothing further
    EXPECT_EQ(Line(1), "    WPT ABCDE  3/3      ");
    EXPECT_EQ(nav().CurFoundWpt->ListIndex, 3);
    // Two presses lead from 3/3 back to 1/3; the third must change nothing. This page stops at
    // both ends, while the runway page wraps.
    Press({KEY_PREV, KEY_PREV, KEY_PREV});  // the first match: PREV stops there
    EXPECT_EQ(Line(1), "    WPT ABCDE  1/3      ");
    EXPECT_EQ(nav().CurFoundWpt.get(), nav().FoundWpts.get());
    EXPECT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    EXPECT_EQ(panelhost::EventCount(), 0);
}

TEST_F(InfoTest, OtherTypesAndAnEmptyAtisShowNoFrequencyLine)
{
    ShowFound({Wpt("FIXIT", 3, 20)});
    // The intersection has a magVar of 20, yet no DECL line appears.
    ExpectScreen({"    WPT FIXIT  1/1      ", "FIXIT", Lat, Lon, Blank, Blank, Blank, Blank, Blank, Blank,
                  "<-ACCEPT         RETURN->"});
    ExpectInfoHighlights();
    ShowFound({Wpt("NOATS", 0, 0)});
    ExpectScreen({"    WPT NOATS  1/1      ", "NO ATIS FIELD", Lat, Lon, Blank, "STATE     OR", Blank,
                  "ELEV      12FT", "DECL       W 0", Blank, "<-ACCEPT         RETURN->"});
}

// COM and NAV values hold the four digits after the leading 1, one per hex digit: 118.30 becomes
// 0x1830 and 116.80 becomes 0x1680. The ADF value holds the whole number, so 350 becomes 0x0350.
// An empty frequency or an intersection sends no event.
TEST_F(InfoTest, TuneTunesTheRadioOfTheTypeShown)
{
    struct Case {
        std::vector<WptRecord> found;
        std::vector<Sent> sent;
    } cases[] = {
        {{Wpt("ABCDE", 0, 0)}, {{65707, 0x1830}}},  // the ATIS frequency, COM
        {{Wpt("ABCDE", 2, 0)}, {{65708, 0x1680}}},  // NAV1
        {{Wpt("ABCDE", 1, 0)}, {{65714, 0x0350}}},  // ADF
        {{Wpt("NOATS", 0, 0)}, {}},
        {{Wpt("FIXIT", 3, 0)}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.found[0].Type);
        ShowFound(c.found);
        Press(KEY_R3);
        EXPECT_EQ(Events(), c.sent);
        EXPECT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    }
}

TEST_F(InfoTest, AcceptAndReturnGoBackToTheAskingPageWithTheHandOverFlag)
{
    struct Case {
        int key;
        int accepted;
    } cases[] = {{KEY_L5, 1}, {KEY_ENTER, 1}, {KEY_R5, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        ShowFound(Abcde, PAGE_TUNE);  // a page that leaves the flag to the test
        // Moves off the first match, so that the ListIndex of 2 checked below shows that leaving
        // does not reset the selection.
        Press(KEY_NEXT);
        Page.WptAccepted = 1 - c.accepted;  // whatever it held, leaving sets it
        Press(c.key);
        EXPECT_EQ(Page.CurrentPage, PAGE_TUNE);
        EXPECT_EQ(Page.WptAccepted, c.accepted);
        ASSERT_NE(nav().CurFoundWpt.get(), nullptr);
        EXPECT_EQ(nav().CurFoundWpt->ListIndex, 2);  // the record shown when leaving
        EnterPage(PAGE_NAV);
    }
}

// End to end with a page that searches: DEFINE WPT's reference identifier.
TEST_F(InfoTest, TheSearchingPageTakesTheAcceptedRecordAndKeepsItsOwnOnReturn)
{
    // Here the records go into the database and not straight into the found list, because DEFINE
    // WPT runs the search itself.
    for (const WptRecord &wpt : Abcde) fake::AddToDatabase(wpt);
    struct Case {
        int key;
        const char *refLine;
    } cases[] = {
        {KEY_L5, "ABCDE               NEWPT"},
        {KEY_R5, "-----               NEWPT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EnterPage(PAGE_NAV);
        strcpy(EntryBuffer, "NEWPT");  // the identifier typed on the flight-plan page
        EnterPage(PAGE_DEFINE_WPT);
        // L1 opens the reference field, and ENTER on the typed identifier starts the search. Three
        // matches lead to PAGE_WPT_INFO, with DEFINE WPT as the page to go back to.
        Press(KEY_L1);
        Type("ABCDE");
        Press(KEY_ENTER);
        ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
        EXPECT_EQ(Line(1), "    WPT ABCDE  1/3      ");
        Press(KEY_NEXT);
        Press(c.key);
        EXPECT_EQ(Page.CurrentPage, PAGE_DEFINE_WPT);
        EXPECT_EQ(Page.WptAccepted, 0);  // taken and cleared, or declined
        EXPECT_EQ(Line(3), c.refLine);
    }
}

TEST_F(InfoTest, AnEmptyResultShowsNothingAndCannotBeAccepted)
{
    // With no match the current record is null, so drawing and the NEXT, PREV and TUNE keys all
    // have to work without one.
    ShowFound({});
    ASSERT_EQ(nav().CurFoundWpt.get(), nullptr);
    ExpectScreen(
        {Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, "<-ACCEPT         RETURN->"});
    Press({KEY_NEXT, KEY_PREV, KEY_R3});
    EXPECT_EQ(panelhost::EventCount(), 0);
    // Starts from 1 so that the 0 expected below proves that ACCEPT without a record clears the
    // flag and does not just leave it.
    Page.WptAccepted = 1;
    Press(KEY_L5);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    EXPECT_EQ(Page.WptAccepted, 0);
}

TEST_F(InfoTest, LibraryTextsAreReadOnlyWithinTheirFields)
{
    // No NUL anywhere in the information record or the identifier.
    WptInfos full;
    // Fills whole fields with X, so a read that relies on a terminator would run on into the next
    // field and show too many characters.
    memset(&full, 'X', sizeof full);
    memcpy(full.Frequency, "118.30X", 7);
    fake::SetInfos("FULLX", 0, full);
    WptRecord wpt = Wpt("FULLX", 0, 0);
    ShowFound({wpt});
    EXPECT_EQ(Line(2), std::string(25, 'X'));
    EXPECT_EQ(Line(3), "XXXX  N 47 30.0");
    EXPECT_EQ(Line(6), "STATE     XXXXX");
    EXPECT_EQ(Line(7), "ATIS     118.30X    TUNE-");
    EXPECT_EQ(Line(8), "ELEV      XXXXXXX");
    Press(KEY_R3);
    // The X after the digits does not disturb the conversion: the value is the same as for a plain
    // 118.30.
    EXPECT_EQ(Events(), (std::vector<Sent>{{65707, 0x1830}}));
}

// PAGE_RWY_INFO on flight-plan row Page.SelectedPlanRow: KSEA with three runways, then a VOR.
class RwyInfoTest : public InfoTest {
  protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        fake::SetInfos("KSEA", 0, Infos("SEATTLE TACOMA INTL", "WA", "433FT", "118.00"));
        // The second runway has no ILS, and the heading of 7 on the third checks the padding to
        // three digits, "(007)".
        const RwyRecord runways[] = {
            Runway("16L", 163, 11901, "A", "110.30", "ISNQ"),
            Runway("34R", 343, 11901, "A", "", ""),
            Runway("16C", 7, 9426, "C", "111.70", "IBEJ"),
        };
        fake::SetRunways("KSEA", runways, 3);
        // Plan rows count from 1: row 1 is the airport and row 2 the VOR.
        const WptRecord plan[] = {Wpt("KSEA", 0, -15.2), Wpt("ABCDE", 2, 3)};
        fake::SetPlan(plan, 2);
    }
    // PAGE_FPL_MENU is entered first so that it becomes the page to go back to. The row must be
    // set before PAGE_RWY_INFO is entered, which reads it to choose the waypoint.
    void ShowRow(int row)
    {
        EnterPage(PAGE_FPL_MENU);
        Page.SelectedPlanRow = row;
        EnterPage(PAGE_RWY_INFO);
        panelhost::ClearEvents();
    }
    void ExpectCommonLines(const char *title) const
    {
        EXPECT_EQ(Line(1), title);
        EXPECT_EQ(Line(2), "SEATTLE TACOMA INTL");
        EXPECT_EQ(Line(3), Lat);
        EXPECT_EQ(Line(4), Lon);
        EXPECT_EQ(Line(5), Blank);
        EXPECT_EQ(Line(10), Blank);
        EXPECT_EQ(Line(11), "                 RETURN->");
        ExpectInfoHighlights();
    }
};

// Three runways give four sub-pages: the first describes the airport, and sub-page n after it
// shows runway n - 1. The steps go forward past 4/4 to 1/4, then back across the same edge.
TEST_F(RwyInfoTest, AnAirportHasASubPagePerRunwayWrappingBothWays)
{
    ShowRow(1);
    ASSERT_EQ(Page.CurrentPage, PAGE_RWY_INFO);
    ExpectCommonLines("    WPT KSEA  1/4      ");
    EXPECT_EQ(Line(6), "STATE     WA");
    EXPECT_EQ(Line(7), "ATIS     118.00    TUNE->");
    EXPECT_EQ(Line(8), "ELEV      433FT");
    EXPECT_EQ(Line(9), "DECL       E 15");
    struct Step {
        int key;
        const char *title;
        const char *lines[4];  // 6 to 9; "" = 25 blanks
    } steps[] = {
        {KEY_NEXT,
         "    WPT KSEA  2/4      ",
         {"RWY 16L - (163)", "ISNQ  110.30    TUNE->", "LENGTH   11901", "SURFACE  A"}},
        {KEY_NEXT, "    WPT KSEA  3/4      ", {"RWY 34R - (343)", "", "LENGTH   11901", "SURFACE  A"}},
        {KEY_NEXT,
         "    WPT KSEA  4/4      ",
         {"RWY 16C - (007)", "IBEJ  111.70    TUNE->", "LENGTH   9426", "SURFACE  C"}},
        {KEY_NEXT,
         "    WPT KSEA  1/4      ",
         {"STATE     WA", "ATIS     118.00    TUNE->", "ELEV      433FT", "DECL       E 15"}},
        {KEY_PREV,
         "    WPT KSEA  4/4      ",
         {"RWY 16C - (007)", "IBEJ  111.70    TUNE->", "LENGTH   9426", "SURFACE  C"}},
        {KEY_PREV, "    WPT KSEA  3/4      ", {"RWY 34R - (343)", "", "LENGTH   11901", "SURFACE  A"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.title);
        Press(s.key);
        ExpectCommonLines(s.title);
        for (int i = 0; i < 4; i++) EXPECT_EQ(Line(6 + i), s.lines[i][0] != '\0' ? s.lines[i] : Blank);
    }
}

TEST_F(RwyInfoTest, TuneTakesTheAtisOnTheFirstSubPageAndTheRunwaysIlsAfter)
{
    struct Case {
        int nexts;
        std::vector<Sent> sent;
    } cases[] = {
        {0, {{65707, 0x1800}}},
        {1, {{65708, 0x1030}}},
        {2, {}},  // no ILS on that runway
        {3, {{65708, 0x1170}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nexts);
        // Entering the page again starts on the first sub-page, so nexts counts from there in each
        // case.
        ShowRow(1);
        for (int i = 0; i < c.nexts; i++) Press(KEY_NEXT);
        Press(KEY_R3);
        EXPECT_EQ(Events(), c.sent);
    }
    ShowRow(2);  // the VOR: NAV1
    Press(KEY_R3);
    EXPECT_EQ(Events(), (std::vector<Sent>{{65708, 0x1680}}));
}

TEST_F(RwyInfoTest, AVorHasOneSubPageWithItsOwnLines)
{
    ShowRow(2);
    ExpectScreen({"    WPT ABCDE  1/1      ", "ABCDE VORTAC", Lat, Lon, Blank, "VOR",
                  "FREQ     116.80    TUNE->", "ELEV     350FT", "DECL     W 3", Blank,
                  "                 RETURN->"});
    // With a single sub-page, wrapping in either direction lands on the same one.
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "    WPT ABCDE  1/1      ");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "    WPT ABCDE  1/1      ");
}

TEST_F(RwyInfoTest, EnterAndReturnGoBackLeavingTheHandOverFlagAlone)
{
    for (int key : {KEY_ENTER, KEY_R5}) {
        // Both values are tried because a page that wrote a fixed value on leaving would still
        // pass with one of them.
        for (int accepted : {0, 1}) {
            ShowRow(1);
            Page.WptAccepted = accepted;
            Press(key);
            EXPECT_EQ(Page.CurrentPage, PAGE_FPL_MENU);
            EXPECT_EQ(Page.WptAccepted, accepted);
            EnterPage(PAGE_NAV);
        }
    }
}

TEST_F(RwyInfoTest, ARowOutsideThePlanShowsOnlyReturnAndAsksForNoRunways)
{
    // The plan has two rows, so these are just below it, just past it and negative.
    for (int row : {0, 3, -5}) {
        SCOPED_TRACE(row);
        // Clears the call log before the page is entered, so the count of runway searches below
        // belongs to this row alone.
        fake::ClearCalls();
        ShowRow(row);
        ExpectScreen({Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank,
                      "                 RETURN->"});
        EXPECT_EQ(fake::CallCount("ZELK_FindRwys"), 0);
        Press({KEY_NEXT, KEY_PREV, KEY_R3});
        EXPECT_EQ(Line(1), Blank);
        EXPECT_EQ(panelhost::EventCount(), 0);
    }
}

// A library that counts two runways more than its list holds.
ZELK_FindRwys_fn ListedRunways = nullptr;
// Lets the fake's own function build the list, then raises both the shared RwyCount and the return
// value by two, so the two sources of the count agree. For KSEA that is 5 with three records in
// the list.
int32_t OvercountedRunways(WptRecord *airport)
{
    int32_t count = ListedRunways(airport);
    fake::Data().RwyCount = count + 2;
    return count + 2;
}

TEST_F(RwyInfoTest, SubPagesBeyondTheRunwayListShowOnlyTheCommonLines)
{
    // The fake's own function has to be saved before the override, because OvercountedRunways
    // calls it through this pointer.
    ListedRunways = (ZELK_FindRwys_fn)fake::EntryPoint("ZELK_FindRwys");
    fake::OverrideEntryPoint("ZELK_FindRwys", (void *)OvercountedRunways);
    // The gauge is already installed by SetUp(), so it is shut down and installed again to take up
    // the replaced entry point.
    Kill();
    Install();
    ShowRow(1);
    // A count of 5 makes six sub-pages; two steps back from 1/6 wrap to 6/6 and then reach 5/6,
    // the first of the two with no runway behind them.
    Press({KEY_PREV, KEY_PREV});
    for (const char *title : {"    WPT KSEA  5/6      ", "    WPT KSEA  6/6      "}) {
        SCOPED_TRACE(title);
        ExpectCommonLines(title);
        for (int line = 6; line <= 9; line++) EXPECT_EQ(Line(line), Blank);
        Press(KEY_R3);
        EXPECT_EQ(panelhost::EventCount(), 0);
        // Goes from 5/6 to 6/6 and, on the second pass, wraps to the 1/6 checked after the loop.
        Press(KEY_NEXT);
    }
    EXPECT_EQ(Line(1), "    WPT KSEA  1/6      ");
}

}  // namespace
