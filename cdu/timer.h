// timer.h - the unit's one-second timer and what each tick does.
//
// TimerTick runs once a second while the unit is on: the power check (off or inhibited: power
// down, blank the screen, stop the timer), sampling and the autopilot targets while this unit
// holds the sampling role, the redraw of the page when the page table marks it live (on the
// credit page also its count towards INIT), the MSG annunciator on line 1, and a redraw request. The timer is
// a window-less Windows timer (platform/os.h), delivered on the thread that delivers clicks.
#ifndef CDU_TIMER_H
#define CDU_TIMER_H

#include <stdint.h>

#include "platform/os.h"

// The timer routine; the four host arguments are ignored.
void OS_CALLBACK TimerTick(void *window, uint32_t message, uintptr_t timerId, uint32_t time);

// StartTimer replaces a running timer; StopTimer without one is harmless.
void StartTimer(void);
void StopTimer(void);
int TimerRunning(void);

#endif
