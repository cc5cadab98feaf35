// realtime.h - what the real-time loops (the terminal panel and the headless web panel) share:
// a monotonic clock and the stop request of Ctrl-C, SIGTERM and SIGHUP.
#ifndef PANELSIM_REALTIME_H
#define PANELSIM_REALTIME_H

// Makes SIGINT, SIGTERM and SIGHUP request a stop instead of ending the process.
void CatchStopSignals(void);

// True once one of those signals came.
bool StopRequested(void);

// Seconds of a monotonic clock.
double MonotonicSeconds(void);

#endif
