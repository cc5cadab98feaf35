// guidance_alerts.cpp - the destination figures and the flight messages they raise.
//
// Esad is the distance still to fly along the plan (ZELK_GetFlightDistance) as still-air
// distance. "APPROACHING <ident>" is said once when a flown plan comes within 10 NM of its
// last waypoint (again only after it was more than 15 NM away or the destination changed).
// "FUEL BELOW RESERVES" is said once when the fuel expected overhead the destination (fuel on
// board less the planning fuel flow over the time to go) falls below the reserves entered on
// the fuel page, and again only after it has been back above them.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "zelk/guidance.h"
#include "zelk/plan.h"
#include "zelk/zelk.h"

namespace zelk {
namespace {

const double ApproachingNm = 10.0;
const double ApproachRearmNm = 15.0;

const WptRecord *approachSaidFor;  // destination the approach message was given for
int fuelSaid;                      // the fuel message stands

void CheckApproach(const WptRecord *destination, double distance)
{
    if (approachSaidFor != nullptr && (approachSaidFor != destination || distance > ApproachRearmNm))
        approachSaidFor = nullptr;
    if (ActiveIndex() < 0 || approachSaidFor != nullptr || distance > ApproachingNm) return;
    approachSaidFor = destination;
    AddIdentMessage("APPROACHING ", destination->Ident);
}

void CheckFuel(const NavData *nav, double distance)
{
    double reserves = (double)nav->AlternateFuel + nav->HoldFuel + nav->ExtraFuel;
    if (!(reserves > 0)) {
        fuelSaid = 0;
        return;
    }
    double hours = nav->GroundSpeed > 1.0 ? distance / nav->GroundSpeed : 0;
    double flow = nav->TotalFuelFlow > 0 ? nav->TotalFuelFlow : 0;
    double overhead = nav->FuelOnBoard - flow * hours;
    if (overhead >= reserves) {
        fuelSaid = 0;
    } else if (!fuelSaid) {
        fuelSaid = 1;
        ZELK_AddMessage("FUEL BELOW RESERVES");
    }
}

}  // namespace

void ResetAlerts()
{
    approachSaidFor = nullptr;
    fuelSaid = 0;
}

void AddIdentMessage(const char *prefix, const char *ident)
{
    char text[64];
    snprintf(text, sizeof text, "%s%.*s", prefix, (int)strnlen(ident, sizeof(WptRecord::Ident)), ident);
    ZELK_AddMessage(text);
}

void UpdateDestinationAndFuel(NavData *nav, int haveGroundVector)
{
    int count = PlanCount();
    double distance = count > 0 ? ZELK_GetFlightDistance() : 0;
    if (!isfinite(distance)) distance = 0;
    nav->Esad = StillAirDistance(nav, distance);
    if (count > 0) CheckApproach(PlanAt(count - 1), distance);
    if (haveGroundVector) CheckFuel(nav, distance);
}

}  // namespace zelk
