// velmora.cpp - the auto-coordination switch gauge.
//
// A two-position toggle on a 47 x 60 black face: each click on the 22 x 33 lever flips the
// switch state (1 at load), sends 65952 when it becomes 0 and 65953 when it becomes 1, and
// the icon shows the lever down (state 0, bitmap 8192) or up (state 1, bitmap 8195). The
// state is the gauge's own: it is never read back from the simulator and survives a kill and
// a new install; only reloading the module resets it.
#include <stdint.h>

#include "platform/panel_api.h"
#include "platform/sim_ids.h"

#if defined(_WIN32)
#include <windows.h>
#endif

PANEL_EXPORT ModuleImports ImportTable;
PANEL_EXPORT ModuleLinkage Linkage;

namespace {

int32_t switchState = 1;  // 1 at load, then 0 or 1

const PanelHostOps *Host(void) { return ImportTable.panels.table; }

double PANEL_CALL SwitchIconValue(IconElement *)
{
    return switchState != 0 ? 1.0 : 0.0;
}

int32_t PANEL_CALL SwitchClick(PanelPoint *, uint32_t)
{
    if (switchState != 0) {
        switchState = 0;
        Host()->trigger_key_event(KEY_AUTOCOORD_OFF, 0);
    } else {
        switchState = 1;
        Host()->trigger_key_event(KEY_AUTOCOORD_ON, 0);
    }
    return 1;
}

const int32_t SwitchImages[] = {8192, 8195};  // lever down, lever up

IconElement SwitchIcon = {
    {ELEMENT_ICON, SwitchImages[0], {13, 19}, IMAGE_FLAGS_ICON, nullptr, nullptr, {0, 0}},
    2,
    SwitchImages,
    SwitchIconValue,
};

ElementHeader *const BackgroundChildren[] = {&SwitchIcon.header, nullptr};

StaticImageElement Background = {
    {ELEMENT_STATIC_IMAGE, 4096, {0, 0}, IMAGE_FLAGS_FACE, nullptr, BackgroundChildren, {0, 0}},
};

ElementHeader *const ElementList[] = {&Background.header, nullptr};

MouseArea SwitchAreas[] = {
    {MOUSE_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, nullptr},
    {MOUSE_CHILD, {13, 19, 22, 33}, CURSOR_HAND, MOUSE_LEFT_SINGLE, SwitchClick},
    {MOUSE_END, {0, 0, 0, 0}, CURSOR_NONE, 0, nullptr},
};

void PANEL_CALL ModuleStart(void) {}
void PANEL_CALL ModuleEnd(void) {}

void PANEL_CALL GaugeQuery(void) { Host()->element_list_query(&Background.header); }
void PANEL_CALL GaugeInitialize(void) { Host()->element_list_initialize(&Background.header); }
void PANEL_CALL GaugeUpdate(void) { Host()->element_list_update(&Background.header); }
void PANEL_CALL GaugeGenerate(uint32_t phase) { Host()->element_list_generate(&Background.header, phase); }
void PANEL_CALL GaugeDraw(void) { Host()->element_list_plot(&Background.header); }
void PANEL_CALL GaugeInstall(void *resources);
void PANEL_CALL GaugeKill(void);

GaugeHeader Gauge = {
    GAUGE_HEADER_VERSION, "velmora", ElementList,
    GaugeQuery, GaugeInstall, GaugeInitialize, GaugeUpdate, GaugeGenerate, GaugeDraw, GaugeKill,
    nullptr, 47, 0, nullptr, nullptr, 0,
};

GaugeHeader *const GaugeList[] = {&Gauge, nullptr};

void PANEL_CALL GaugeInstall(void *resources)
{
    Host()->element_list_install(&Background.header, resources);
    Host()->mouse_list_install(SwitchAreas, &Gauge, Background.header.installedSize);
    Host()->mouse_list_register(SwitchAreas, &Gauge);
}

void PANEL_CALL GaugeKill(void)
{
    Host()->mouse_list_unregister(SwitchAreas, &Gauge);
    Host()->element_list_kill(&Background.header);
}

}  // namespace

ModuleImports ImportTable = {{IMPORT_PANELS, nullptr}, {0, nullptr}};
ModuleLinkage Linkage = {MODULE_ID, ModuleStart, ModuleEnd, 0, 0, 0, GaugeList};

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#endif
