// message_loop_win32.cpp - the real message loop of message_loop.h.
#include "panelsim/message_loop.h"

#include <windows.h>

namespace {
// Zero-initialized as a global, so RealTimers() reports false until SetRealTimers is called.
bool realTimers;
}

bool RealTimers(void)
{
    return realTimers;
}

void SetRealTimers(bool real)
{
    realTimers = real;
}

void RunMessageLoop(uint32_t milliseconds)
{
    DWORD start = GetTickCount();
    for (;;) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        DWORD passed = GetTickCount() - start;
        if (passed >= milliseconds) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}
