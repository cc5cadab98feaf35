// module.cpp - the kavrin module: its exports, its gauge header, install and kill, and the
// five keypad click handlers.
//
// Install binds the library, fetches NavData, lays out the keypad for the face as installed
// and, when the unit is powered, starts the timer and shows the NAV page. Kill hands the
// sampling role back and undoes the rest. Without the library the gauge stays inert: its face
// is drawn, keys are ignored, no timer runs.
#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "platform/panel_api.h"
#include "shell/elements.h"
#include "shell/host.h"
#include "shell/navbind.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

void PANEL_CALL ModuleStart(void) {}
void PANEL_CALL ModuleEnd(void) {}

void PANEL_CALL GaugeQuery(void) { Host()->element_list_query(&FaceElement.header); }
void PANEL_CALL GaugeInitialize(void) { Host()->element_list_initialize(&FaceElement.header); }
void PANEL_CALL GaugeUpdate(void) { Host()->element_list_update(&FaceElement.header); }
void PANEL_CALL GaugeGenerate(uint32_t phase) { Host()->element_list_generate(&FaceElement.header, phase); }
void PANEL_CALL GaugeDraw(void) { Host()->element_list_plot(&FaceElement.header); }
void PANEL_CALL GaugeInstall(void *resources);
void PANEL_CALL GaugeKill(void);

// One handler per keypad area, each delivering its range of key codes.
template <int First, int Last>
int32_t PANEL_CALL KeypadClick(PanelPoint *point, uint32_t)
{
    DispatchKey(*point, First, Last);
    return 0;
}

const int MouseFlags = MOUSE_LEFT_SINGLE;

MouseArea KeypadAreas[] = {
    {MOUSE_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, nullptr},
    {MOUSE_CHILD, {10, 61, 23, 143}, CURSOR_HAND, MouseFlags, KeypadClick<KEY_L1, KEY_L5>},
    {MOUSE_CHILD, {342, 61, 23, 143}, CURSOR_HAND, MouseFlags, KeypadClick<KEY_R1, KEY_R5>},
    {MOUSE_CHILD, {11, 211, 230, 62}, CURSOR_HAND, MouseFlags, KeypadClick<KEY_DATA, KEY_NEXT>},
    {MOUSE_CHILD, {11, 284, 230, 127}, CURSOR_HAND, MouseFlags, KeypadClick<KEY_A, KEY_Z>},
    {MOUSE_CHILD, {254, 211, 112, 194}, CURSOR_HAND, MouseFlags, KeypadClick<KEY_ONOFF, KEY_9>},
    {MOUSE_END, {0, 0, 0, 0}, CURSOR_NONE, 0, nullptr},
};

GaugeHeader Gauge = {
    GAUGE_HEADER_VERSION, "KAVRIN", FaceElementList,
    GaugeQuery, GaugeInstall, GaugeInitialize, GaugeUpdate, GaugeGenerate, GaugeDraw, GaugeKill,
    nullptr, FACE_WIDTH, 0, nullptr, nullptr, 0,
};

GaugeHeader *const GaugeList[] = {&Gauge, nullptr};

void PANEL_CALL GaugeInstall(void *resources)
{
    const PanelHostOps *host = Host();
    host->element_list_install(&FaceElement.header, resources);
    PanelSize face = FaceElement.header.installedSize;
    host->mouse_list_install(KeypadAreas, &Gauge, face);
    host->mouse_list_register(KeypadAreas, &Gauge);
    BindNavLibrary();
    ResetPageState();
    Nav = NavLib.ZELK_GetNAVData();
    LayoutKeypad(face.width, face.height, Nav != nullptr ? Nav->SimVersion : 0);
    if (Nav != nullptr && Nav->PowerOn != 0) {
        StartTimer();
        EnterPage(PAGE_NAV);
    }
    ApplyLineColor();
    LineElements[0].highlightColor = 0x0000FF;  // red: the MSG annunciator
}

void PANEL_CALL GaugeKill(void)
{
    if (Nav != nullptr && Nav->SamplingOn == 1) Nav->SamplingOn = 0;
    StopTimer();
    Host()->mouse_list_unregister(KeypadAreas, &Gauge);
    Host()->element_list_kill(&FaceElement.header);
}

}  // namespace

ModuleLinkage Linkage = {
    MODULE_ID, ModuleStart, ModuleEnd, 0, 0, 0, GaugeList,
};

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#endif
