// guidance.h - the guidance the library computes once a simulated second (ZELK_HostUpdate).
//
// From what the gauge sampled into NavData (position, altitude, heading, variation, wind,
// clock, fuel) the update works out the ground vector and the wind figures, flies the active
// flight-plan leg (cross-track, sequencing, the heading to steer), the holding pattern or the
// commanded heading, the vertical path to the next altitude constraint, and raises the
// library's flight messages. Each concern has its own guidance_*.cpp; this header is what they
// share. Internal to zelk/.
//
// Reference of the headings: NavData.Heading (the simulator's variable 81), CmdHdg (the HDG
// page) and ApLateralValue (the heading bug, key event 66042) are magnetic, as are the courses,
// bearings and holding courses shown to the pilot (Course, ToBearing, HoldInbound, DtoTrack).
// The geometry (great circles, the wind triangle, the ground track, intercepts, the holding's
// legs and turns) is worked in true terms; headings cross over with the variation at the
// aircraft, NavData.MagVar (+ West): true = magnetic - MagVar, magnetic = true + MagVar.
// Heading mode compares magnetic headings only. Every figure written into NavData is finite:
// each division is guarded.
#ifndef ZELK_GUIDANCE_H
#define ZELK_GUIDANCE_H

#include "shell/navdata.h"

namespace zelk {

// Standard-rate turn, degrees per second; the turn radius and the turn anticipation use it.
const double TurnRateDegPerSec = 3.0;
// Steepest climb or descent the vertical path asks for, feet per minute.
const double MaxVerticalSpeed = 6000.0;

// Forgets every remembered sample, leg origin, holding timer, turn and message latch, and
// gives the external power back (tests; a host that restarts a flight). NavData is left as it
// is. The Reset* routines below do it file by file.
void ResetGuidance();

// 1 while the host has taken the external supply away (ZELK_HostSetExternalPower): the unit
// cannot be powered on.
int ExternalPowerLost();
void ResetGroundVector();
void ResetPlanGuidance();
void ResetHolding();
void ResetHeadingMode();
void ResetAlerts();

// --- ground vector and wind (guidance_wind.cpp) -------------------------------------------

// Ground speed and track from the previous sample to this one, then TrueAirspeed, HeadWind and
// DriftAngle. Returns 1 when a ground vector is known (two samples `elapsedSeconds` apart),
// 0 after a reset, a jump of the position (repositioning) or a step without time.
int UpdateGroundVector(NavData *nav, double elapsedSeconds);
// Ground track of the last vector, degrees true (the true heading while the aircraft stands).
double GroundTrack();
// The true heading that makes good the true `trackDeg` in the sampled wind, at TrueAirspeed
// (no correction while the airspeed is unknown).
double WindCorrectedHeading(const NavData *nav, double trackDeg);
// Equivalent still-air distance of `groundNm`: groundNm x TAS / (TAS - headwind); groundNm
// itself while that ratio is not defined.
double StillAirDistance(const NavData *nav, double groundNm);

// --- steering helpers (guidance_heading.cpp) -----------------------------------------------

// The aircraft's true heading: the sampled magnetic Heading less MagVar, 0 <= result < 360
// (a figure that is not finite counts as 0).
double TrueHeading(const NavData *nav);
// The magnetic heading, 0 <= result < 360, of the true heading `trueDeg` at the aircraft: what
// ApLateralValue takes.
double MagneticHeading(const NavData *nav, double trueDeg);

// Signed difference to - from, degrees, in [-180, 180).
double HeadingDifference(double fromDeg, double toDeg);
// The heading to command for a turn from `headingDeg` to `targetDeg` in direction `dir`
// (+1 right, -1 left, 0 the shorter way), so that an autopilot which turns the shorter way
// toward what it is given turns the chosen way: while more than 120 degrees remain, a heading
// 90 degrees on in that direction; then the target itself, as given.
double TurnCommand(double headingDeg, double targetDeg, int dir);
// Heading mode: ApLateralValue from CmdHdg and HdgTurn, all magnetic like Heading.
// `enteringMode` is 1 on the first update in heading mode (a turn in a chosen direction starts
// afresh).
void UpdateHeadingMode(NavData *nav, int enteringMode);

// --- a leg between two points (guidance_leg.cpp) --------------------------------------------

// A great-circle leg from (fromLat, fromLon) to (toLat, toLon) seen from the aircraft.
struct LegView {
    double lengthNm;    // from - to
    double crossTrack;  // NM, negative = left of the leg
    double alongToGo;   // NM along the leg still to go to `to` (negative once passed abeam)
    double trackDeg;    // true course of the leg abeam the aircraft
};
LegView ViewLeg(double fromLat, double fromLon, double toLat, double toLon, double acftLat, double acftLon);
// The true track that captures and holds the leg: its course turned toward it by an intercept
// angle growing with the cross-track error (20 degrees a NM), at most 45 degrees.
double InterceptTrack(const LegView &leg);

// Flight-plan guidance: ToDist, ToBearing, CrossTrack for the active leg (all modes), and in
// mode 1 the sequencing of the waypoints and ApLateralValue. With a waypoint active it first
// recomputes the plan's legs (a direct-to leg keeps its own).
void UpdatePlanGuidance(NavData *nav, int haveGroundVector);
// Distance from the aircraft to the active waypoint (0 without one), and the index of the
// active waypoint in the plan (-1 without one) as the last update found them.
double PlanToDist();
int ActiveIndex();

// --- holding (guidance_hold.cpp) -------------------------------------------------------------

// HoldEntry while the holding is not yet flown; in mode 2 the holding itself (HoldStage,
// HoldInProgress, ToDist and ToBearing to the fix, ApLateralValue, the resume at the fix).
// `enteringMode` is 1 on the first update in mode 2.
void UpdateHolding(NavData *nav, double elapsedSeconds, int enteringMode, int haveGroundVector);
// The entry (HoldEntryKind) for an aircraft whose magnetic course to the fix is `courseToFixDeg`.
int HoldingEntryFor(double courseToFixDeg, double inboundDeg, int turnLeft);

// --- vertical path (guidance_vertical.cpp) ---------------------------------------------------

// ApVerticalValue1/2, VnavPposDist and VnavPposValue from VnavWpt's altitude constraint.
void UpdateVerticalPath(NavData *nav);
// The vertical speed (feet per minute) that climbs or descends `altitudeChangeFt` over
// `distanceNm` at `groundSpeed`, within MaxVerticalSpeed (the time to go counted at least six
// seconds); 0 without a ground speed.
double RequiredVerticalSpeed(double altitudeChangeFt, double distanceNm, double groundSpeed);

// --- destination, fuel and messages (guidance_alerts.cpp) ------------------------------------

// Esad, and the messages of approaching the destination and of fuel below the reserves.
void UpdateDestinationAndFuel(NavData *nav, int haveGroundVector);
// Adds a message made of `prefix` and a record's identifier.
void AddIdentMessage(const char *prefix, const char *ident);

}  // namespace zelk

#endif
