// Install and kill, the element records, and the library binding (loaded, missing, partial).
#include <string.h>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "module/kavrin.h"
#include "panelsim/host/panel_host.h"
#include "shell/elements.h"
#include "shell/host.h"
#include "shell/navbind.h"
#include "tests/support/gauge_fixture.h"

namespace {

using LifecycleTest = GaugeTest;

// ColorIndex is set before Install(true) because the colours are checked straight after it, with
// no tick between. Colours hold red in the low byte: 0x0000FF is red, so 0xFFFF00 is cyan and
// 0x00FFFF yellow.
TEST_F(LifecycleTest, InstallWhilePoweredShowsNavInTheChosenColour)
{
    nav().ColorIndex = 3;
    Install(true);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    for (const StringElement &line : LineElements) EXPECT_EQ(line.fg_color, 0xFFFF00u);
    EXPECT_EQ(LineElements[0].hilite_color, 0x0000FFu) << "line 1: the red annunciator";
    for (int i = 1; i < LINE_COUNT; i++) EXPECT_EQ(LineElements[i].hilite_color, 0x00FFFFu);
    ASSERT_NE(FaceElement.image_data.final, nullptr);
    EXPECT_EQ(FaceElement.image_data.final->dim.x, 382) << "the size the host reports for the face";
    EXPECT_EQ(FaceElement.image_data.final->dim.y, 420);
}

// The counterpart without power: no page is chosen and no timer runs until ON/OFF is pressed,
// which takes the count from 0 to 1.
TEST_F(LifecycleTest, InstallWhileUnpoweredStartsNothing)
{
    Install(false);
    EXPECT_EQ(Page.CurrentPage, PAGE_NONE);
    EXPECT_EQ(panelhost::RunningTimers(), 0);
    EXPECT_EQ(Line(3), "") << "the lines stay as the host created them";
    Press(KEY_ONOFF);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
}

// The records as the simulator reads them, each field as written: the module, the gauge
// header, the face and its eleven lines, the mouse rectangles.
TEST_F(LifecycleTest, RecordsAreTheSimulatorsOwn)
{
    EXPECT_EQ(Linkage.module.ModuleID, 0x13);
    EXPECT_NE(Linkage.module.ModuleInit, nullptr);
    EXPECT_NE(Linkage.module.ModuleDeinit, nullptr);
    // The three fields are checked through their sum: a failure tells that one of them is set, but
    // not which.
    EXPECT_EQ(Linkage.module.ModuleFlags + Linkage.module.ModulePriority + Linkage.module.ModuleVersion, 0u);
    EXPECT_EQ(Linkage.gauge_header_ptr[1], nullptr);
    EXPECT_EQ(ImportTable.PANELSentry.fnID, 0x0F);
    EXPECT_EQ(ImportTable.nullentry.fnID, 0);
    EXPECT_EQ(ImportTable.nullentry.fnptr, nullptr);

    const GaugeHeader &header = *gauge();
    EXPECT_EQ(header.gauge_header_version, 610u);
    EXPECT_STREQ(header.gauge_name, "KAVRIN");
    EXPECT_EQ(header.elements_list[0], &FaceElement.header);
    EXPECT_EQ(header.elements_list[1], nullptr);
    for (GaugeRoutine routine : {header.query_routine, header.initialize_routine, header.update_routine,
                                 header.draw_routine, header.kill_routine})
        EXPECT_NE(routine, nullptr);
    EXPECT_NE(header.install_routine, nullptr);
    EXPECT_NE(header.generate_routine, nullptr);
    EXPECT_EQ(header.reserved1, nullptr);
    EXPECT_EQ(header.size_x_mm, 382u);
    // Every further field is 0.
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&header);
    // Going byte by byte also covers padding and any field added later at the end. The number
    // printed on failure is an offset from the start of the header, not from size_y_mm.
    for (size_t at = offsetof(GaugeHeader, size_y_mm); at < sizeof header; at++)
        EXPECT_EQ(bytes[at], 0) << at;

    Install(true);
    const ElementHeader &face = FaceElement.header;
    EXPECT_EQ(face.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(face.resource_id, 1000);
    EXPECT_EQ(face.position.x, 0);
    EXPECT_EQ(face.position.y, 0);
    // The mask leaves the top byte out of the check; the lower 24 bits must be exactly 5.
    EXPECT_EQ(face.image_flags & 0xFFFFFFu, 5u);
    EXPECT_EQ(face.failure_systems, nullptr);
    EXPECT_EQ(face.gauge_header, gauge());
    ASSERT_NE(FaceElement.image_data.source, nullptr);
    EXPECT_EQ(FaceElement.image_data.source->dim.x, 382) << "bitmap 1000 as loaded";
    EXPECT_EQ(FaceElement.image_data.source->dim.y, 420);
    ASSERT_NE(face.next_element, nullptr);
    for (int n = 1; n <= LINE_COUNT; n++) {
        const StringElement &line = LineElements[n - 1];
        EXPECT_EQ(face.next_element[n - 1], &line.header);
        EXPECT_EQ(line.header.element_type, ELEMENT_TYPE_STRING);
        EXPECT_EQ(line.header.resource_id, -1);
        EXPECT_EQ(line.header.position.x, 57);
        EXPECT_EQ(line.header.position.y, 32 + 15 * (n - 1));
        EXPECT_EQ(line.header.image_flags & 0xFFFFFFu, 5u);
        ASSERT_NE(line.header.failure_systems, nullptr);
        EXPECT_EQ(line.header.failure_systems[0].key, 1);
        EXPECT_EQ(line.header.failure_systems[0].action, 3);
        EXPECT_EQ(line.header.failure_systems[1].key, 0);
        EXPECT_EQ(line.header.failure_systems[1].action, 0);
        EXPECT_EQ(line.img_size.x, 260);
        EXPECT_EQ(line.img_size.y, 15);
        EXPECT_EQ(line.bg_color, 0x000000u);
        EXPECT_EQ(line.hilite_color, n == 1 ? 0x0000FFu : 0x00FFFFu);
        EXPECT_STREQ(line.font_name, "Courier New");
        EXPECT_EQ(line.font_weight, 400);
        EXPECT_EQ(line.font_charset, 1);
        EXPECT_EQ(line.draw_text_flags, 0x25u);
        EXPECT_EQ(line.max_string_length, 25);
        EXPECT_NE(line.string, nullptr) << "created by the host";
    }
    EXPECT_EQ(face.next_element[LINE_COUNT], nullptr);
    EXPECT_EQ(LineElements[0].sel_str, -1) << "no highlight at install";

    // Parent, the five keypad areas, the parent's end and the end of the array.
    const MouseRect *rects = panelhost::InstalledRects(gauge());
    ASSERT_NE(rects, nullptr);
    // The order of the rows is checked too. Only the five area rows have a function, and they
    // share one cursor and one set of flags. The first area covers x 10 to 32 and y 61 to 203.
    const int expected[8][8] = {
        // type, x, y, w, h, cursor, flags, function?
        {1, 0, 0, 0, 0, -1, 0, 0},
        {2, 10, 61, 23, 143, 5, 0x20000000, 1},
        {2, 342, 61, 23, 143, 5, 0x20000000, 1},
        {2, 11, 211, 230, 62, 5, 0x20000000, 1},
        {2, 11, 284, 230, 127, 5, 0x20000000, 1},
        {2, 254, 211, 112, 194, 5, 0x20000000, 1},
        {3, 0, 0, 0, 0, -1, 0, 0},
        {0, 0, 0, 0, 0, -1, 0, 0},
    };
    for (int i = 0; i < 8; i++) {
        const MouseRect &r = rects[i];
        // The fields stand in the order of the table's columns. A function's address is no fixed
        // number, so only its presence is compared, as 0 or 1.
        const int actual[8] = {r.rect_type,           r.relative_box.x,           r.relative_box.y,
                               r.relative_box.size_x, r.relative_box.size_y,      r.cursor,
                               (int)r.mouse_flags,    r.mouse_function != nullptr};
        for (int f = 0; f < 8; f++)
            EXPECT_EQ(actual[f], expected[i][f]) << "rectangle " << i << " field " << f;
        EXPECT_EQ(r.event_id, 0u);
    }
}

// Only 1 counts as this unit's own hold and goes back to 0; 0, 2 and 7 must come out unchanged.
// The value is written after Install so that nothing done at install can alter it before Kill.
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

// Install(false) leaves no timer for Kill to stop. The box is fetched while the areas are still
// registered, so the click after Kill has a place to aim at.
TEST_F(LifecycleTest, KillWithoutTimerIsHarmlessAndClicksStopReachingTheGauge)
{
    Install(false);
    PixBox enter;
    ASSERT_TRUE(panelhost::AreaBox(gauge(), 5, &enter));
    Kill();
    EXPECT_FALSE(ClickAt(enter.x + 40, enter.y + 170)) << "the mouse areas are unregistered";
    EXPECT_EQ(LineElements[0].string, nullptr) << "the host released the text buffers";
}

// The library is taken away before Install, which makes the binding. With the library,
// Install(true) starts the timer and shows the NAV page, so 0 timers and PAGE_NONE come from the
// missing library and not from missing power.
TEST_F(LifecycleTest, WithoutTheLibraryTheGaugeStaysInert)
{
    fake::SetLoaded(false);
    Install(true);
    EXPECT_EQ(Nav, nullptr);
    ASSERT_NE(FaceElement.image_data.final, nullptr) << "the face is still installed";
    EXPECT_EQ(panelhost::RunningTimers(), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_NONE);
    fake::ClearCalls();
    EXPECT_TRUE(Press(KEY_ONOFF)) << "the click reaches the gauge";
    Press({KEY_MSG, KEY_FPL, KEY_R5});
    EXPECT_EQ(fake::CallCount(), 0) << "and nothing of the library is called";
    EXPECT_EQ(panelhost::RunningTimers(), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_NONE);
    // Every entry point is bound to its harmless default.
    EXPECT_EQ(NavLib.ZELK_FplGetWpt(0), nullptr);
    EXPECT_EQ(NavLib.ZELK_FindAllWpts("KSEA"), 0);
    WptRecord none = NavLib.ZELK_GetNearestWpt(0, 1, 1);
    EXPECT_EQ(none.Ident[0], '\0');
}

// A missing function is replaced on its own and the rest keeps working. ON/OFF starts the timer,
// the default for ZELK_SetPower leaves PowerOn at 0, and the next tick stops the timer again: 1,
// then 0.
TEST_F(LifecycleTest, AMissingEntryPointGetsAHarmlessDefault)
{
    fake::RemoveEntryPoint("ZELK_PlaySound");
    fake::RemoveEntryPoint("ZELK_SetPower");
    Install(false);
    Press(KEY_ONOFF);  // the click sound and the power request go to the defaults
    EXPECT_EQ(fake::CallCount("ZELK_PlaySound"), 0);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    EXPECT_EQ(nav().PowerOn, 0) << "nobody switched the unit on";
    Tick();
    EXPECT_EQ(panelhost::RunningTimers(), 0) << "so the first tick powers down";

    Kill();
    fake::RemoveEntryPoint("ZELK_GetNAVData");
    Install(true);
    EXPECT_EQ(Nav, nullptr) << "no NavData: inert";
    EXPECT_EQ(panelhost::RunningTimers(), 0);
}

TEST_F(LifecycleTest, TheLibraryIsLookedUpInTheCurrentDirectory)
{
    Install(true);
    char expected[512];
    // getcwd is offered 492 of the 512 bytes, so a path of at most 491 characters, the 16 added
    // below and the terminator still fit. A longer path gives null and ends the test here.
    ASSERT_NE(getcwd(expected, sizeof expected - 20), nullptr);
    strcat(expected, "/MODULES/ZELK.so");
    EXPECT_STREQ(NavLibraryPath(), expected);
}

}  // namespace
