// The MESSAGE and POWER OFF pages, and the line colour.
#include <string.h>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "panelsim/host/panel_host.h"
#include "shell/elements.h"
#include "tests/support/gauge_fixture.h"

namespace {

using UnitPagesTest = GaugeTest;

const std::string Blank(25, ' ');

TEST_F(UnitPagesTest, MessagePageListsTheTextsAndAcknowledgesThem)
{
    Install(true);
    strcpy(nav().MsgLines[0], "WAYPOINT SEA PASSED");
    strcpy(nav().MsgLines[1], "APPROACHING KPDX");
    memcpy(nav().MsgLines[7], "123456789012345678901234", 25);
    nav().MsgPending = 1;
    nav().MsgAlert = 3;
    Press(KEY_MSG);
    EXPECT_EQ(Page.CurrentPage, PAGE_MESSAGE);
    EXPECT_EQ(nav().MsgPending, 0);
    EXPECT_EQ(nav().MsgAlert, 0);
    ExpectScreen({"         MESSAGE         ", Blank, "WAYPOINT SEA PASSED", "APPROACHING KPDX", "", "", "",
                  "", "", "123456789012345678901234", "                 RETURN->"});
    // Columns 0 to 24 are the full width of the line, although the text itself is shorter.
    EXPECT_EQ(Highlight(3), std::make_pair(0, 24));

    nav().MsgPending = 1;  // new messages while the page is shown
    strcpy(nav().MsgLines[0], "NEW");
    Press(KEY_MSG);
    EXPECT_EQ(nav().MsgPending, 1) << "MSG on the MESSAGE page does not acknowledge again";
    EXPECT_EQ(Line(3), "WAYPOINT SEA PASSED");
    Tick();
    EXPECT_EQ(Line(1), "         MESSAGE      MSG") << "the annunciator comes back";

    Press(KEY_R5);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
}

TEST_F(UnitPagesTest, PowerOffPageLayout)
{
    Install(true);
    Press(KEY_ONOFF);
    ExpectScreen({"        POWER OFF        ", Blank, "                  COLOR->", Blank, Blank, Blank, Blank,
                  Blank, "                 CANCEL->", Blank, "                    OFF->"});
    // The highlight starts one column before the text: OFF-> fills columns 20 to 24.
    EXPECT_EQ(Highlight(11), std::make_pair(19, 24));
    Press(KEY_R4);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
}

TEST_F(UnitPagesTest, ColorCyclesThroughTheNineColours)
{
    // Starting at 7 makes the presses cross the end of the range: the first gives 8, the second
    // wraps to 0 and the ninth is back at 7.
    nav().ColorIndex = 7;
    Install(true);
    EXPECT_EQ(LineElements[4].fg_color, 0xFFFFFFu) << "installed in the chosen colour";
    Press(KEY_ONOFF);
    std::string before = Line(3);
    // The colours stand in the order of the presses, not of the index: the first belongs to index
    // 8, the second to index 0 and the last to index 7.
    const uint32_t expected[] = {0x008080, 0x008000, 0x00FF00, 0x808000, 0xFFFF00,
                                 0x000080, 0x0000FF, 0x808080, 0xFFFFFF};
    for (int press = 0; press < 9; press++) {
        // The flag is set before each press, so that finding it cleared afterwards proves that
        // this press did it.
        FaceElement.header.image_flags |= IMAGE_ON_SCREEN;
        Press(KEY_R1);
        EXPECT_EQ(nav().ColorIndex, (8 + press) % 9);
        for (const StringElement &line : LineElements) EXPECT_EQ(line.fg_color, expected[press]);
        EXPECT_EQ(FaceElement.header.image_flags & IMAGE_ON_SCREEN, 0u) << "the whole face is drawn again";
    }
    EXPECT_EQ(nav().ColorIndex, 7);
    EXPECT_EQ(Line(3), before) << "the page text is not rewritten";
}

TEST_F(UnitPagesTest, OffSwitchesOffOnTheNextTick)
{
    Install(true);
    Press(KEY_ONOFF);
    // The key only clears PowerOn. Blanking the screen and stopping the timer are left to the next
    // tick, which is why the timer still runs below.
    Press(KEY_R5);
    EXPECT_EQ(nav().PowerOn, 0);
    EXPECT_EQ(Line(1), "        POWER OFF        ") << "the screen waits for the tick";
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    Tick();
    EXPECT_EQ(panelhost::RunningTimers(), 0);
    EXPECT_EQ(Line(1), Blank);
}

TEST_F(UnitPagesTest, OnAgainBeforeTheTickStartsThroughTheCreditPage)
{
    Install(true);
    Press(KEY_ONOFF);
    Press(KEY_R5);
    // The timer from before is still running, so switching on must end with one timer, not two,
    // and the credit page gets its full three ticks.
    Press(KEY_ONOFF);
    EXPECT_EQ(nav().PowerOn, 1);
    EXPECT_EQ(Page.CurrentPage, PAGE_CREDIT);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    Tick(3);
    EXPECT_EQ(Page.CurrentPage, PAGE_INIT);
}

}  // namespace
