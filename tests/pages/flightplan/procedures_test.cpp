// DEPARTURE and ARRIVAL through the real dispatcher and the fake library.
#include <string.h>

#include <string>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

// Expected rows are compared for exact length as well as text. Rows built from names are not
// filled up to 25: " 1 HAROB6       KSEA" ends after 20 characters, so trailing spaces in an
// expectation matter.
const std::string Blank(25, ' ');
const std::string Cell(13, ' ');  // an empty list cell

// Value initialisation zeroes the whole record before the designator goes in, and snprintf cuts a
// name that would overrun the field while still ending it with a null.
RwyRecord Runway(const char *designator)
{
    RwyRecord runway{};
    snprintf(runway.Designator, sizeof runway.Designator, "%s", designator);
    return runway;
}

// A plan KSEA - SEA - KPDX; four runways at each airport, SIDs at KSEA, STARs at KPDX.
class ProcedureTest : public GaugeTest {
  protected:
    // The fake's data is in place before Install(). The leftover choices are written after it, so
    // the blanks a test later finds come from entering the page and not from the installation.
    void SetUp() override
    {
        GaugeTest::SetUp();
        fake::SetPlan({"KSEA", "SEA", "KPDX"});
        const RwyRecord sea[] = {Runway("16L"), Runway("16C"), Runway("16R"), Runway("34L")};
        fake::SetRunways("KSEA", sea, 4);
        const RwyRecord pdx[] = {Runway("10L"), Runway("10R"), Runway("28L"), Runway("28R")};
        fake::SetRunways("KPDX", pdx, 4);
        fake::SetNames("KSEA/SID", {"HAROB6", "BANGR9", "SUMMA2LONG12"});
        // With three transitions here, number 4 is the first one that misses;
        // NumbersThatChooseNothing relies on that.
        fake::SetNames("KSEA/SID/HAROB6", {"ALPSE", "BKE", "CHINS"});
        // Registered under the first ten characters of SUMMA2LONG12, since that is what DepSid
        // keeps. The transitions appear only if the page looks them up by the shortened name.
        fake::SetNames("KSEA/SID/SUMMA2LONG", {"TRANSITION"});
        fake::SetNames("KPDX/STAR", {"HHOOD4", "WHAMY4"});
        fake::SetNames("KPDX/STAR/WHAMY4", {"LTJ", "YKM"});
        Install();
        // What a previous visit left behind.
        strcpy(nav().DepRwy, "XYZ");
        strcpy(nav().DepSid, "OLDSID");
        strcpy(nav().DepTrans, "OLDTR");
        strcpy(nav().ArrRwy, "XYZ");
        strcpy(nav().ArrStar, "OLDSTAR");
        strcpy(nav().ArrTrans, "OLDTR");
    }
    // Needs a field that is already open, because it presses no mode key itself. Picking a SID or
    // STAR opens the transition field, so a second call can follow directly. With "" it amounts to
    // ENTER alone.
    void Choose(const char *number)
    {
        Type(number);
        Press(KEY_ENTER);
    }
    // Highlight() gives the first and last marked column, counted from 0 and both inclusive. For a
    // list number that is 23 and 24, the two dashes that end a 25-character row.
    void ExpectField(int line, int start, int end) const
    {
        EXPECT_TRUE(EntryField.open);
        EXPECT_EQ(EntryField.line, line);
        EXPECT_EQ(Highlight(line), std::make_pair(start, end));
    }
};

TEST_F(ProcedureTest, DepartureOpensOnTheRunwayListWithItsFieldReady)
{
    EnterPage(PAGE_DEPARTURE);
    ExpectScreen({"     DEPARTURE 1/1      ", "SEL RUNWAY         DEPART", " 1 16L              KSEA",
                  " 2 16C             RUNWAY", " 3 16R               # --", " 4 34L                SID",
                  Cell + "      .     ", Blank, Blank, Blank, "<-FPL            RETURN->"});
    ExpectField(5, 23, 24);
    EXPECT_EQ(Page.SubPage, 1);
    // Cleared choices are spaces at the width of their field, not empty strings: three for the
    // runway, six for the SID, five for the transition.
    EXPECT_STREQ(nav().DepRwy, "   ");
    EXPECT_STREQ(nav().DepSid, "      ");
    EXPECT_STREQ(nav().DepTrans, "     ");
    // ASSERT rather than EXPECT, so the test stops here instead of dereferencing a null pointer on
    // the next line.
    ASSERT_NE(fake::LastCall("ZELK_FindRwys"), nullptr);
    EXPECT_STREQ(fake::LastCall("ZELK_FindRwys")->wpt.Ident, "KSEA");
    // The arrival choices are not the departure page's.
    EXPECT_STREQ(nav().ArrStar, "OLDSTAR");
}

// SubPage carries the selection mode. A runway choice stays in mode 1 with the field closed,
// KEY_R3 switches to the SID list, a SID choice moves on to mode 3 for its transitions, and a
// transition choice returns to mode 1.
TEST_F(ProcedureTest, RunwaySidAndTransitionAreChosenInTurn)
{
    EnterPage(PAGE_DEPARTURE);
    Choose("2");
    // Two things share this row: 16R is the third list entry, and 16C is the runway just chosen,
    // standing where "# --" was.
    EXPECT_EQ(Line(5), " 3 16R                16C");
    EXPECT_STREQ(nav().DepRwy, "16C");
    // Compares addresses, so SelRwy must refer to the second node of the list itself and not to an
    // equal copy.
    EXPECT_EQ(nav().SelRwy.get(), nav().RwyList->Next.get());
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Page.SubPage, 1);

    Press(KEY_R3);
    // A cell holds at most 14 characters; line 5 is then cut at 25.
    ExpectScreen({"     DEPARTURE 1/1      ", "SEL SID            DEPART", " 1 HAROB6       KSEA",
                  " 2 BANGR9      RUNWAY", " 3 SUMMA2LONG1         16", Cell + "         SID",
                  Cell + "        # --", Blank, Blank, Blank, "<-FPL            RETURN->"});
    ExpectField(7, 23, 24);

    Choose("1");
    EXPECT_EQ(Page.SubPage, 3);
    EXPECT_STREQ(nav().DepSid, "HAROB6");
    // Choosing the SID is what triggers this lookup; no key is pressed in between. The procedure
    // kind and the stored SID name go to the library as separate texts.
    ASSERT_NE(fake::LastCall("ZELK_FindTrans"), nullptr);
    EXPECT_STREQ(fake::LastCall("ZELK_FindTrans")->text[0], "SID");
    EXPECT_STREQ(fake::LastCall("ZELK_FindTrans")->text[1], "HAROB6");
    ExpectScreen({"     DEPARTURE 1/1      ", "SEL TRANS          DEPART", " 1 ALPSE            KSEA",
                  " 2 BKE           RUNWAY", " 3 CHINS              16C", Cell + "         SID",
                  Cell + "        # --", Blank, Blank, Blank, "<-FPL            RETURN->"});
    ExpectField(7, 23, 24);

    Choose("3");
    EXPECT_STREQ(nav().DepTrans, "CHINS");
    EXPECT_STREQ(nav().SelName->Name, "CHINS");
    EXPECT_EQ(Page.SubPage, 1);
    EXPECT_FALSE(EntryField.open);
    ExpectScreen({"     DEPARTURE 1/1      ", "SEL RUNWAY         DEPART", " 1 16L              KSEA",
                  " 2 16C             RUNWAY", " 3 16R                16C", " 4 34L                SID",
                  Cell + "HAROB6.CHINS", Blank, Blank, Blank, "<-FPL            RETURN->"});
}

// There are four runways, so 5 and 9 lie past the end and 0 lies before the start. The SID list
// and the HAROB6 transitions have three entries, which makes 4 the first miss there. ENTER on the
// untouched dashes gives no number.
TEST_F(ProcedureTest, NumbersThatChooseNothing)
{
    struct Case {
        int modeKey;  // R2 runways, R3 SIDs (then SID 1 for its transitions)
        bool transitions;
        const char *typed;  // "" = ENTER on the untouched field
    } cases[] = {
        {KEY_R2, false, "9"}, {KEY_R2, false, "0"},  {KEY_R2, false, "5"}, {KEY_R2, false, ""},
        {KEY_R3, false, "4"}, {KEY_R3, false, "-1"}, {KEY_R3, true, "4"},  {KEY_R3, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.transitions ? "transition " : "") + c.typed);
        // Going through NAV makes each case a new visit, so a HAROB6 chosen in one case is blanked
        // before the next.
        EnterPage(PAGE_NAV);
        EnterPage(PAGE_DEPARTURE);
        Press(c.modeKey);
        if (c.transitions) {
            Choose("1");
            // Written after the SID choice, so the blanks expected below must come from the failed
            // transition entry itself.
            strcpy(nav().DepTrans, "PREV");  // a transition is cleared by any mode-3 entry
        }
        Choose(c.typed);
        EXPECT_EQ(Page.SubPage, 1);  // every miss ends on the runway list
        EXPECT_FALSE(EntryField.open);
        EXPECT_STREQ(nav().DepRwy, "   ");
        // A missed transition costs only the transition; the SID picked before it stays.
        EXPECT_STREQ(nav().DepSid, c.transitions ? "HAROB6" : "      ");
        EXPECT_STREQ(nav().DepTrans, "     ");
        EXPECT_EQ(Line(2), "SEL RUNWAY         DEPART");
    }
}

TEST_F(ProcedureTest, TwentyRunwaysShowOnlyTheFirstTwoListPages)
{
    RwyRecord many[20];
    for (int i = 0; i < 20; i++) {
        char designator[4];
        snprintf(designator, sizeof designator, "%02d", i + 1);
        many[i] = Runway(designator);
    }
    fake::SetRunways("KBIG", many, 20);
    // The departure airport is the first entry of the plan, so KBIG has to lead it for these
    // runways to be listed.
    fake::SetPlan({"KBIG", "SEA"});
    EnterPage(PAGE_DEPARTURE);
    EXPECT_EQ(Line(1), "     DEPARTURE 1/3      ");
    EXPECT_EQ(Line(3), " 1 01              KBIG");  // a two-character designator moves the ident left
    EXPECT_EQ(Line(5), " 3 03               # --");
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "     DEPARTURE 2/3      ");
    EXPECT_EQ(Line(3), " 1 09              KBIG");
    EXPECT_EQ(Line(10), " 8 16                   ");
    ExpectField(5, 23, 24);  // turning the list keeps the field
    Press(KEY_NEXT);
    EXPECT_EQ(Line(1), "     DEPARTURE 1/3      ");
    Press(KEY_PREV);
    EXPECT_EQ(Line(1), "     DEPARTURE 2/3      ");

    Choose("1");  // number 1 of page 2 is runway 9
    EXPECT_STREQ(nav().DepRwy, "09");
    EXPECT_EQ(Line(1), "     DEPARTURE 1/3      ");
    EXPECT_EQ(Line(5), " 3 03                09");
}

TEST_F(ProcedureTest, LongNamesAreCutToTheirFields)
{
    EnterPage(PAGE_DEPARTURE);
    Press(KEY_R3);
    Choose("3");  // SUMMA2LONG12
    EXPECT_STREQ(nav().DepSid, "SUMMA2LONG");
    EXPECT_EQ(Line(3), " 1 TRANSITION        KSEA");  // the cell cut at 14 characters
    Choose("1");
    EXPECT_STREQ(nav().DepTrans, "TRANS");
    EXPECT_EQ(Line(7), Cell + "SUMMA2.TRANS");  // six characters of the SID before the point
}

// Names are not padded: a short one moves the texts after it on its line to the left.
TEST_F(ProcedureTest, NamesOfEveryLengthShowAsTheyAre)
{
    // storedSid does double duty: it is the expected DepSid and also the key under which the fake
    // registers the transitions. A wrong cut would leave the transition list empty.
    struct Case {
        const char *airport;
        const char *runway, *sid, *trans;              // the only runway, SID and transition
        const char *storedSid;                         // DepSid after the choice (cut to 10)
        const char *runwayLine, *sidLine, *transLine;  // line 3 in modes 1, 2 and 3
        std::string line5, line7;                      // after all three choices
    } cases[] = {
        {"S43", "34", "V23", "KSEA", "V23", " 1 34              S43", " 1 V23       S43",
         " 1 KSEA            S43", Cell + "         34", Cell + "V23.KSEA"},
        {"KBFI", "16R", "HAROB", "CHINS", "HAROB", " 1 16R              KBFI", " 1 HAROB       KBFI",
         " 1 CHINS            KBFI", Cell + "         16R", Cell + "HAROB.CHINS"},
        {"KPAE", "RW16R", "SUMMA2LONG12", "TRANSITION", "SUMMA2LONG", " 1 RW16R             KPAE",
         " 1 SUMMA2LONG1       KPAE", " 1 TRANSITION        KPAE", Cell + "         RW1",
         Cell + "SUMMA2.TRANS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.airport);
        fake::SetPlan({c.airport, "SEA", "KPDX"});
        const RwyRecord runway = Runway(c.runway);
        fake::SetRunways(c.airport, &runway, 1);
        fake::SetNames((std::string(c.airport) + "/SID").c_str(), {c.sid});
        fake::SetNames((std::string(c.airport) + "/SID/" + c.storedSid).c_str(), {c.trans});
        EnterPage(PAGE_NAV);
        EnterPage(PAGE_DEPARTURE);
        EXPECT_EQ(Line(3), c.runwayLine);
        Choose("1");
        Press(KEY_R3);
        EXPECT_EQ(Line(3), c.sidLine);
        EXPECT_EQ(Line(5), c.line5);
        Choose("1");
        EXPECT_STREQ(nav().DepSid, c.storedSid);
        EXPECT_EQ(Line(3), c.transLine);
        Choose("1");
        ExpectScreen({"     DEPARTURE 1/1      ", "SEL RUNWAY         DEPART", c.runwayLine,
                      Cell + "      RUNWAY", c.line5, Cell + "         SID", c.line7, Blank, Blank, Blank,
                      "<-FPL            RETURN->"});
    }
}

// The arrival airport is the last plan entry, KPDX, where the departure page uses the first.
TEST_F(ProcedureTest, ArrivalTakesTheLastWaypointAndTheFafDistance)
{
    nav().FafDist = 7;
    EnterPage(PAGE_ARRIVAL);
    ExpectScreen({"       ARRIVAL 1/1      ", "SEL RUNWAY         ARRIVE", " 1 10L              KPDX",
                  " 2 10R             RUNWAY", " 3 28L               # --", " 4 28R               STAR",
                  Cell + "      .     ", Cell + "        APPR", Cell + "   FAF   7NM", Blank,
                  "<-FPL            RETURN->"});
    ExpectField(5, 23, 24);
    EXPECT_STREQ(nav().ArrStar, "      ");

    Press(KEY_R4);
    // Columns 20 to 22 hold the distance right-aligned before NM: 7 stands in column 22, 12 in
    // columns 21 and 22.
    ExpectField(9, 20, 22);
    EXPECT_EQ(Page.SubPage, 4);
    // Mode 4 edits the distance alone, so the runway list and its heading stay on the left
    // meanwhile.
    EXPECT_EQ(Line(2), "SEL RUNWAY         ARRIVE");
    Choose("12");
    EXPECT_EQ(nav().FafDist, 12);
    EXPECT_EQ(Page.SubPage, 1);
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Line(9), Cell + "   FAF  12NM");

    Press(KEY_R3);
    EXPECT_EQ(Line(2), "SEL STAR           ARRIVE");
    EXPECT_EQ(Line(4), " 2 WHAMY4      RUNWAY");
    Choose("2");
    ExpectScreen({"       ARRIVAL 1/1      ", "SEL TRANS          ARRIVE", " 1 LTJ            KPDX",
                  " 2 YKM           RUNWAY", Blank, Cell + "        STAR", Cell + "        # --",
                  Cell + "        APPR", Cell + "   FAF  12NM", Blank, "<-FPL            RETURN->"});
    Choose("2");
    EXPECT_EQ(Line(7), Cell + "WHAMY4.YKM");

    // A new visit starts the choices again but keeps the distance.
    EnterPage(PAGE_NAV);
    EnterPage(PAGE_ARRIVAL);
    EXPECT_EQ(Line(7), Cell + "      .     ");
    EXPECT_EQ(Line(9), Cell + "   FAF  12NM");
}

TEST_F(ProcedureTest, FplHandsTheDepartureToTheLibrary)
{
    EnterPage(PAGE_DEPARTURE);
    Choose("1");
    Press(KEY_R3);
    Choose("1");
    Choose("2");
    // Drops the calls recorded so far, so the counts below cover just the KEY_L5 press.
    fake::ClearCalls();
    Press(KEY_L5);
    ASSERT_EQ(fake::CallCount("ZELK_FplAddSid"), 1);
    EXPECT_STREQ(fake::LastCall("ZELK_FplAddSid")->wpt.Ident, "KSEA");
    EXPECT_EQ(fake::CallCount("ZELK_FplAddStar"), 0);
    // Handing the procedure over does not consume the choices; they are still readable afterwards.
    EXPECT_STREQ(nav().DepRwy, "16L");
    EXPECT_STREQ(nav().DepSid, "HAROB6");
    EXPECT_STREQ(nav().DepTrans, "BKE");
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);

    EnterPage(PAGE_DEPARTURE);
    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL_MENU);
}

// The STAR the fake library "adds" puts two waypoints after the destination.
void AddStarGrowingThePlan(WptRecord *)
{
    // Runs in place of the library call and swaps the plan while the page's key handler is still
    // at work.
    fake::SetPlan({"KSEA", "SEA", "KPDX", "LTJ", "KPDX2"});
}

TEST_F(ProcedureTest, FplAddsTheStarThenTheApproachToTheNewLastWaypoint)
{
    Kill();
    // SetUp has already installed the gauge, hence Kill() before this and Install() after it. The
    // cast hides the signature from the compiler, so the function must be kept in step with the
    // real entry point by hand.
    fake::OverrideEntryPoint("ZELK_FplAddStar", reinterpret_cast<void *>(&AddStarGrowingThePlan));
    Install();
    EnterPage(PAGE_ARRIVAL);
    Press(KEY_L5);
    ASSERT_EQ(fake::CallCount("ZELK_FplAddApp"), 1);
    // KPDX2 exists only once the STAR call has run, so this proves that the last waypoint is read
    // after that call and not before it.
    EXPECT_STREQ(fake::LastCall("ZELK_FplAddApp")->wpt.Ident, "KPDX2");
    EXPECT_EQ(fake::CallCount("ZELK_FplAddSid"), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
}

TEST_F(ProcedureTest, AnEmptyPlanShowsEmptyListsAndAddsNothing)
{
    for (int page : {PAGE_DEPARTURE, PAGE_ARRIVAL}) {
        SCOPED_TRACE(page);
        EnterPage(page);  // leaves a runway list behind in NavData
        EnterPage(PAGE_NAV);
        // The cast gives the null pointer its record type, which selects the overload taking
        // records and a count.
        fake::SetPlan(static_cast<const WptRecord *>(nullptr), 0);
        EnterPage(page);
        bool arrival = page == PAGE_ARRIVAL;
        EXPECT_EQ(Line(1), arrival ? "       ARRIVAL 1/0      " : "     DEPARTURE 1/0      ");
        EXPECT_EQ(Line(3), Cell + "       ");
        EXPECT_EQ(Line(4), Cell + "      RUNWAY");
        Choose("1");
        EXPECT_STREQ(arrival ? nav().ArrRwy : nav().DepRwy, "   ");
        Press(KEY_R3);
        Choose("1");
        EXPECT_EQ(Page.SubPage, 1);
        Press(KEY_NEXT);
        // With no list pages to turn to, NEXT leaves the list at page 1.
        EXPECT_EQ(Page.ListPage, 1);
        fake::ClearCalls();
        Press(KEY_L5);
        EXPECT_EQ(Page.CurrentPage, page);
        // Counts cannot be negative, so a sum of zero means that none of the three was called.
        EXPECT_EQ(fake::CallCount("ZELK_FplAddSid") + fake::CallCount("ZELK_FplAddStar") +
                      fake::CallCount("ZELK_FplAddApp"),
                  0);
        // The next pass begins by entering its page with a filled plan, so the plan has to be put
        // back here.
        fake::SetPlan({"KSEA", "SEA", "KPDX"});
        EnterPage(PAGE_NAV);
    }
}

}  // namespace
