// fuel_plan.cpp - ComputeFuelPlan and its steps.
//
// Each step reads what the steps before it computed. The whole part of a real number is its
// value truncated toward zero; sums and differences of integer fields saturate at the int32
// range, so no entry, however large, makes a field undefined.
#include "cdu/fuel_plan.h"

#include "cdu/sampling.h"
#include "cdu/truncate.h"
#include "platform/sim_ids.h"
#include "shell/navbind.h"

namespace {

const uint32_t EngineFlowVars[4] = {ENGINE1_FF_PPH, ENGINE2_FF_PPH, ENGINE3_FF_PPH, ENGINE4_FF_PPH};
const int64_t MinutesPerDay = 1440;

// Miles per pound at a speed and a fuel flow; 0 without a flow, never negative.
double MilesPerPound(double speed, int32_t flow)
{
    if (flow == 0) return 0;
    double miles = speed / flow;
    return miles > 0 ? miles : 0;  // also turns -0 into 0
}

// 1. Planning ground speed: the pilot's estimate, else the measured one.
void PlanGroundSpeed(NavData &nav)
{
    nav.PlanGroundSpeed = nav.EstGroundSpeed > 0 ? nav.EstGroundSpeed : TruncateToInt32(nav.GroundSpeed);
}

// 2. Destination: the alternate, else the plan's last waypoint along the plan.
void Destination(NavData &nav)
{
    if (nav.DestIsAlternate != 0) {
        nav.DestDist =
            NavLib.ZELK_CalcWptDistance(nav.AcftLat, nav.AcftLon, nav.DestWpt.Lat, nav.DestWpt.Lon);
        return;
    }
    nav.DestDist = NavLib.ZELK_GetFlightDistance();
    int32_t count = NavLib.ZELK_FplGetNWpts();
    const WptRecord *last = count > 0 ? NavLib.ZELK_FplGetWpt(count - 1) : nullptr;
    if (last != nullptr) nav.DestWpt = *last;  // an empty plan keeps the last destination
}

// 3. Time en route and arrival time of the destination.
void DestinationTimes(NavData &nav)
{
    NavLib.ZELK_CalcTime(nullptr, &nav.DestWpt, nav.DestDist, nav.PlanGroundSpeed);
}

// 4, 5. Engines and the planning fuel flow: the pilot's estimate, else the running engines'.
void EnginesAndFuelFlow(NavData &nav)
{
    double engines = ReadSimVar(NUMBER_OF_ENGINES);
    nav.EngineCount = TruncateToInt32(engines);
    if (nav.EstFuelFlow > 0) {
        nav.TotalFuelFlow = nav.EstFuelFlow;
        return;
    }
    for (int i = 0; i < 4; i++) nav.EngineFlow[i] = TruncateToInt32(ReadSimVar(EngineFlowVars[i]));
    int64_t total = nav.EngineFlow[0];
    if (engines > 1) total += nav.EngineFlow[1];
    if (engines > 2) total += nav.EngineFlow[2];
    if (engines > 3) total += nav.EngineFlow[3];
    nav.TotalFuelFlow = SaturateToInt32(total);
}

// 6. Endurance (hours) and range now; without a fuel flow both are 0.
double EnduranceAndRange(NavData &nav)
{
    double endurance = nav.TotalFuelFlow != 0 ? (double)nav.FuelOnBoard / nav.TotalFuelFlow : 0;
    nav.EnduranceHours = TruncateToInt32(endurance);
    nav.EnduranceMinutes = TruncateToInt32((endurance - nav.EnduranceHours) * 60);
    nav.Range = TruncateToInt32(nav.PlanGroundSpeed * endurance);
    return endurance;
}

// 7. Fuel overhead the destination.
void FuelOverhead(NavData &nav, double enRoute)
{
    nav.FuelOverhead =
        SaturateToInt32((int64_t)nav.FuelOnBoard - TruncateToInt32(nav.TotalFuelFlow * enRoute));
}

// 8, 9. Endurance and range left overhead, never below 0.
void OverheadEnduranceAndRange(NavData &nav, double endurance, double enRoute)
{
    double overhead = endurance - enRoute;
    if (!(overhead > 0)) overhead = 0;
    nav.OvhdEnduranceHours = TruncateToInt32(overhead);
    nav.OvhdEnduranceMinutes = TruncateToInt32((overhead - nav.OvhdEnduranceHours) * 60);
    int64_t rangeLeft = (int64_t)nav.Range - TruncateToInt32(nav.PlanGroundSpeed * enRoute);
    nav.OvhdRange = rangeLeft > 0 ? SaturateToInt32(rangeLeft) : 0;
}

// 10, 11. Weights and the fuel used since departure.
void WeightsAndFuelUsed(NavData &nav)
{
    nav.ZeroFuelWeight =
        SaturateToInt32((int64_t)nav.EmptyWeight + nav.CargoWeight + (int64_t)PassengerWeight * nav.PaxCount);
    nav.GrossWeight = SaturateToInt32((int64_t)nav.ZeroFuelWeight + nav.FuelOnBoard);
    nav.FuelUsed = SaturateToInt32((int64_t)nav.DepartureFuel - nav.FuelOnBoard);
}

// 12. Time since take-off, across midnight.
void ElapsedTime(NavData &nav)
{
    int64_t elapsed =
        ((int64_t)nav.SimHour * 60 + nav.SimMinute) - ((int64_t)nav.TakeoffHour * 60 + nav.TakeoffMinute);
    if (elapsed < 0) elapsed += MinutesPerDay;
    nav.ElapsedHours = SaturateToInt32(elapsed / 60);
    nav.ElapsedMinutes = (int32_t)(elapsed % 60);
}

// 13. Fuel needed to get there and the weight at landing.
void FuelRequiredAndLandingWeight(NavData &nav)
{
    nav.FuelRequired = SaturateToInt32((int64_t)nav.FuelOnBoard - nav.FuelOverhead);
    nav.LandingWeight = SaturateToInt32((int64_t)nav.ZeroFuelWeight + nav.FuelOverhead);
}

// 14. Economy; without a fuel flow 0.
void Economy(NavData &nav)
{
    nav.GndNmPerLb = MilesPerPound(nav.GroundSpeed, nav.TotalFuelFlow);
    nav.AirNmPerLb = MilesPerPound(nav.TrueAirspeed, nav.TotalFuelFlow);
}

// 15. Reserves and what is left above them.
void ReservesAndExcess(NavData &nav)
{
    nav.TotalReserves = SaturateToInt32((int64_t)nav.AlternateFuel + nav.HoldFuel + nav.ExtraFuel);
    nav.FuelExcess = SaturateToInt32((int64_t)nav.FuelOverhead - nav.TotalReserves);
}

// 16. Arrival time in local time, within one day.
void LocalArrivalTime(NavData &nav)
{
    int64_t local = (int64_t)nav.DestWpt.EtaHour * 60 + nav.DestWpt.EtaMinute + 60 * (int64_t)nav.LclOffset;
    local %= MinutesPerDay;
    if (local < 0) local += MinutesPerDay;
    nav.LclEtaHour = (int32_t)(local / 60);
    nav.LclEtaMinute = (int32_t)(local % 60);
}

}  // namespace

void ComputeFuelPlan(void)
{
    NavData &nav = *Nav;
    PlanGroundSpeed(nav);
    Destination(nav);
    DestinationTimes(nav);
    EnginesAndFuelFlow(nav);
    double endurance = EnduranceAndRange(nav);
    double enRoute = nav.DestWpt.EteHours + nav.DestWpt.EteMinutes / 60.0;  // hours
    FuelOverhead(nav, enRoute);
    OverheadEnduranceAndRange(nav, endurance, enRoute);
    WeightsAndFuelUsed(nav);
    ElapsedTime(nav);
    FuelRequiredAndLandingWeight(nav);
    Economy(nav);
    ReservesAndExcess(nav);
    LocalArrivalTime(nav);
}
