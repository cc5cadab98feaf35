// realtime_clock.cpp - the monotonic clock and the stop request (realtime_clock.h): a signal
// handler that only sets a flag.
#include "panelsim/realtime_clock.h"

#include <signal.h>
#include <string.h>
#include <time.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t stopRequested;

void OnSignal(int)
{
    stopRequested = 1;
}

}  // namespace

void CatchStopSignals(void)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool StopRequested(void)
{
    return stopRequested != 0;
}

double MonotonicSeconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}
