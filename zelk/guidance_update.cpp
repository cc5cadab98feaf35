// guidance_update.cpp - the host's once-a-second update, and the host's power and sampling
// settings.
//
// ZELK_HostUpdate runs the guidance of guidance.h in order: ground vector and wind, the
// active leg, the holding, the heading mode, the vertical path, the destination and fuel. It
// does nothing while the unit is off; while nobody samples the aircraft (SamplingOn 0) it
// keeps no sample, so the ground speed never spans a gap. ZELK_HostSetExternalPower takes
// the unit's supply away (PowerOn held at 0 at every update until it is given back);
// ZELK_HostSetOtherUnitSampling plays another unit holding the sampling role.
#include <math.h>

#include "zelk/arena.h"
#include "zelk/geo.h"
#include "zelk/guidance.h"
#include "zelk/zelk_host.h"

namespace zelk {
namespace {

int externalPowerLost;  // the host has taken the supply away
int previousMode;       // GuidanceMode at the end of the last update

}  // namespace

int ExternalPowerLost()
{
    return externalPowerLost;
}

void ResetGuidance()
{
    externalPowerLost = 0;
    previousMode = 0;
    ResetGroundVector();
    ResetPlanGuidance();
    ResetHolding();
    ResetHeadingMode();
    ResetAlerts();
}

}  // namespace zelk

using namespace zelk;

void ZELK_HostUpdate(double elapsedSeconds)
{
    NavData *nav = Nav();
    if (externalPowerLost) nav->PowerOn = 0;
    if (nav->PowerOn == 0 || nav->SamplingOn == SAMPLING_FREE) {
        ResetGroundVector();
        return;
    }
    if (!isfinite(nav->AcftLat) || !isfinite(nav->AcftLon)) return;  // no usable sample
    if (!(elapsedSeconds > 0) || !isfinite(elapsedSeconds)) elapsedSeconds = 0;

    int haveGroundVector = UpdateGroundVector(nav, elapsedSeconds);
    int mode = nav->GuidanceMode;
    int entering = mode != previousMode;
    UpdatePlanGuidance(nav, haveGroundVector);
    UpdateHolding(nav, elapsedSeconds, mode == GUIDANCE_HOLDING && entering, haveGroundVector);
    if (mode == GUIDANCE_HEADING) UpdateHeadingMode(nav, entering);
    if (mode != GUIDANCE_FLIGHT_PLAN && mode != GUIDANCE_HOLDING && mode != GUIDANCE_HEADING)
        nav->ApLateralValue = WrapDeg360(nav->Heading);
    UpdateVerticalPath(nav);
    UpdateDestinationAndFuel(nav, haveGroundVector);
    previousMode = nav->GuidanceMode;
}

void ZELK_HostSetExternalPower(int32_t available)
{
    externalPowerLost = available == 0;
    if (externalPowerLost) Nav()->PowerOn = 0;
}

void ZELK_HostSetOtherUnitSampling(int32_t holding)
{
    NavData *nav = Nav();
    if (holding)
        nav->SamplingOn = SAMPLING_OTHER_UNIT;
    else if (nav->SamplingOn == SAMPLING_OTHER_UNIT)
        nav->SamplingOn = SAMPLING_FREE;
}
