// sampling.cpp - SampleAircraftState and DriveAutopilot.
#include "cdu/sampling.h"

#include "cdu/truncate.h"
#include "shell/host.h"
#include "shell/navbind.h"

namespace {

// Conversions, exactly as the library expects them.
const double LatitudeDegreesPerUnit = 8.998425275576774e-06;  // 90 / 10001750
const double RadiansPerDegree = 0.017453292519944444;         // 3.14159265359 / 180
const double LongitudeScale1 = 1e-8;
const double LongitudeScale2 = 3.552713384847677e-07;  // 1 / 2814750
const double LongitudeScale3 = -360;
const double FeetPerMetre = 3.280839895013123;
const double PoundsPerFuelUnit = 6.6015;

// The standard atmosphere, as panelsim/aircraft.cpp has it.
const double IsaSeaLevelDegC = 15.0;
const double IsaLapseDegCPerFoot = 0.0019812;  // 6.5 per 1000 m (1.98 per 1000 ft)
const double IsaTropopauseDegC = -56.5;        // from 36,089 ft (11,000 m) up

// The ISA temperature at `feet`, degrees C: 15 at sea level, falling 0.0019812 a foot down to
// -56.5, which it reaches at the tropopause and keeps above. panelsim serves variable 341 as
// this temperature of the altitude it serves plus its deviation, worked out the same way, so
// that a deviation of 0 comes back as exactly 0.
double IsaTemperature(double feet)
{
    double temperature = IsaSeaLevelDegC - IsaLapseDegCPerFoot * feet;
    return temperature > IsaTropopauseDegC ? temperature : IsaTropopauseDegC;
}

// One module-variable record per lookup: the id set, the value filled by the host.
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
    return LookUp(id).var_value.n;
}

int32_t ReadSimVarLow32(uint32_t id)
{
    return (int32_t)LookUp(id).var_value.d;
}

void SendKeyEvent(uint32_t eventId, uint32_t value)
{
    Host()->trigger_key_event(eventId, value);
}

void SampleAircraftState(void)
{
    NavData &nav = *Nav;
    nav.PowerInhibit = LookUp(PP_ELECT).var_value.b;
    nav.SimHour = TruncateToInt32(ReadSimVar(ZULU_HOUR));
    nav.SimMinute = TruncateToInt32(ReadSimVar(ZULU_MINUTE));
    nav.SimDay = TruncateToInt32(ReadSimVar(ZULU_DAY));
    nav.SimYear = TruncateToInt32(ReadSimVar(ZULU_YEAR));
    nav.Heading = ReadSimVar(PLANE_HEADING_DEGREES_MAGNETIC);

    nav.AcftLat = ReadSimVar(PLANE_LATITUDE) * LatitudeDegreesPerUnit;
    nav.AcftLat = nav.AcftLat * RadiansPerDegree;

    nav.AcftLon = ReadSimVar(PLANE_LONGITUDE) * LongitudeScale1;
    nav.AcftLon = nav.AcftLon * LongitudeScale2 * LongitudeScale3;
    if (nav.AcftLon < -180) nav.AcftLon = nav.AcftLon + 360;
    nav.AcftLon = nav.AcftLon * RadiansPerDegree;

    nav.Altitude = ReadSimVar(PLANE_ALTITUDE) * FeetPerMetre;

    double variation = ReadSimVar(MAGNETIC_VAR);
    nav.MagVar = variation > 180 ? 360 - variation : -variation;

    double wind = ReadSimVar(AMBIENT_WIND_VEL);
    nav.WindSpeed = nav.SimVersion == 2000 ? wind * 2 : wind;
    nav.WindDir = ReadSimVar(AMBIENT_WIND_DIR);
    nav.IsaDeviation = ReadSimVar(AMBIENT_TEMP_DEGREES_C) - IsaTemperature(nav.Altitude);

    // Read in id order, added from the third tank down.
    double tank1 = ReadSimVar(FUEL_QUANTITY_RIGHT);
    double tank2 = ReadSimVar(FUEL_QUANTITY_LEFT);
    double tank3 = ReadSimVar(FUEL_QUANTITY_CENTER);
    nav.FuelOnBoard = TruncateToInt32((tank3 + tank2 + tank1) * PoundsPerFuelUnit);
}

void DriveAutopilot(void)
{
    const NavData &nav = *Nav;
    if (nav.ApCoupled == 0) return;
    SendKeyEvent(KEY_HEADING_BUG_SET, (uint32_t)TruncateToInt32(nav.ApLateralValue));
    const WptRecord *vnav = nav.VnavWpt;
    if (vnav == nullptr || vnav->AltConstraint < 1) return;
    SendKeyEvent(KEY_AP_ALT_VAR_SET_ENGLISH, (uint32_t)TruncateToInt32(nav.ApVerticalValue1));
    SendKeyEvent(KEY_AP_VS_VAR_SET_ENGLISH, (uint32_t)TruncateToInt32(nav.ApVerticalValue2));
}
