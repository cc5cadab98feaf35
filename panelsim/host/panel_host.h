// panel_host.h - the panel host runtime: the host side of platform/panel_api.h.
//
// It does for a module what the simulator's panel system does: stores the address of its
// function table in the module's ImportTable and runs the module's start routine; installs a
// gauge's elements (loading the bitmaps, creating each string element's text buffer and each
// image's records, reporting the installed size in the background image's record); scales the
// mouse rectangles to the installed face and hands a click to the function of the rectangle
// that holds it; delivers the modules' periodic timers when simulated time advances; serves
// simulator variables from a table and records the key events the gauges send, in order.
// Used by the in-process tests and by the panelsim program. One thread; nothing is locked.
// After install nothing here allocates.
#ifndef PANELSIM_HOST_PANEL_HOST_H
#define PANELSIM_HOST_PANEL_HOST_H

#include <stddef.h>
#include <stdint.h>

#include "platform/panel_api.h"

namespace panelhost {

struct PanelSize {
    int32_t width, height;  // pixels
};

// A module's exports. `resources` is what its gauges' install routines receive as the
// resource handle; `handle` is the loaded file (null for a module linked into this program).
struct Module {
    GaugesLinkage *linkage;
    GaugesImport *imports;  // null for a module that imports nothing from the panel system
    void *resources;
    void *handle;
};

struct KeyEvent {
    uint32_t id;
    uint32_t value;
};

// A decoded 8-bit bitmap of a module's resources (pixels point into the resource bytes).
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

// The function table stored into every module's ImportTable.
PanelFunctions *Functions(void);

// Hands the module the function table (when it has an import table) and runs its start
// routine. Returns false for a record that is not a module's.
bool AttachModule(Module *module);

// Loads a gauge module from a file (it must export Linkage with a gauge and ImportTable) or a
// simulator module (Linkage; ImportTable when it wants the panel system), and attaches it. On
// failure returns false with a message in error.
bool LoadGaugeModule(const char *path, Module *module, char *error, size_t errorSize);
bool LoadSimModule(const char *path, Module *module, char *error, size_t errorSize);

// Runs the module's end routine and unloads its file.
void UnloadModule(Module *module);

// An exported symbol of a module loaded from a file, or null.
void *ModuleSymbol(const Module *module, const char *name);

// The size the next gauge's face is installed at; {0, 0} = its bitmap's own size.
void SetInstallSize(PanelSize size);

// Whether click points are delivered relative to the clicked rectangle instead of the face, as
// one simulator version does.
void SetAreaRelativeClicks(bool relative);

// Runs the gauge's query, install (with the module's resources) and initialize routines;
// KillGauge runs its kill routine.
void InstallGauge(GaugeHeader *gauge, void *resources);
void KillGauge(GaugeHeader *gauge);

// The gauge's face as installed (0 x 0 before install): the size its install routine handed
// to mouse_list_install.
PanelSize FaceSize(const GaugeHeader *gauge);

// The mouse rectangles the gauge installed (null before install), as it wrote them.
const MouseRect *InstalledRects(const GaugeHeader *gauge);

// Rectangle `index` of the gauge's registered mouse rectangles, in pixels of the installed
// face. Returns false when there is no such registered rectangle.
bool AreaBox(const GaugeHeader *gauge, int index, PixBox *pixels);

// A click at a pixel of the gauge's face. Returns true when a rectangle took it (its function
// was called or its key event sent).
bool Click(const GaugeHeader *gauge, PixPoint point, uint32_t mouseFlags = MOUSE_LEFTSINGLE);

// The modules' window-less timers. A timer routine is called with no window, the message, the
// timer's id and the host's clock in milliseconds, as Windows calls one. On Linux the modules
// reach StartTimer and StopTimer through platform/host_timer.h; on Win32 through their imports
// of SetTimer and KillTimer, which the loader points here (InterceptTimers).
typedef void(PANEL_CALL *TimerRoutine)(void *window, uint32_t message, uintptr_t timerId, uint32_t timeMs);
uintptr_t StartTimer(uint32_t periodMs, TimerRoutine routine);  // 0 when none is left
void StopTimer(uintptr_t timerId);

// Whether modules loaded from now on have their Windows timers delivered here, by simulated
// time (the default), or keep the system's, delivered by a real message loop. Win32 only.
void InterceptTimers(bool intercept);

// Advances simulated time: each running timer fires once for every period that passes, in the
// order the timers were started. ClockMs is the host's clock, which the timer routines receive.
void AdvanceTime(uint32_t milliseconds);
uint32_t ClockMs(void);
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

// The image an icon element shows now: its value (update_cb, else its variable) times its
// scale plus its offset, truncated to 0..num_icons - 1.
int IconImage(const IconElement *icon);

// Finds bitmap `id` in a module's resources.
bool FindBitmap(const void *resources, int32_t id, Bitmap *bitmap);

}  // namespace panelhost

#endif
