// The page manager and the one-second timer: power-down, sampling role, live-page refresh,
// the credit page's hand-over and the MSG annunciator.
#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/sampling.h"
#include "cdu/screen.h"
#include "cdu/timer.h"
#include "panelsim/host/panel_host.h"
#include "shell/navbind.h"
#include "tests/support/gauge_fixture.h"

namespace {

using TimerTest = GaugeTest;

const std::string Blank(25, ' ');

TEST_F(TimerTest, APowerDownTickBlanksStopsAndSamplesNothing)
{
    // The same power-down is reached in two ways, PowerOn at 0 and then PowerInhibit at 1. Each
    // pass installs its own gauge, so the pass ends with Kill() and clears the inhibit again.
    for (int inhibit = 0; inhibit < 2; inhibit++) {
        SCOPED_TRACE(inhibit ? "inhibited" : "power lost");
        Install(true);
        Tick();
        ASSERT_EQ(nav().SamplingOn, 1);
        // A highlight and a pending message are set up beforehand, so that the (-1, -1) and
        // blank-line checks below fail if the tick leaves the one or draws the other.
        SetHighlight(4, 1, 2);
        if (inhibit)
            nav().PowerInhibit = 1;
        else
            nav().PowerOn = 0;
        nav().MsgPending = 1;
        // The hour differs per pass, 17 and then 18: the second pass's first tick may already have
        // sampled the 17, so a repeated value would not show whether the power-down tick sampled.
        panelhost::SetVar(ZULU_HOUR, 17 + inhibit);
        fake::ClearCalls();
        int redraws = panelhost::RedrawRequests();
        Tick();
        EXPECT_EQ(fake::LastCall("ZELK_SetPower")->number[0], 0);
        EXPECT_EQ(nav().SamplingOn, 0);
        EXPECT_EQ(panelhost::RunningTimers(), 0);
        EXPECT_NE(nav().SimHour, 17 + inhibit) << "no sampling on a power-down tick";
        for (int line = 1; line <= 11; line++) {
            EXPECT_EQ(Line(line), Blank) << line;
            EXPECT_EQ(Highlight(line), std::make_pair(-1, -1)) << "no annunciator, no highlight";
        }
        EXPECT_EQ(panelhost::RedrawRequests(), redraws + 1);
        EXPECT_EQ(Page.CurrentPage, PAGE_NAV) << "the page is kept";
        // The timer is stopped by now, so three more seconds must leave the count of ZELK_SetPower
        // calls at the one made by the power-down tick.
        Tick(3);
        EXPECT_EQ(fake::CallCount("ZELK_SetPower"), 1) << "no further tick comes";
        Kill();
        nav().PowerInhibit = 0;
    }
}

TEST_F(TimerTest, TheUnitTakesTheSamplingRoleOnlyWhenItIsFree)
{
    Install(true);
    panelhost::SetVar(ZULU_HOUR, 9);
    nav().SamplingOn = 2;  // another unit samples
    // A coupled autopilot makes a sampling tick send an event, which gives a second sign, besides
    // the hour, of whether this unit samples.
    nav().ApCoupled = 1;
    Tick(2);
    EXPECT_EQ(nav().SamplingOn, 2);
    EXPECT_EQ(nav().SimHour, 0);
    EXPECT_EQ(panelhost::EventCount(), 0) << "no autopilot events either";

    // Zero frees the role. One tick then both takes it and samples, so the hour goes from 0 to 9
    // and the first event is sent without a further second's delay.
    nav().SamplingOn = 0;
    Tick();
    EXPECT_EQ(nav().SamplingOn, 1);
    EXPECT_EQ(nav().SimHour, 9);
    EXPECT_EQ(panelhost::EventCount(), 1);
}

TEST_F(TimerTest, CreditPageShowsForThreeTicksThenInit)
{
    Install(false);
    Press(KEY_ONOFF);
    EXPECT_EQ(Page.CurrentPage, PAGE_CREDIT);
    EXPECT_EQ(Line(2), "") << "blank until the first tick";
    for (int tick = 1; tick <= 2; tick++) {
        Tick();
        EXPECT_EQ(Page.CurrentPage, PAGE_CREDIT) << tick;
        ExpectScreen({Blank, "         KAVRIN          ", Blank, "  FLIGHT MANAGEMENT CDU  ",
                      "     NAVIGATION UNIT     ", Blank, "       VERSION 1.0       ",
                      "   FLIGHT SIMULATOR 98   ", Blank, "      SELF TEST OK       ", Blank});
    }
    Tick();
    EXPECT_EQ(Page.CurrentPage, PAGE_INIT);
    EXPECT_EQ(Page.PreviousPage, PAGE_CREDIT);
}

TEST_F(TimerTest, PowerOnDuringTheCreditPageRestartsItsCount)
{
    Install(false);
    Press(KEY_ONOFF);
    // This uses two of the credit page's three ticks. If the count survived the power-down, the
    // first tick after the next power-on would already lead to PAGE_INIT.
    Tick(2);
    NavLib.ZELK_SetPower(0);
    Tick();  // powers down, the credit page stays current
    ASSERT_EQ(Page.CurrentPage, PAGE_CREDIT);
    Press(KEY_ONOFF);
    Tick(2);
    EXPECT_EQ(Page.CurrentPage, PAGE_CREDIT);
    Tick();
    EXPECT_EQ(Page.CurrentPage, PAGE_INIT);
}

TEST_F(TimerTest, AnnunciatorOnEveryTickAlsoOnPagesThatDoNotRefresh)
{
    Install(true);
    EnterPage(PAGE_POWER_OFF);
    nav().MsgPending = 1;
    Tick();
    EXPECT_EQ(Line(1), "        POWER OFF     MSG");
    EXPECT_EQ(Highlight(1), std::make_pair(22, 24));
    // The text has 26 letters for 25 columns. A to V stay in columns 0 to 21, MSG replaces W, X
    // and Y in columns 22 to 24, and Z is lost.
    WriteLine(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Tick();
    EXPECT_EQ(Line(1), "ABCDEFGHIJKLMNOPQRSTUVMSG") << "the three columns are overwritten every tick";

    // The title is 18 characters long, so columns 18 to 21 have to be filled with four blanks
    // before MSG can stand in column 22.
    WriteLine(1, "      NAV LEG  1/1");  // a title that ends before the annunciator's columns
    Tick();
    EXPECT_EQ(Line(1), "      NAV LEG  1/1    MSG");

    // Without a pending message the tick still writes the three columns, now with blanks, so W, X
    // and Y vanish here too.
    nav().MsgPending = 0;
    WriteLine(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Tick();
    EXPECT_EQ(Line(1), "ABCDEFGHIJKLMNOPQRSTUV   ");
    EXPECT_EQ(Highlight(1), std::make_pair(22, 24)) << "the highlight keeps its value";
}

TEST_F(TimerTest, StartTimerKeepsAtMostOneTimer)
{
    Install(true);
    StartTimer();
    StartTimer();
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    StopTimer();
    StopTimer();
    EXPECT_EQ(panelhost::RunningTimers(), 0);
}

TEST_F(TimerTest, EnteringThePageShownChangesNothing)
{
    Install(true);
    EnterPage(PAGE_POWER_OFF);
    OpenEntryField(5, 0, 4, 5, ENTRY_ALPHA);
    WriteLine(3, "MARK");
    EnterPage(PAGE_POWER_OFF);
    EXPECT_TRUE(EntryField.open);
    EXPECT_EQ(Line(3), "MARK");
    EnterPage(PAGE_MESSAGE);
    EXPECT_FALSE(EntryField.open) << "a page change closes the field";
}

TEST_F(TimerTest, APageIdOutsideTheTableBecomesCurrentAndTakesNoKeys)
{
    Install(true);
    OpenEntryField(5, 0, 4, 5, ENTRY_ALPHA);
    EnterPage(40);
    EXPECT_EQ(Page.CurrentPage, 40);
    EXPECT_FALSE(EntryField.open);
    // A line key and a letter go to the current page, which has no table entry here; neither these
    // nor the tick may change the page.
    Press({KEY_R1, KEY_A});
    Tick();
    EXPECT_EQ(Page.CurrentPage, 40);
    Press(KEY_MSG);
    EXPECT_EQ(Page.CurrentPage, PAGE_MESSAGE) << "the global keys still act";
}

}  // namespace
