// os_posix.cpp - the services of os.h on Linux.
//
// Modules are found with dlopen(RTLD_NOLOAD), so a module the host did not load is never
// loaded here. Timers come from the panel host runtime, which delivers them from its message
// loop just as Windows delivers a window-less timer (platform/host_timer.h).
#include "platform/os.h"

#include <dlfcn.h>
#include <string.h>
#include <unistd.h>

#include "platform/host_timer.h"

#pragma weak PanelHostSetTimer
#pragma weak PanelHostKillTimer

int OsCurrentDirectory(char *buffer, int size)
{
    if (size <= 0 || getcwd(buffer, (size_t)size) == nullptr) {
        if (size > 0) buffer[0] = '\0';
        return 0;
    }
    return (int)strlen(buffer);
}

void *OsFindLoadedModule(const char *path)
{
    void *module = dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL);
    if (module != nullptr) dlclose(module);  // drops only the reference NOLOAD added
    return module;
}

void *OsFindEntryPoint(void *module, const char *name)
{
    return module != nullptr ? dlsym(module, name) : nullptr;
}

uintptr_t OsStartTimer(uint32_t periodMs, OsTimerProc proc)
{
    return PanelHostSetTimer != nullptr ? PanelHostSetTimer(periodMs, proc) : 0;
}

void OsStopTimer(uintptr_t timerId)
{
    if (PanelHostKillTimer != nullptr && timerId != 0) PanelHostKillTimer(timerId);
}
