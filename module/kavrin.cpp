// kavrin.cpp - the kavrin module entry: its exports, its gauge header, install and kill, and
// the five keypad click handlers. The top of the gauge: nothing includes it.
//
// Install binds the library, fetches NavData, lays out the keypad for the face as installed
// and, when the unit is powered, starts the timer and shows the NAV page. Kill hands the
// sampling role back and undoes the rest. Without the library the gauge stays inert: its face
// is drawn, keys are ignored, no timer runs.
#include "module/kavrin.h"

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/timer.h"
#include "platform/panel_api.h"
#include "shell/elements.h"
#include "shell/host.h"
#include "shell/navbind.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// clang-format off
void PANEL_CALL ModuleStart(void) {}
void PANEL_CALL ModuleEnd(void) {}

void PANEL_CALL GaugeQuery(void) { Host()->element_list_query(&FaceElement.header); }
void PANEL_CALL GaugeInitialize(void) { Host()->element_list_initialize(&FaceElement.header); }
void PANEL_CALL GaugeUpdate(void) { Host()->element_list_update(&FaceElement.header); }
void PANEL_CALL GaugeGenerate(uint32_t phase) { Host()->element_list_generate(&FaceElement.header, phase); }
void PANEL_CALL GaugeDraw(void) { Host()->element_list_plot(&FaceElement.header); }
// clang-format on
void PANEL_CALL GaugeInstall(void *resources);
void PANEL_CALL GaugeKill(void);

// One handler per keypad area, each delivering its range of key codes.
template <int First, int Last>
int32_t PANEL_CALL KeypadClick(PixPoint *point, uint32_t)
{
    DispatchKey(*point, First, Last);
    return 0;
}

// The five keypad areas in the face's design pixels, inside one parent at the gauge's
// origin; the list ends with the parent's end and the end of the array.
// clang-format off
MouseRect KeypadRects[] = {
    {MOUSE_RECT_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_CHILD, {10, 61, 23, 143}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, KeypadClick<KEY_L1, KEY_L5>, nullptr},
    {MOUSE_RECT_CHILD, {342, 61, 23, 143}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, KeypadClick<KEY_R1, KEY_R5>, nullptr},
    {MOUSE_RECT_CHILD, {11, 211, 230, 62}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, KeypadClick<KEY_DATA, KEY_NEXT>, nullptr},
    {MOUSE_RECT_CHILD, {11, 284, 230, 127}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, KeypadClick<KEY_A, KEY_Z>, nullptr},
    {MOUSE_RECT_CHILD, {254, 211, 112, 194}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, KeypadClick<KEY_ONOFF, KEY_9>, nullptr},
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
};
// clang-format on

void PANEL_CALL GaugeInstall(void *resources)
{
    const PanelFunctions *host = Host();
    host->element_list_install(&FaceElement.header, resources);
    PixPoint *face = InstalledFaceSize();
    host->mouse_list_install(KeypadRects, &KavrinGauge, face);
    host->mouse_list_register(KeypadRects, &KavrinGauge);
    BindNavLibrary();
    ResetPageState();
    Nav = NavLib.ZELK_GetNAVData();
    LayoutKeypad(face->x, face->y, Nav != nullptr ? Nav->SimVersion : 0);
    if (Nav != nullptr && Nav->PowerOn != 0) {
        StartTimer();
        EnterPage(PAGE_NAV);
    }
    ApplyLineColor();
    LineElements[0].hilite_color = 0x0000FF;  // red: the MSG annunciator
}

void PANEL_CALL GaugeKill(void)
{
    if (Nav != nullptr && Nav->SamplingOn == SAMPLING_THIS_UNIT) Nav->SamplingOn = SAMPLING_FREE;
    StopTimer();
    Host()->mouse_list_unregister(KeypadRects, &KavrinGauge);
    Host()->element_list_kill(&FaceElement.header);
}

}  // namespace

// Version 610; every field after the default width is 0: no mouse list in the header (the
// install routine registers its own), no callback.
// clang-format off
GaugeHeader KavrinGauge = {
    GAUGE_HEADER_VERSION_FS610, "KAVRIN", FaceElementList,
    GaugeQuery, GaugeInstall, GaugeInitialize, GaugeUpdate, GaugeGenerate, GaugeDraw, GaugeKill,
    nullptr, FACE_WIDTH,
};
// clang-format on

GaugesLinkage Linkage = {
    {GAUGE_MODULE_ID, ModuleStart, ModuleEnd, 0, 0, 0},
    {&KavrinGauge, nullptr},
};

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#endif
