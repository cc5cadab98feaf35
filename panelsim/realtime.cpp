// realtime.cpp - the real-time loop (realtime.h): the seconds due by the clock, the browsers'
// exchange, and the terminal's frame and keys or the rest until the next input.
#include "panelsim/realtime.h"

#include <math.h>

#include "panelsim/flown_aircraft.h"
#include "panelsim/keyboard.h"
#include "panelsim/panel.h"
#include "panelsim/realtime_clock.h"
#include "panelsim/terminal.h"
#include "panelsim/web_server.h"

namespace {

const double StopCheckSeconds = 0.1;  // the longest rest between looks at StopRequested

// The simulation speeds < and > step through, simulated seconds per real second.
const double SpeedSteps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5,  1,    2,    5,    10,
                             20,   50,   100,  200, 500, 1000, 2000, 5000, 10000};
const int SpeedStepCount = (int)(sizeof SpeedSteps / sizeof SpeedSteps[0]);

// The ticks due by `now`, one per `period` from `next` on (at most 1000; a larger backlog is
// dropped), then the key events the aircraft has acted on taken. Returns when the next tick is
// due. FlightGear's newest sample is published first; while paused no tick runs.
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

// Does what a key typed in the terminal does. Returns false for the quit key.
bool DoAction(int action, double *speed, double *period, double *next)
{
    if (action == ACTION_QUIT) return false;
    if (action == ACTION_SLOWER || action == ACTION_FASTER || action == ACTION_REAL_TIME) {
        int direction = action == ACTION_SLOWER ? -1 : action == ACTION_FASTER ? 1 : 0;
        if (FlownIsFlightGear()) {
            FlownSetSpeedUp(SpeedUpStep(FlownSpeedUp(), direction));
            return true;
        }
        *speed = SpeedStep(*speed, direction);
        *period = 1.0 / *speed;
        *next = MonotonicSeconds() + *period;
    } else if (action == ACTION_PAUSE) {
        FlownSetPaused(!FlownPaused());
    } else if (action == ACTION_SWITCH) {
        PanelClickSwitch();
    } else if (action >= 0) {
        PanelPressKey(action);
    }
    return true;
}

}  // namespace

bool RunRealTime(double speed, bool withTerminal, std::string *error)
{
    CatchStopSignals();  // before curses, which puts in handlers of its own only where there are none
    if (withTerminal && !TerminalStart(error)) return false;
    if (FlownIsFlightGear()) speed = 1;  // FlightGear flies on its own clock; the panel keeps the real one
    double period = 1.0 / speed;
    double next = MonotonicSeconds() + period;
    while (!StopRequested()) {
        double now = MonotonicSeconds();
        next = RunDueTicks(now, next, period);
        if (!withTerminal) {
            WebExchange();  // the browsers' clicks and keys, then the screen they are shown
            double rest = next - MonotonicSeconds();
            WebWaitForInput(rest < StopCheckSeconds ? rest : StopCheckSeconds);
            continue;
        }
        PanelFrame();  // the frame the terminal shows
        WebExchange();
        TerminalDraw(now, speed);
        if (!DoAction(TerminalReadKey(), &speed, &period, &next)) break;
    }
    if (withTerminal) TerminalEnd();
    return true;
}

double SpeedUpStep(double factor, int direction)
{
    if (direction == 0) return 1;
    double next = direction > 0 ? factor * 2 : factor / 2;
    next = pow(2, round(log2(next)));  // back onto the powers of two
    double limit = FLOWN_SPEED_UP_LIMIT;
    return next < 1 ? 1 : next > limit ? limit : next;
}

double SpeedStep(double speed, int direction)
{
    const double margin = 1.000001;  // a speed given on the command line may lie near a step
    if (direction == 0) return 1;
    if (direction > 0) {
        for (double step : SpeedSteps)
            if (step > speed * margin) return step;
        return SpeedSteps[SpeedStepCount - 1];
    }
    for (int i = SpeedStepCount - 1; i >= 0; i--)
        if (SpeedSteps[i] * margin < speed) return SpeedSteps[i];
    return SpeedSteps[0];
}
