// host_timer.h - the panel host's window-less timers on Linux, the stand-in for the Windows
// SetTimer and KillTimer that the modules call on Win32.
//
// The panel host runtime defines the two functions and its program exports them, so a module
// loaded with dlopen resolves them there, as a Win32 module resolves SetTimer in the system.
// A module declares them weak (`#pragma weak`), so that a module loaded by a host without them
// simply gets no timer.
// The host calls a timer routine from its message loop, on the thread that makes every other
// call, with the timer's id and the host's clock in milliseconds (as Windows passes its tick
// count), never while another routine of the module runs.
#ifndef PLATFORM_HOST_TIMER_H
#define PLATFORM_HOST_TIMER_H

#include <stdint.h>

#if !defined(_WIN32)

typedef void (*HostTimerProc)(void *window, uint32_t message, uintptr_t timerId, uint32_t timeMs);

extern "C" {
// Starts a periodic timer; returns its id, 0 when none could be made.
__attribute__((visibility("default"))) uintptr_t PanelHostSetTimer(uint32_t periodMs, HostTimerProc proc);
__attribute__((visibility("default"))) void PanelHostKillTimer(uintptr_t timerId);
}

#endif

#endif
