// os_fake.cpp - the services of os.h for the in-process gauge tests.
//
// The loaded-module lookup answers with the fake library (tests/support/fake_zelk.h) when the
// path is the one the gauge must use and the fake is "loaded"; entry points come from the
// fake's table. Timers go to the linked panel host runtime, as on Linux.
#include <string.h>
#include <unistd.h>

#include "panelsim/host/panel_host.h"
#include "platform/host_timer.h"
#include "platform/os.h"
#include "tests/support/fake_zelk.h"

namespace {
char fakeModule;  // its address is the fake library's module handle
}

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
    static const char suffix[] = "/MODULES/ZELK.so";
    size_t length = strlen(path), suffixLength = sizeof suffix - 1;
    bool named = length > suffixLength && strcmp(path + length - suffixLength, suffix) == 0;
    return named && fake::Loaded() ? &fakeModule : nullptr;
}

void *OsFindEntryPoint(void *module, const char *name)
{
    return module == &fakeModule ? fake::EntryPoint(name) : nullptr;
}

uintptr_t OsStartTimer(uint32_t periodMs, OsTimerProc proc)
{
    return PanelHostSetTimer(periodMs, proc);
}

void OsStopTimer(uintptr_t timerId)
{
    if (timerId != 0) PanelHostKillTimer(timerId);
}
