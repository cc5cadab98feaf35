// message_loop.h - a real Windows message loop for a while (Win32 only): with --real-timers the
// modules' SetTimer timers are the system's, delivered by this loop on this thread as the
// simulator's own loop delivers them.
#ifndef PANELSIM_MESSAGE_LOOP_H
#define PANELSIM_MESSAGE_LOOP_H

#include <stdint.h>

// Whether the modules keep the system's timers (--real-timers).
bool RealTimers(void);
void SetRealTimers(bool real);

// Dispatches the thread's messages (timer messages among them) for `milliseconds` of real time.
void RunMessageLoop(uint32_t milliseconds);

#endif
