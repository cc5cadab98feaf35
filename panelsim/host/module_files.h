// module_files.h - what the panel host runtime needs of the system to load a module file:
// open it, find its exports and its bitmap resources, close it. module_files_posix.cpp does
// it with dlopen and the exported ModuleResources table; module_files_win32.cpp with
// LoadLibrary and the module's resource section, and there also points the module's imports
// of the Windows timers at the timer routines the host hands it (panel_host.h, InterceptTimers).
// Below the runtime (panel_host.cpp), which alone calls these.
#ifndef PANELSIM_HOST_MODULE_FILES_H
#define PANELSIM_HOST_MODULE_FILES_H

#include <stddef.h>
#include <stdint.h>

namespace panelhost {

// The host's own timers, which a module's imports of SetTimer and KillTimer are pointed at
// (Win32; the Linux modules reach the host through platform/host_timer.h). `routine` is the
// module's timer routine (a TIMERPROC).
struct HostTimers {
    uintptr_t (*start)(uint32_t periodMs, void *routine);
    void (*stop)(uintptr_t timerId);
};

// The loaded module, or null with a message in error. With `timers` null the module keeps the
// system's timers.
void *OpenModuleFile(const char *path, const HostTimers *timers, char *error, size_t errorSize);
void CloseModuleFile(void *handle);
void *FindModuleSymbol(void *handle, const char *name);

// What the module's install routines receive as their resource handle.
void *ModuleResourcesOf(void *handle);

// The bytes of bitmap `id` as a device-independent bitmap (header, palette, rows).
bool FindDib(const void *resources, int32_t id, const uint8_t **dib, size_t *size);

}  // namespace panelhost

#endif
