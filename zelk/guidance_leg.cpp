// guidance_leg.cpp - the active flight-plan leg: where the aircraft is on it, sequencing, and
// the heading that flies it.
//
// The active leg ends at NavData.ToWpt and starts at its previous plan waypoint, or at the
// present position where a direct-to was set up (FromPpos), or, for a first plan waypoint,
// at the position where it became active. ToDist, ToBearing (magnetic) and CrossTrack
// (negative = left of the great circle) follow the leg in every mode. In flight-plan guidance
// (mode 1) the TO waypoint is passed when the distance still to go along the leg falls within
// the turn anticipation for the next leg (standard-rate turn radius x detmath::Tan(half the course
// change), the change counted at most 120 degrees) or below 0 (abeam): ToWpt moves to the next
// waypoint, FromPpos is cleared, a vertical path starting at the passed waypoint moves on too,
// and a message says so. The last waypoint has no leg after it: once the aircraft is abeam it
// (or beyond), "END OF PLAN" is said, once, and ZELK_HostPlanEnded reports it until another
// waypoint becomes active or the aircraft is again more than a mile before this one (a
// direct-to back to it). ApLateralValue is then the wind-corrected heading of InterceptTrack,
// made magnetic.
#include <math.h>

#include "detmath/detmath.h"
#include "zelk/geo.h"
#include "zelk/guidance.h"
#include "zelk/plan.h"
#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

namespace zelk {
namespace {

// A leg shorter than this has no direction of its own.
const double PointLegNm = 0.01;
// Intercept angle per NM of cross-track error, and its limit.
const double InterceptDegPerNm = 20.0;
const double MaxInterceptDeg = 45.0;
// The largest course change the turn anticipation counts.
const double MaxAnticipatedTurnDeg = 120.0;
// Distance still to go before the last waypoint that says the end of the plan again.
const double EndOfPlanRearmNm = 1.0;

const WptRecord *lastToWpt;   // ToWpt at the last update
double originLat, originLon;  // the aircraft's position when ToWpt last changed
int activeIndex = -1;         // plan index of ToWpt at the last update
double planToDist;            // aircraft to ToWpt at the last update
const WptRecord *endedAt;     // the last waypoint once passed ("END OF PLAN" said), else null

double Clamp(double value, double low, double high)
{
    return value < low ? low : value > high ? high : value;
}

// Where the leg to the plan waypoint at `index` starts.
void LegOrigin(int index, double *lat, double *lon)
{
    const WptRecord *to = PlanAt(index);
    if (to->FromPpos) {
        DirectToOrigin(lat, lon);
    } else if (index > 0) {
        *lat = PlanAt(index - 1)->Lat;
        *lon = PlanAt(index - 1)->Lon;
    } else {
        *lat = originLat;
        *lon = originLon;
    }
}

// Turn anticipation, NM, for the course change at the end of `leg` onto the leg to `next`.
double TurnAnticipation(const NavData *nav, const WptRecord &to, const WptRecord &next, const LegView &leg,
                        double originLat, double originLon)
{
    double inbound = leg.lengthNm >= PointLegNm
                         ? WrapDeg360(CourseDeg(to.Lat, to.Lon, originLat, originLon) + 180.0)
                         : leg.trackDeg;
    double change = fabs(HeadingDifference(inbound, CourseDeg(to.Lat, to.Lon, next.Lat, next.Lon)));
    if (change > MaxAnticipatedTurnDeg) change = MaxAnticipatedTurnDeg;
    double radius = nav->GroundSpeed / 3600.0 / (TurnRateDegPerSec * RadPerDeg);
    double distance = radius * detmath::Tan(change * 0.5 * RadPerDeg);
    return isfinite(distance) && distance > 0 ? distance : 0;
}

// Makes the waypoint after the one at `index` the active one.
void Sequence(NavData *nav, int index)
{
    WptRecord *passed = PlanAt(index), *next = PlanAt(index + 1);
    passed->FromPpos = 0;
    next->FromPpos = 0;
    nav->ToWpt = next;
    if (nav->VnavWpt == passed) nav->VnavWpt = next;
    PlanRelink();  // the passed waypoint's leg is an ordinary plan leg again
    AddIdentMessage("WPT PASSED ", passed->Ident);
}

// The end of the plan: the active waypoint is the last and the aircraft is abeam it or past it.
void CheckEndOfPlan(const WptRecord *to, const LegView &leg, int isLast)
{
    if (endedAt != nullptr && (endedAt != to || !isLast || leg.alongToGo > EndOfPlanRearmNm))
        endedAt = nullptr;
    if (endedAt != nullptr || !isLast || leg.alongToGo > 0) return;
    endedAt = to;
    ZELK_AddMessage("END OF PLAN");
}

}  // namespace

void ResetPlanGuidance()
{
    lastToWpt = nullptr;
    originLat = originLon = 0;
    activeIndex = -1;
    planToDist = 0;
    endedAt = nullptr;
}

LegView ViewLeg(double fromLat, double fromLon, double toLat, double toLon, double acftLat, double acftLon)
{
    LegView view;
    view.lengthNm = DistanceNm(fromLat, fromLon, toLat, toLon);
    if (view.lengthNm < PointLegNm) {
        view.crossTrack = 0;
        view.alongToGo = DistanceNm(acftLat, acftLon, toLat, toLon);
        view.trackDeg = CourseDeg(acftLat, acftLon, toLat, toLon);
        return view;
    }
    // Spherical cross-track and along-track distances from the leg's start.
    double legCourse = CourseDeg(fromLat, fromLon, toLat, toLon);
    double toAircraft = DistanceNm(fromLat, fromLon, acftLat, acftLon) / EarthRadiusNm;
    double angle = (CourseDeg(fromLat, fromLon, acftLat, acftLon) - legCourse) * RadPerDeg;
    double crossRad = detmath::Asin(Clamp(detmath::Sin(toAircraft) * detmath::Sin(angle), -1, 1));
    double cosCross = detmath::Cos(crossRad);
    double alongRad = cosCross > 1e-12 ? detmath::Acos(Clamp(detmath::Cos(toAircraft) / cosCross, -1, 1)) : 0;
    double along = (detmath::Cos(angle) < 0 ? -alongRad : alongRad) * EarthRadiusNm;
    view.crossTrack = crossRad * EarthRadiusNm;
    view.alongToGo = view.lengthNm - along;
    // The leg's course abeam the aircraft (it changes along a great circle); past the TO
    // waypoint the great circle goes on away from it.
    double abeamLat, abeamLon;
    PointAt(fromLat, fromLon, legCourse, along, &abeamLat, &abeamLon);
    double towardTo = CourseDeg(abeamLat, abeamLon, toLat, toLon);
    if (view.alongToGo > PointLegNm)
        view.trackDeg = towardTo;
    else if (view.alongToGo < -PointLegNm)
        view.trackDeg = WrapDeg360(towardTo + 180.0);
    else
        view.trackDeg = WrapDeg360(CourseDeg(toLat, toLon, fromLat, fromLon) + 180.0);  // at TO
    return view;
}

double InterceptTrack(const LegView &leg)
{
    double intercept = Clamp(leg.crossTrack * InterceptDegPerNm, -MaxInterceptDeg, MaxInterceptDeg);
    return WrapDeg360(leg.trackDeg - intercept);
}

void UpdatePlanGuidance(NavData *nav, int haveGroundVector)
{
    int index = PlanIndexOf(nav->ToWpt);
    activeIndex = nav->ToWpt != nullptr ? index : -1;
    if (activeIndex < 0) {
        lastToWpt = nullptr;
        endedAt = nullptr;
        nav->ToDist = 0;
        nav->ToBearing = 0;
        nav->CrossTrack = 0;
        planToDist = 0;
        if (nav->GuidanceMode == GUIDANCE_FLIGHT_PLAN) nav->ApLateralValue = WrapDeg360(nav->Heading);
        return;
    }
    if (nav->ToWpt.get() != lastToWpt) {  // a new active waypoint: a first one is flown from here
        lastToWpt = nav->ToWpt;
        originLat = nav->AcftLat;
        originLon = nav->AcftLon;
    }
    // Activating on the FPL page clears a direct-to target's mark but leaves it the figures of
    // the present-position leg: every waypoint without the mark shows its plan leg again.
    PlanRelink();
    LegView leg;
    for (int pass = 0; pass < 2; pass++) {  // a second pass describes the leg after a sequencing
        const WptRecord *to = PlanAt(activeIndex);
        double fromLat, fromLon;
        LegOrigin(activeIndex, &fromLat, &fromLon);
        leg = ViewLeg(fromLat, fromLon, to->Lat, to->Lon, nav->AcftLat, nav->AcftLon);
        planToDist = DistanceNm(nav->AcftLat, nav->AcftLon, to->Lat, to->Lon);
        nav->ToDist = planToDist;
        nav->ToBearing = WrapDeg360(CourseDeg(nav->AcftLat, nav->AcftLon, to->Lat, to->Lon) + nav->MagVar);
        nav->CrossTrack = leg.crossTrack;
        const WptRecord *next = PlanAt(activeIndex + 1);
        if (pass > 0 || nav->GuidanceMode != GUIDANCE_FLIGHT_PLAN || next == nullptr) break;
        double anticipation = haveGroundVector ? TurnAnticipation(nav, *to, *next, leg, fromLat, fromLon) : 0;
        if (leg.alongToGo > anticipation) break;
        Sequence(nav, activeIndex);
        activeIndex++;
        lastToWpt = nav->ToWpt;
    }
    if (nav->GuidanceMode == GUIDANCE_FLIGHT_PLAN) {
        CheckEndOfPlan(PlanAt(activeIndex), leg, PlanAt(activeIndex + 1) == nullptr);
        nav->ApLateralValue = MagneticHeading(nav, WindCorrectedHeading(nav, InterceptTrack(leg)));
    }
}

double PlanToDist()
{
    return activeIndex >= 0 ? planToDist : 0;
}

int ActiveIndex()
{
    return activeIndex;
}

}  // namespace zelk

int32_t ZELK_HostPlanEnded(void)
{
    return zelk::endedAt != nullptr ? 1 : 0;
}
