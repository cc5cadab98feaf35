// os_win32.cpp - the services of os.h on Win32.
//
// A module is found with GetModuleHandle (which never loads one); the timer is SetTimer
// without a window, delivered by the simulator thread's message loop. Windows calls a
// window-less timer routine with the timer's id, so a small table maps ids to routines.
#include "platform/os.h"

#include <windows.h>

namespace {

struct TimerSlot {
    UINT_PTR id;
    OsTimerProc proc;
};
TimerSlot timers[4];  // a gauge keeps one timer; room to spare

VOID CALLBACK TimerThunk(HWND window, UINT message, UINT_PTR id, DWORD time)
{
    for (TimerSlot &slot : timers)
        if (slot.id == id && slot.proc != nullptr) slot.proc(window, message, id, time);
}

}  // namespace

int OsCurrentDirectory(char *buffer, int size)
{
    DWORD length = GetCurrentDirectoryA((DWORD)size, buffer);
    if (length == 0 || length >= (DWORD)size) {
        if (size > 0) buffer[0] = '\0';
        return 0;
    }
    return (int)length;
}

void *OsFindLoadedModule(const char *path)
{
    return (void *)GetModuleHandleA(path);
}

void *OsFindEntryPoint(void *module, const char *name)
{
    return module != nullptr ? (void *)GetProcAddress((HMODULE)module, name) : nullptr;
}

uintptr_t OsStartTimer(uint32_t periodMs, OsTimerProc proc)
{
    for (TimerSlot &slot : timers) {
        if (slot.id != 0) continue;
        slot.id = SetTimer(nullptr, 0, periodMs, TimerThunk);
        slot.proc = slot.id != 0 ? proc : nullptr;
        return slot.id;
    }
    return 0;
}

void OsStopTimer(uintptr_t timerId)
{
    if (timerId == 0) return;
    KillTimer(nullptr, timerId);
    for (TimerSlot &slot : timers)
        if (slot.id == timerId) slot = TimerSlot{0, nullptr};
}
