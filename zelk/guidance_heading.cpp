// guidance_heading.cpp - heading mode, and the turn helpers every steering mode uses.
//
// In heading mode (GuidanceMode 4) ApLateralValue is the commanded heading CmdHdg; a turn
// asked for to the left or right (HdgTurn 1, 2) is led by a heading 90 degrees on in that
// direction until 120 degrees or less remain, so an autopilot that turns the shorter way
// turns the chosen way. Once the aircraft is within 5 degrees of CmdHdg the turn is done and
// small deviations on either side are corrected the shorter way, never by a full circle.
// Heading, CmdHdg and ApLateralValue are all magnetic, so heading mode needs no variation;
// TrueHeading and MagneticHeading convert for the modes that steer by the geometry.
#include <math.h>

#include "zelk/geo.h"
#include "zelk/guidance.h"

namespace zelk {
namespace {

// Within this of the target a turn is over.
const double TurnDoneDeg = 5.0;
// More than this left to turn in a chosen direction: lead the autopilot.
const double LeadAboveDeg = 120.0;
const double LeadDeg = 90.0;

double lastCmdHdg;  // CmdHdg and HdgTurn of the turn in progress
int lastHdgTurn;
int turnDone;  // the aircraft has reached lastCmdHdg

}  // namespace

void ResetHeadingMode()
{
    lastCmdHdg = 0;
    lastHdgTurn = 0;
    turnDone = 0;
}

double HeadingDifference(double fromDeg, double toDeg)
{
    double difference = fmod(toDeg - fromDeg + 540.0, 360.0);
    if (!isfinite(difference)) return 0;
    if (difference < 0) difference += 360.0;
    return difference - 180.0;
}

double TurnCommand(double headingDeg, double targetDeg, int dir)
{
    if (dir == 0) return targetDeg;
    double remaining = dir > 0 ? WrapDeg360(targetDeg - headingDeg) : WrapDeg360(headingDeg - targetDeg);
    if (remaining > LeadAboveDeg) return WrapDeg360(headingDeg + (dir > 0 ? LeadDeg : -LeadDeg));
    return targetDeg;
}

double TrueHeading(const NavData *nav)
{
    double heading = isfinite(nav->Heading) ? nav->Heading : 0;
    double variation = isfinite(nav->MagVar) ? nav->MagVar : 0;
    return WrapDeg360(heading - variation);
}

double MagneticHeading(const NavData *nav, double trueDeg)
{
    double variation = isfinite(nav->MagVar) ? nav->MagVar : 0;
    return WrapDeg360(trueDeg + variation);
}

void UpdateHeadingMode(NavData *nav, int enteringMode)
{
    double heading = isfinite(nav->Heading) ? nav->Heading : 0;
    double command = nav->CmdHdg;
    if (!(command > 0 && command <= 360)) {  // not set: keep the present heading
        nav->ApLateralValue = WrapDeg360(heading);
        return;
    }
    if (enteringMode || command != lastCmdHdg || nav->HdgTurn != lastHdgTurn) {
        lastCmdHdg = command;
        lastHdgTurn = nav->HdgTurn;
        turnDone = 0;
    }
    if (fabs(HeadingDifference(heading, command)) <= TurnDoneDeg) turnDone = 1;
    int dir = nav->HdgTurn == HDG_TURN_LEFT ? -1 : nav->HdgTurn == HDG_TURN_RIGHT ? 1 : 0;
    nav->ApLateralValue = turnDone || dir == 0 ? command : TurnCommand(heading, command, dir);
}

}  // namespace zelk
