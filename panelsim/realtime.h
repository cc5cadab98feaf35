// realtime.h - what the real-time loops (the terminal panel and the headless web panel) share:
// a monotonic clock, the ticks due by it, and the stop request of Ctrl-C, SIGTERM and SIGHUP.
#ifndef PANELSIM_REALTIME_H
#define PANELSIM_REALTIME_H

// Makes SIGINT, SIGTERM and SIGHUP request a stop instead of ending the process.
void CatchStopSignals(void);

// True once one of those signals came.
bool StopRequested(void);

// Seconds of a monotonic clock.
double MonotonicSeconds(void);

// The ticks due by `now`, one per `period` from `next` on (at most 1000; a larger backlog is
// dropped), then the key events the aircraft has acted on taken. Returns when the next tick is
// due. FlightGear's newest sample is published first; while paused no tick runs.
double RunDueTicks(double now, double next, double period);

#endif
