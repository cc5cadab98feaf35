// velmora.cpp - the auto-coordination switch gauge.
//
// A two-position toggle on a 47 x 60 black face: each click on the 22 x 33 lever flips the switch
// state (1 at load), sends KEY_AUTOCOORD_OFF (65952) when it becomes 0 and KEY_AUTOCOORD_ON
// (65953) when it becomes 1, and the icon shows the lever down (state 0, LEVER_DOWN_BITMAP) or up
// (state 1, the image after it). The state is the gauge's own: it is never read back from the
// simulator and survives a kill and a new install; only reloading the module resets it.
#include <stdint.h>

#include "platform/panel_api.h"
#include "platform/sim_ids.h"

#if defined(_WIN32)
#include <windows.h>
#endif

PANEL_EXPORT GaugesImport ImportTable;
PANEL_EXPORT GaugesLinkage Linkage;

namespace {

enum : int32_t {
    BACKGROUND_BITMAP = 4096,  // 47 x 60, plain black
    LEVER_DOWN_BITMAP = 8192,  // 22 x 33; the lever up is the next image, 8195
    FACE_WIDTH = 47,
};

enum : uint32_t {
    BACKGROUND_IMAGE_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_BRIGHT,  // 5
    ICON_IMAGE_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE,         // 3
};

static_assert(LEVER_DOWN_BITMAP + ICON_IMAGE_ID_STEP == 8195,
              "the lever-up bitmap is the icon's second image");

int32_t switchState = 1;  // 1 at load, then 0 or 1

const PanelFunctions *Host(void)
{
    return ImportTable.PANELSentry.fnptr;
}

double PANEL_CALL SwitchIconValue(IconElement *)
{
    return switchState != 0 ? 1.0 : 0.0;
}

int32_t PANEL_CALL SwitchClick(PixPoint *, uint32_t)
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

// clang-format off
void PANEL_CALL ModuleStart(void) {}
void PANEL_CALL ModuleEnd(void) {}
// clang-format on
void PANEL_CALL GaugeQuery(void);
void PANEL_CALL GaugeInstall(void *resources);
void PANEL_CALL GaugeInitialize(void);
void PANEL_CALL GaugeUpdate(void);
void PANEL_CALL GaugeGenerate(uint32_t phase);
void PANEL_CALL GaugeDraw(void);
void PANEL_CALL GaugeKill(void);

extern GaugeHeader Gauge;

constexpr IconElement Switch(void)
{
    IconElement icon{};
    icon.header.element_type = ELEMENT_TYPE_ICON;
    icon.header.resource_id = LEVER_DOWN_BITMAP;
    icon.header.position = PixPoint{13, 19};
    icon.header.gauge_header = &Gauge;
    icon.header.image_flags = ICON_IMAGE_FLAGS;
    icon.switch_type = ICON_SWITCH_TYPE_SET_CUR_ICON;
    icon.scale = 1.0;
    icon.num_icons = 2;
    icon.update_cb = SwitchIconValue;
    return icon;
}

IconElement SwitchIcon = Switch();

ElementHeader *BackgroundChildren[] = {&SwitchIcon.header, nullptr};

constexpr StaticImageElement Background(void)
{
    StaticImageElement face{};
    face.header.element_type = ELEMENT_TYPE_STATIC_IMAGE;
    face.header.resource_id = BACKGROUND_BITMAP;
    face.header.gauge_header = &Gauge;
    face.header.next_element = BackgroundChildren;
    face.header.image_flags = BACKGROUND_IMAGE_FLAGS;
    return face;
}

StaticImageElement BackgroundElement = Background();

ElementHeader *ElementList[] = {&BackgroundElement.header, nullptr};

// Version 610; every field after the default width is 0.
// clang-format off
GaugeHeader Gauge = {
    GAUGE_HEADER_VERSION_FS610, "velmora", ElementList,
    GaugeQuery, GaugeInstall, GaugeInitialize, GaugeUpdate, GaugeGenerate, GaugeDraw, GaugeKill,
    nullptr, FACE_WIDTH,
};
// clang-format on

// The lever, exactly over the icon, inside one parent at the gauge's origin.
// clang-format off
MouseRect SwitchRects[] = {
    {MOUSE_RECT_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_CHILD, {13, 19, 22, 33}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, SwitchClick, nullptr},
    {MOUSE_RECT_END_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
    {MOUSE_RECT_EOL, {0, 0, 0, 0}, CURSOR_NONE, 0, MOUSE_NONE, 0, nullptr, nullptr},
};
// clang-format on

// clang-format off
void PANEL_CALL GaugeQuery(void) { Host()->element_list_query(&BackgroundElement.header); }
void PANEL_CALL GaugeInitialize(void) { Host()->element_list_initialize(&BackgroundElement.header); }
void PANEL_CALL GaugeUpdate(void) { Host()->element_list_update(&BackgroundElement.header); }
void PANEL_CALL GaugeGenerate(uint32_t phase) { Host()->element_list_generate(&BackgroundElement.header, phase); }
void PANEL_CALL GaugeDraw(void) { Host()->element_list_plot(&BackgroundElement.header); }
// clang-format on

void PANEL_CALL GaugeInstall(void *resources)
{
    static PixPoint designSize = {FACE_WIDTH, 60};
    Host()->element_list_install(&BackgroundElement.header, resources);
    Image *drawn = BackgroundElement.image_data.final;
    Host()->mouse_list_install(SwitchRects, &Gauge, drawn != nullptr ? &drawn->dim : &designSize);
    Host()->mouse_list_register(SwitchRects, &Gauge);
}

void PANEL_CALL GaugeKill(void)
{
    Host()->mouse_list_unregister(SwitchRects, &Gauge);
    Host()->element_list_kill(&BackgroundElement.header);
}

}  // namespace

GaugesImport ImportTable = {{PANELS_MODULE_ID, nullptr}, {0, nullptr}};
GaugesLinkage Linkage = {{GAUGE_MODULE_ID, ModuleStart, ModuleEnd, 0, 0, 0}, {&Gauge, nullptr}};

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#endif
