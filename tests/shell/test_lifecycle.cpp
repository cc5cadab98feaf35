// Install and kill, the element records, and the library binding (loaded, missing, partial).
#include <string.h>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "panelsim/host/panel_host.h"
#include "shell/elements.h"
#include "shell/navbind.h"
#include "tests/support/gauge_fixture.h"

namespace {

using LifecycleTest = GaugeTest;

TEST_F(LifecycleTest, InstallWhilePoweredShowsNavInTheChosenColour)
{
    nav().ColorIndex = 3;
    Install(true);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    for (const StringElement &line : LineElements) EXPECT_EQ(line.textColor, 0xFFFF00u);
    EXPECT_EQ(LineElements[0].highlightColor, 0x0000FFu) << "line 1: the red annunciator";
    for (int i = 1; i < LINE_COUNT; i++) EXPECT_EQ(LineElements[i].highlightColor, 0x00FFFFu);
    EXPECT_EQ(FaceElement.header.installedSize.width, 382);
    EXPECT_EQ(FaceElement.header.installedSize.height, 420);
}

// The count of 0 is checked before the press, so the one timer at the end can only come from
// ON/OFF.
TEST_F(LifecycleTest, InstallWhileUnpoweredStartsNothing)
{
    Install(false);
    EXPECT_EQ(Page.CurrentPage, PAGE_NONE);
    EXPECT_EQ(panelhost::RunningTimers(), 0);
    EXPECT_EQ(Line(3), "") << "the lines stay as the host created them";
    Press(KEY_ONOFF);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
}

TEST_F(LifecycleTest, LineElementsAreTheElevenTextBoxes)
{
    Install(true);
    ASSERT_NE(FaceElement.header.children, nullptr);
    for (int n = 1; n <= LINE_COUNT; n++) {
        const StringElement &line = LineElements[n - 1];
        EXPECT_EQ(FaceElement.header.children[n - 1], &line.header);
        EXPECT_EQ(line.header.type, ELEMENT_STRING);
        EXPECT_EQ(line.header.position.x, 57);
        EXPECT_EQ(line.header.position.y, 32 + 15 * (n - 1));
        EXPECT_EQ(line.textBox.width, 260);
        EXPECT_EQ(line.textBox.height, 15);
        EXPECT_STREQ(line.fontName, "Courier New");
        EXPECT_EQ(line.drawFlags, 0x25u);
        EXPECT_EQ(line.maxLength, 25);
        EXPECT_NE(line.text, nullptr);
    }
    // The child list must close with a null after the eleventh line, or a reader that walks until
    // null would run past its end.
    EXPECT_EQ(FaceElement.header.children[LINE_COUNT], nullptr);
}

// Sampling held with any value other than 1 is not this unit's to release: 2 stays 2 after Kill,
// while 1 becomes 0. Each pass installs again, so a kill must also leave the gauge fit for a new
// install.
TEST_F(LifecycleTest, KillHandsSamplingBackOnlyWhenThisUnitHeldIt)
{
    for (int held : {0, 1, 2, 7}) {
        Install(true);
        nav().SamplingOn = held;
        Kill();
        EXPECT_EQ(nav().SamplingOn, held == 1 ? 0 : held) << held;
        EXPECT_EQ(panelhost::RunningTimers(), 0);
    }
}

TEST_F(LifecycleTest, KillWithoutTimerIsHarmlessAndClicksStopReachingTheGauge)
{
    Install(false);
    PanelBox enter;
    // Asserted, not just expected: without the area, enter would hold no usable position for the
    // click below.
    ASSERT_TRUE(panelhost::AreaBox(gauge(), 5, &enter));
    Kill();
    EXPECT_FALSE(ClickAt(enter.x + 40, enter.y + 170)) << "the mouse areas are unregistered";
    EXPECT_EQ(LineElements[0].text, nullptr) << "the host released the text buffers";
}

TEST_F(LifecycleTest, WithoutTheLibraryTheGaugeStaysInert)
{
    fake::SetLoaded(false);
    Install(true);
    EXPECT_EQ(Nav, nullptr);
    EXPECT_EQ(FaceElement.header.installedSize.width, 382) << "the face is still installed";
    EXPECT_EQ(panelhost::RunningTimers(), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_NONE);
    // Drops whatever install recorded, so the count below covers the key presses alone.
    fake::ClearCalls();
    EXPECT_TRUE(Press(KEY_ONOFF)) << "the click reaches the gauge";
    Press({KEY_MSG, KEY_FPL, KEY_R5});
    EXPECT_EQ(fake::CallCount(), 0) << "and nothing of the library is called";
    EXPECT_EQ(panelhost::RunningTimers(), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_NONE);
    // Every entry point is bound to its harmless default.
    EXPECT_EQ(NavLib.ZELK_FplGetWpt(0), nullptr);
    EXPECT_EQ(NavLib.ZELK_FindAllWpts("KSEA"), 0);
    // This call returns a whole record by value, so its default has to supply one whose Ident is
    // an empty string.
    WptRecord none = NavLib.ZELK_GetNearestWpt(0, 1, 1);
    EXPECT_EQ(none.Ident[0], '\0');
}

TEST_F(LifecycleTest, AMissingEntryPointGetsAHarmlessDefault)
{
    fake::RemoveEntryPoint("ZELK_PlaySound");
    fake::RemoveEntryPoint("ZELK_SetPower");
    Install(false);
    Press(KEY_ONOFF);  // the click sound and the power request go to the defaults
    EXPECT_EQ(fake::CallCount("ZELK_PlaySound"), 0);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    EXPECT_EQ(nav().PowerOn, 0) << "nobody switched the unit on";
    // The press started the timer without waiting for power; it is the tick that finds PowerOn
    // still 0 and stops it.
    Tick();
    EXPECT_EQ(panelhost::RunningTimers(), 0) << "so the first tick powers down";

    Kill();
    // Removed between Kill and Install, because a gauge already installed keeps the functions it
    // was bound to.
    fake::RemoveEntryPoint("ZELK_GetNAVData");
    Install(true);
    EXPECT_EQ(Nav, nullptr) << "no NavData: inert";
    EXPECT_EQ(panelhost::RunningTimers(), 0);
}

TEST_F(LifecycleTest, TheLibraryIsLookedUpInTheCurrentDirectory)
{
    Install(true);
    char expected[512];
    ASSERT_NE(getcwd(expected, sizeof expected - 20), nullptr);
    // The suffix takes 16 characters and a terminator, which fit in the 20 bytes held back from
    // getcwd.
    strcat(expected, "/MODULES/ZELK.so");
    EXPECT_STREQ(NavLibraryPath(), expected);
}

}  // namespace
