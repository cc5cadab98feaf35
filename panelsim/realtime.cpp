// realtime.cpp - the real-time loops' clock, their seconds and the stop request.
#include "panelsim/realtime.h"

#include <signal.h>
#include <string.h>
#include <time.h>

#include <initializer_list>

#include "panelsim/flown_aircraft.h"
#include "panelsim/panel.h"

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

double RunDueTicks(double now, double next, double period)
{
    FlownPoll(nullptr);  // FlightGear's newest sample, published at once
    if (FlownPaused()) {
        PanelTakeEvents();
        return now + period;  // paused: no second runs, the next one a period after the pause ends
    }
    for (int ticks = 0; now >= next && ticks < 1000; ticks++) {
        PanelTick();
        next += period;
    }
    PanelTakeEvents();                         // the model has acted on them
    return now >= next ? now + period : next;  // far behind: the backlog dropped
}

double MonotonicSeconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}
