// panel_host.h - the panel host runtime: the host side of platform/panel_api.h.
//
// It does for a gauge module what the simulator's panel system does: stores its table of
// operations in the module's ImportTable, installs the gauge's elements (loading the bitmaps,
// creating each string element's text buffer, reporting the installed face size), scales the
// mouse areas to the installed face and routes a click point to the handler of the area that
// holds it, delivers the gauges' periodic timers when simulated time advances, serves
// simulator variables from a table and records the key events the gauges send, in order.
// Used by the in-process tests and by the panelsim program. One thread; nothing is locked.
// After install nothing here allocates.
#ifndef PANELSIM_HOST_PANEL_HOST_H
#define PANELSIM_HOST_PANEL_HOST_H

#include <stddef.h>
#include <stdint.h>

#include "platform/os.h"
#include "platform/panel_api.h"

namespace panelhost {

// A module's exports. `resources` is what its install routine receives as the resource handle.
struct Module {
    ModuleLinkage *linkage;
    ModuleImports *imports;
    void *resources;
    void *handle;  // from dlopen; null for a module linked into this program
};

struct KeyEvent {
    uint32_t id;
    uint32_t value;
};

// A decoded 8-bit BMP of a module's resources (pixels point into the resource bytes).
struct Bitmap {
    int32_t width, height;
    int32_t bitsPerPixel;
    const uint8_t *palette;  // 256 entries of blue, green, red, 0
    const uint8_t *pixels;   // row 0 first when topDown, else the last row first
    int32_t stride;
    bool topDown;
};

// Forgets every gauge, timer, variable and event (not the modules loaded).
void Reset(void);

const PanelHostOps *Operations(void);

// Hands the module the operations table and runs its module start routine. Returns false for
// a record that is not a gauge module.
bool AttachModule(Module *module);

// Loads a gauge module from a file (dlopen) and attaches it. On failure returns false with a
// message in error.
bool LoadModule(const char *path, Module *module, char *error, size_t errorSize);

// Loads a library module (no gauge exports), such as the navigation library. Returns its
// handle or null with a message.
void *LoadLibraryModule(const char *path, char *error, size_t errorSize);

// The size the next gauge's face is installed at; {0, 0} = its bitmap's own size.
void SetInstallSize(PanelSize size);

// Whether click points are delivered relative to the clicked area instead of the face, as one
// simulator version does.
void SetAreaRelativeClicks(bool relative);

// Runs the gauge's install routine with the module's resources; Kill runs its kill routine.
void InstallGauge(GaugeHeader *gauge, void *resources);
void KillGauge(GaugeHeader *gauge);

// The gauge's face as installed (0 x 0 before install).
PanelSize FaceSize(const GaugeHeader *gauge);

// Area `index` of the gauge's registered mouse list, in pixels of the installed face.
// Returns false when there is no such registered area.
bool AreaBox(const GaugeHeader *gauge, int index, PanelBox *pixels);

// A click at a pixel of the gauge's face. Returns true when an area's handler received it.
bool Click(const GaugeHeader *gauge, PanelPoint point, uint32_t mouseFlags = MOUSE_LEFT_SINGLE);

// Advances simulated time: each running timer fires once for every period that passes.
void AdvanceTime(uint32_t milliseconds);
int RunningTimers(void);

// The simulator variables served to lookup_var (ids below VAR_LIMIT; others read 0).
enum { VAR_LIMIT = 1024 };
void SetVar(uint32_t id, double value);
void SetVarBits(uint32_t id, int64_t bits);  // the raw 64-bit value field
double GetVar(uint32_t id);

// Key events received from trigger_key_event, oldest first, and an optional listener that
// sees each as it arrives (the aircraft model).
enum { EVENT_LIMIT = 4096 };
int EventCount(void);
KeyEvent EventAt(int index);
void ClearEvents(void);
typedef void (*EventListener)(uint32_t id, uint32_t value);
void SetEventListener(EventListener listener);

// Whether every string element's text still ends with its NUL and no write went past it
// (guard bytes after each buffer).
bool TextGuardsIntact(void);

// Number of redraw requests (element_list_erase) so far.
int RedrawRequests(void);

// The image an icon element shows now: its value callback truncated to 0..imageCount - 1.
int IconImage(const IconElement *icon);

// Finds bitmap `id` in a module's resources.
bool FindBitmap(const void *resources, int32_t id, Bitmap *bitmap);

}  // namespace panelhost

// The timer services the gauges' os_posix.cpp reaches (exported by the panelsim program:
// default visibility, so that a gauge loaded with dlopen resolves them).
extern "C" {
__attribute__((visibility("default"))) uintptr_t PanelHostSetTimer(uint32_t periodMs, OsTimerProc proc);
__attribute__((visibility("default"))) void PanelHostKillTimer(uintptr_t timerId);
}

#endif
