// headless.cpp - the real-time loop without a terminal.
#include "panelsim/headless.h"

#include "panelsim/realtime.h"
#include "panelsim/web_server.h"

namespace {

const double StopCheckSeconds = 0.1;  // the longest rest between looks at StopRequested

}  // namespace

void RunHeadless(double speed)
{
    CatchStopSignals();
    double period = 1.0 / speed;
    double next = MonotonicSeconds() + period;
    while (!StopRequested()) {
        next = RunDueTicks(MonotonicSeconds(), next, period);
        WebExchange();
        double rest = next - MonotonicSeconds();
        WebWaitForInput(rest < StopCheckSeconds ? rest : StopCheckSeconds);
    }
}
