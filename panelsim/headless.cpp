// headless.cpp - the real-time loop without a terminal.
#include "panelsim/headless.h"

#include <signal.h>
#include <string.h>
#include <time.h>

#include "panelsim/panel.h"
#include "panelsim/web_server.h"

namespace {

volatile sig_atomic_t stopRequested;  // set by Ctrl-C, SIGTERM, SIGHUP
const double StopCheckSeconds = 0.1;  // the longest rest between looks at stopRequested

void OnSignal(int)
{
    stopRequested = 1;
}

double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

void RunHeadless(double speed)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);

    double period = 1.0 / speed;
    double next = Now() + period;
    while (!stopRequested) {
        double now = Now();
        for (int ticks = 0; now >= next && ticks < 1000; ticks++) {
            PanelTick();
            next += period;
        }
        if (now >= next) next = now + period;  // far behind: drop the backlog
        PanelTakeEvents();                     // the model has acted on them
        WebExchange();
        double rest = next - Now();
        WebWaitForInput(rest < StopCheckSeconds ? rest : StopCheckSeconds);
    }
}
