// os.h - the four operating-system services a gauge needs.
//
// The current directory, the lookup of a module that the host has already loaded (never
// loading one), the lookup of an entry point in it, and a window-less periodic timer
// delivered on the thread that delivers clicks and gauge calls. os_win32.cpp implements them
// with Win32; os_posix.cpp with POSIX and the panel host runtime's message loop.
#ifndef PLATFORM_OS_H
#define PLATFORM_OS_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define OS_CALLBACK __stdcall
#else
#define OS_CALLBACK
#endif

// A timer routine, called with the window (none), the message, the timer id and the time;
// the gauges ignore all four.
typedef void(OS_CALLBACK *OsTimerProc)(void *window, uint32_t message, uintptr_t timerId, uint32_t time);

// Writes the current directory, NUL-terminated, into buffer. Returns its length, or 0 when
// it does not fit (size counts the NUL) or cannot be read.
int OsCurrentDirectory(char *buffer, int size);

// The module already loaded from path, or null. Never loads it.
void *OsFindLoadedModule(const char *path);

// The entry point `name` of a module found above, or null.
void *OsFindEntryPoint(void *module, const char *name);

// Starts a periodic timer; returns its id, 0 when none could be made.
uintptr_t OsStartTimer(uint32_t periodMs, OsTimerProc proc);
void OsStopTimer(uintptr_t timerId);

#endif
