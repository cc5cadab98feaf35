// realtime_clock.h - what every real-time wait of panelsim reads: a monotonic clock, and the
// stop request of Ctrl-C, SIGTERM and SIGHUP.
//
// The real-time loop (realtime.h) catches the signals and ends in order when a stop is
// requested, instead of the process ending wherever it stands; a script (its ticks against
// FlightGear too) ends by the signal, its simulator directory removed first (sim_files.h,
// InstallInterruptCleanup). Linux only, like everything that runs in real time.
#ifndef PANELSIM_REALTIME_CLOCK_H
#define PANELSIM_REALTIME_CLOCK_H

// Makes SIGINT, SIGTERM and SIGHUP request a stop instead of ending the process.
void CatchStopSignals(void);

// True once one of those signals came.
bool StopRequested(void);

// Seconds of a monotonic clock.
double MonotonicSeconds(void);

#endif
