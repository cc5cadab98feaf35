// guidance_vertical.cpp - the vertical path to the altitude constraint of NavData.VnavWpt.
//
// VnavPposDist is the distance to fly to the vertical-path waypoint (to the active waypoint,
// then along the plan; direct when the waypoint is not ahead in the plan). When the waypoint
// carries an AltConstraint, VnavPposValue is the vertical speed that reaches that altitude at
// the waypoint at the present ground speed, ApVerticalValue1 the altitude and
// ApVerticalValue2 that vertical speed, or the pilot's TgtVs when one is set. Without a
// constraint the three are 0. The waypoint itself moves on when the plan guidance passes it
// (guidance_leg.cpp).
#include <math.h>

#include "zelk/geo.h"
#include "zelk/guidance.h"
#include "zelk/plan.h"

namespace zelk {
namespace {

// The time to go never counts below this (six seconds; the vertical speed would grow without
// bound at the waypoint).
const double MinMinutesToGo = 0.1;

double DistanceToVnavWpt(const NavData *nav, int vnavIndex)
{
    const WptRecord *vnav = PlanAt(vnavIndex);
    int active = ActiveIndex();
    if (active < 0 || vnavIndex < active) return DistanceNm(nav->AcftLat, nav->AcftLon, vnav->Lat, vnav->Lon);
    double distance = PlanToDist();
    for (int i = active + 1; i <= vnavIndex; i++) distance += PlanAt(i)->LegDist;
    return distance;
}

}  // namespace

double RequiredVerticalSpeed(double altitudeChangeFt, double distanceNm, double groundSpeed)
{
    if (!(groundSpeed > 1.0) || !isfinite(altitudeChangeFt) || !(distanceNm >= 0)) return 0;
    double minutes = distanceNm / groundSpeed * 60.0;
    if (minutes < MinMinutesToGo) minutes = MinMinutesToGo;
    double speed = altitudeChangeFt / minutes;
    if (!isfinite(speed)) return 0;
    if (speed > MaxVerticalSpeed) return MaxVerticalSpeed;
    if (speed < -MaxVerticalSpeed) return -MaxVerticalSpeed;
    return speed;
}

void UpdateVerticalPath(NavData *nav)
{
    int index = nav->VnavWpt != nullptr ? PlanIndexOf(nav->VnavWpt) : -1;
    nav->VnavPposDist = index >= 0 ? DistanceToVnavWpt(nav, index) : 0;
    const WptRecord *vnav = index >= 0 ? PlanAt(index) : nullptr;
    if (vnav == nullptr || vnav->AltConstraint <= 0) {
        nav->VnavPposValue = 0;
        nav->ApVerticalValue1 = 0;
        nav->ApVerticalValue2 = 0;
        return;
    }
    double altitude = isfinite(nav->Altitude) ? nav->Altitude : 0;
    double required =
        RequiredVerticalSpeed(vnav->AltConstraint - altitude, nav->VnavPposDist, nav->GroundSpeed);
    nav->VnavPposValue = required;
    nav->ApVerticalValue1 = vnav->AltConstraint;
    nav->ApVerticalValue2 = nav->TgtVs != 0 ? nav->TgtVs : required;
}

}  // namespace zelk
