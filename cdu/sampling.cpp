// sampling.cpp - SampleAircraftState and DriveAutopilot.
#include "cdu/sampling.h"

#include "cdu/truncate.h"
#include "shell/host.h"
#include "shell/navbind.h"

namespace {

// Conversions, exactly as the library expects them.
const double LatitudeDegreesPerUnit = 8.998425275576774e-06;  // 90 / 10001750
const double RadiansPerDegree = 0.017453292519944444;        // 3.14159265359 / 180
const double LongitudeScale1 = 1e-8;
const double LongitudeScale2 = 3.552713384847677e-07;        // 1 / 2814750
const double LongitudeScale3 = -360;
const double FeetPerMetre = 3.280839895013123;
const double PoundsPerFuelUnit = 6.6015;

ModuleVar LookUp(uint32_t id)
{
    ModuleVar var{};
    var.id = id;
    Host()->lookup_var(&var);
    return var;
}

}  // namespace

double ReadSimVar(uint32_t id)
{
    return LookUp(id).value.number;
}

int32_t ReadSimVarLow32(uint32_t id)
{
    return LookUp(id).value.low32;
}

void SendKeyEvent(uint32_t eventId, uint32_t value)
{
    Host()->trigger_key_event(eventId, value);
}

void SampleAircraftState(void)
{
    NavData &nav = *Nav;
    nav.PowerInhibit = LookUp(VAR_POWER_INHIBIT).value.low32;
    nav.SimHour = TruncateToInt32(ReadSimVar(VAR_CLOCK_HOUR));
    nav.SimMinute = TruncateToInt32(ReadSimVar(VAR_CLOCK_MINUTE));
    nav.SimDay = TruncateToInt32(ReadSimVar(VAR_CLOCK_DAY));
    nav.SimYear = TruncateToInt32(ReadSimVar(VAR_CLOCK_YEAR));
    nav.Heading = ReadSimVar(VAR_HEADING);

    nav.AcftLat = ReadSimVar(VAR_LATITUDE) * LatitudeDegreesPerUnit;
    nav.AcftLat = nav.AcftLat * RadiansPerDegree;

    nav.AcftLon = ReadSimVar(VAR_LONGITUDE) * LongitudeScale1;
    nav.AcftLon = nav.AcftLon * LongitudeScale2 * LongitudeScale3;
    if (nav.AcftLon < -180) nav.AcftLon = nav.AcftLon + 360;
    nav.AcftLon = nav.AcftLon * RadiansPerDegree;

    nav.Altitude = ReadSimVar(VAR_ALTITUDE) * FeetPerMetre;

    double variation = ReadSimVar(VAR_MAGVAR);
    nav.MagVar = variation > 180 ? 360 - variation : -variation;

    double wind = ReadSimVar(VAR_WIND_SPEED);
    nav.WindSpeed = nav.SimVersion == 2000 ? wind * 2 : wind;
    nav.WindDir = ReadSimVar(VAR_WIND_DIRECTION);
    nav.IsaDeviation = ReadSimVar(VAR_ISA_DEVIATION);

    // Read in id order, added from the third tank down.
    double tank1 = ReadSimVar(VAR_FUEL_TANK_1);
    double tank2 = ReadSimVar(VAR_FUEL_TANK_2);
    double tank3 = ReadSimVar(VAR_FUEL_TANK_3);
    nav.FuelOnBoard = TruncateToInt32((tank3 + tank2 + tank1) * PoundsPerFuelUnit);
}

void DriveAutopilot(void)
{
    const NavData &nav = *Nav;
    if (nav.ApCoupled == 0) return;
    SendKeyEvent(EVENT_AP_HEADING, (uint32_t)TruncateToInt32(nav.ApLateralValue));
    const WptRecord *vnav = nav.VnavWpt;
    if (vnav == nullptr || vnav->AltConstraint < 1) return;
    SendKeyEvent(EVENT_AP_ALTITUDE, (uint32_t)TruncateToInt32(nav.ApVerticalValue1));
    SendKeyEvent(EVENT_AP_VERTICAL_SPEED, (uint32_t)TruncateToInt32(nav.ApVerticalValue2));
}
