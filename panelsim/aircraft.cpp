// aircraft.cpp - the aircraft model: its step, the simulator variables it serves, the key
// events it obeys.
#include "panelsim/aircraft.h"
#include "detmath/detmath.h"
#include "detmath/great_circle.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "panelsim/host/panel_host.h"
#include "platform/sim_ids.h"

Aircraft Acft;

namespace {

// The gauges' conversions (the inverse of each is applied here when serving a variable).
const double LatitudeDegreesPerUnit = 8.998425275576774e-06;
const double LongitudeDegreesPerUnit = 1e-8 * 3.552713384847677e-07 * 360;
const double FeetPerMetre = 3.280839895013123;

const double EarthRadiusNm = 3440.065;
const double Pi = 3.14159265358979323846;
const double StandardRate = 3.0;  // degrees per second

// The standard atmosphere, as the gauge's sampling (cdu/sampling.cpp) has it.
const double IsaSeaLevelDegC = 15.0;
const double IsaLapseDegCPerFoot = 0.0019812;  // 6.5 per 1000 m (1.98 per 1000 ft)
const double IsaTropopauseDegC = -56.5;        // from 36,089 ft (11,000 m) up

int simVersion;  // 2000: the wind variable is served halved

double Radians(double degrees)
{
    return degrees * Pi / 180;
}
double Degrees(double radians)
{
    return radians * 180 / Pi;
}

bool LeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : days[month - 1];
}

bool HeadingHoldEngaged(void)
{
    return Acft.apMaster && Acft.apHeadingHold;
}

// Turns toward the true heading of the heading bug at standard rate, the shorter way.
void StepHeading(void)
{
    if (!HeadingHoldEngaged()) return;
    double target = NormalizeDegrees(Acft.apHeading + Acft.magVar);
    double difference = fmod(target - Acft.heading + 540, 360) - 180;  // -180..180
    if (fabs(difference) <= StandardRate)
        Acft.heading = target;
    else
        Acft.heading = NormalizeDegrees(Acft.heading + (difference > 0 ? StandardRate : -StandardRate));
}

// Climbs or descends toward the autopilot altitude at the size of the vertical speed.
void StepAltitude(void)
{
    if (!Acft.apMaster || !Acft.apAltitudeHold) return;
    double rate = fabs(Acft.apVerticalSpeed) / 60;  // feet per second
    double difference = Acft.apAltitude - Acft.altitude;
    if (fabs(difference) <= rate)
        Acft.altitude = Acft.apAltitude;
    else
        Acft.altitude += difference > 0 ? rate : -rate;
}

// Moves along the ground vector for one second, on a great circle. The meridians turn under
// the aircraft as it goes (they converge towards a pole, and beyond one they point back), so
// its true heading turns by as much as its track does along the great circle: left alone it
// flies on along it, over a pole too. An engaged heading hold steers a true heading and takes
// that turn out as it goes, as far as its standard rate allows (not the half turn over a pole).
void StepPosition(void)
{
    double speed, track;
    AircraftGroundVector(&speed, &track);
    double angle = speed / 3600 / EarthRadiusNm;  // radians of arc
    if (angle <= 0) return;
    double lat, eastOfStart, trackThere;
    detmath::GreatCircleStep(Radians(Acft.lat), Radians(track), angle, &lat, &eastOfStart, &trackThere);
    Acft.lat = Degrees(lat);
    Acft.lon = NormalizeLongitude(Acft.lon + Degrees(eastOfStart));
    double turned = fmod(Degrees(trackThere) - track + 540, 360) - 180;  // -180..180
    if (!(HeadingHoldEngaged() && fabs(turned) <= StandardRate))
        Acft.heading = NormalizeDegrees(Acft.heading + turned);
}

// Burns one second of the engines' flow, evenly from the tanks that still hold fuel.
void StepFuel(void)
{
    double units = AircraftFuelFlow() / 3600 / PoundsPerFuelUnit;
    for (int pass = 0; pass < TANK_COUNT && units > 0; pass++) {
        int holding = 0;
        for (double tank : Acft.tanks) holding += tank > 0;
        if (holding == 0) break;
        double share = units / holding;
        for (double &tank : Acft.tanks) {
            if (tank <= 0) continue;
            double taken = tank < share ? tank : share;
            tank -= taken;
            units -= taken;
        }
    }
}

void StepClock(void)
{
    if (++Acft.secondOfDay < 86400) return;
    Acft.secondOfDay = 0;
    if (++Acft.dayOfYear > (LeapYear(Acft.year) ? 366 : 365)) {
        Acft.dayOfYear = 1;
        Acft.year++;
    }
}

bool BcdDigits(long number, int digits, uint32_t *bcd)
{
    uint32_t value = 0;
    for (int i = 0; i < digits; i++) {
        value |= (uint32_t)(number % 10) << (4 * i);
        number /= 10;
    }
    *bcd = value;
    return number == 0;
}

}  // namespace

void AircraftReset(void)
{
    Acft = Aircraft{};
    Acft.lat = 47.4490;
    Acft.lon = -122.3093;
    Acft.altitude = 5000;
    Acft.heading = 0;
    Acft.trueAirspeed = 250;
    Acft.windDir = 270;
    Acft.windSpeed = 20;
    Acft.magVar = 16;
    Acft.engineCount = 2;
    Acft.engineFlow[0] = Acft.engineFlow[1] = 1500;
    AircraftSetFuel(12000);
    Acft.year = 1998;
    AircraftSetDate(1998, 6, 21);
    Acft.secondOfDay = 12 * 3600;
    Acft.com = 0x1830;
    Acft.nav1 = 0x1680;
    Acft.nav2 = 0x1000;
    Acft.adf = 0x0350;
    Acft.transponder = 0x1200;
    Acft.apHeading = AircraftMagneticHeading();  // the bug on the heading: 344
    Acft.apAltitude = 5000;
    Acft.apVerticalSpeed = 1000;
    Acft.autoCoordination = 1;  // the switch gauge starts with its lever up
}

void AircraftSetSimVersion(int version)
{
    simVersion = version;
}

double NormalizeDegrees(double degrees)
{
    double value = fmod(degrees, 360);
    if (value < 0) value += 360;
    if (value >= 360) value -= 360;
    return value;
}

double NormalizeLongitude(double degrees)
{
    double lon = fmod(degrees + 540, 360) - 180;
    return lon <= -180 ? lon + 360 : lon;
}

double AircraftMagneticHeading(void)
{
    return NormalizeDegrees(Acft.heading - Acft.magVar);
}

void AircraftSetMagneticHeading(double degrees)
{
    Acft.heading = NormalizeDegrees(degrees + Acft.magVar);
}

double IsaTemperature(double feet)
{
    double temperature = IsaSeaLevelDegC - IsaLapseDegCPerFoot * feet;
    return temperature > IsaTropopauseDegC ? temperature : IsaTropopauseDegC;
}

double AircraftOutsideAirTemperature(void)
{
    // The gauge works out the deviation from the very feet it converts variable 73 into.
    double metres = Acft.altitude / FeetPerMetre;
    return IsaTemperature(metres * FeetPerMetre) + Acft.isaDeviation;
}

void AircraftStep(void)
{
    StepHeading();
    StepAltitude();
    StepPosition();
    StepFuel();
    StepClock();
}

void AircraftServe(void)
{
    using panelhost::SetVar;
    using panelhost::SetVarBits;
    SetVarBits(PP_ELECT, Acft.powerInhibit);
    SetVar(ZULU_HOUR, Acft.secondOfDay / 3600);
    SetVar(ZULU_MINUTE, Acft.secondOfDay / 60 % 60);
    SetVar(ZULU_DAY, Acft.dayOfYear);
    SetVar(ZULU_YEAR, Acft.year);
    SetVar(PLANE_HEADING_DEGREES_MAGNETIC, AircraftMagneticHeading());
    SetVar(PLANE_LATITUDE, Acft.lat / LatitudeDegreesPerUnit);
    // Served 0..360 east, as a host with an unsigned longitude does; the gauge's wrap brings
    // west longitudes (above 180) back to positive west.
    SetVar(PLANE_LONGITUDE, (Acft.lon < 0 ? Acft.lon + 360 : Acft.lon) / LongitudeDegreesPerUnit);
    SetVar(PLANE_ALTITUDE, Acft.altitude / FeetPerMetre);
    // The host's variation runs 0..360: east as it is, west as 360 - west.
    SetVar(MAGNETIC_VAR, Acft.magVar >= 0 ? Acft.magVar : 360 + Acft.magVar);
    SetVar(AMBIENT_WIND_VEL, simVersion == 2000 ? Acft.windSpeed / 2 : Acft.windSpeed);
    SetVar(AMBIENT_WIND_DIR, Acft.windDir);
    SetVar(AMBIENT_TEMP_DEGREES_C, AircraftOutsideAirTemperature());
    SetVar(FUEL_QUANTITY_RIGHT, Acft.tanks[0]);
    SetVar(FUEL_QUANTITY_LEFT, Acft.tanks[1]);
    SetVar(FUEL_QUANTITY_CENTER, Acft.tanks[2]);
    SetVar(NUMBER_OF_ENGINES, Acft.engineCount);
    const uint32_t flows[ENGINE_LIMIT] = {ENGINE1_FF_PPH, ENGINE2_FF_PPH, ENGINE3_FF_PPH, ENGINE4_FF_PPH};
    for (int i = 0; i < ENGINE_LIMIT; i++) SetVar(flows[i], i < Acft.engineCount ? Acft.engineFlow[i] : 0);
    SetVarBits(COM_FREQUENCY, Acft.com);
    SetVarBits(NAV1_FREQUENCY, Acft.nav1);
    SetVarBits(NAV2_FREQUENCY, Acft.nav2);
    SetVarBits(ADF_FREQUENCY, Acft.adf);
    SetVarBits(TRANSPONDER_CODE, Acft.transponder);
}

void AircraftOnEvent(uint32_t id, uint32_t value)
{
    Acft.lastEventId = id;
    Acft.lastEventValue = value;
    Acft.eventCount++;
    int32_t number = (int32_t)value;  // the autopilot values travel as signed integers
    switch (id) {
    case KEY_COM_RADIO_SET: Acft.com = value; break;
    case KEY_NAV1_RADIO_SET: Acft.nav1 = value; break;
    case KEY_NAV2_RADIO_SET: Acft.nav2 = value; break;
    case KEY_ADF_SET: Acft.adf = value; break;
    case KEY_XPNDR_SET: Acft.transponder = value; break;
    case KEY_AUTOPILOT_ON: Acft.apMaster = 1; break;
    case KEY_AP_HDG_HOLD_ON: Acft.apHeadingHold = 1; break;
    case KEY_AP_ALT_HOLD_ON: Acft.apAltitudeHold = 1; break;
    case KEY_HEADING_BUG_SET: Acft.apHeading = NormalizeDegrees(number); break;  // magnetic
    case KEY_AP_ALT_VAR_SET_ENGLISH: Acft.apAltitude = number; break;
    case KEY_AP_VS_VAR_SET_ENGLISH: Acft.apVerticalSpeed = number; break;
    case KEY_AUTOCOORD_OFF: Acft.autoCoordination = 0; break;
    case KEY_AUTOCOORD_ON: Acft.autoCoordination = 1; break;
    default: Acft.unknownEvents++; break;
    }
}

void AircraftSetFuel(double pounds)
{
    double units = pounds / PoundsPerFuelUnit / TANK_COUNT;
    for (double &tank : Acft.tanks) tank = units;
    // The gauge adds 305 + 304 + 303, multiplies and truncates: nudge up until that sum gives
    // back the whole pounds asked for (it can fall a hair short).
    double whole = floor(pounds);
    for (int i = 0;
         i < 8 && floor((Acft.tanks[2] + Acft.tanks[1] + Acft.tanks[0]) * PoundsPerFuelUnit) < whole; i++)
        for (double &tank : Acft.tanks) tank = nextafter(tank, INFINITY);
}

double AircraftFuelPounds(void)
{
    return (Acft.tanks[2] + Acft.tanks[1] + Acft.tanks[0]) * PoundsPerFuelUnit;
}

double AircraftFuelFlow(void)
{
    double total = 0;
    for (int i = 0; i < Acft.engineCount && i < ENGINE_LIMIT; i++) total += Acft.engineFlow[i];
    if (AircraftFuelPounds() <= 0) return 0;
    return total;
}

void AircraftGroundVector(double *groundSpeed, double *track)
{
    // Air vector along the heading plus the wind vector (blowing toward windDir + 180).
    double north = Acft.trueAirspeed * detmath::Cos(Radians(Acft.heading)) -
                   Acft.windSpeed * detmath::Cos(Radians(Acft.windDir));
    double east = Acft.trueAirspeed * detmath::Sin(Radians(Acft.heading)) -
                  Acft.windSpeed * detmath::Sin(Radians(Acft.windDir));
    *groundSpeed = sqrt(north * north + east * east);
    *track = *groundSpeed > 0 ? NormalizeDegrees(Degrees(detmath::Atan2(east, north))) : Acft.heading;
}

bool AircraftSetDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    int dayOfYear = day;
    for (int m = 1; m < month; m++) dayOfYear += DaysInMonth(year, m);
    Acft.year = year;
    Acft.dayOfYear = dayOfYear;
    return true;
}

void AircraftDate(int *month, int *day)
{
    int left = Acft.dayOfYear;
    int m = 1;
    while (m < 12 && left > DaysInMonth(Acft.year, m)) left -= DaysInMonth(Acft.year, m++);
    *month = m;
    *day = left;
}

bool RadioMhzToBcd(double mhz, uint32_t *bcd)
{
    long hundredths = lround(mhz * 100);
    if (!(mhz >= 100) || hundredths < 10000 || hundredths > 19999) return false;
    if (fabs(mhz * 100 - (double)hundredths) > 1e-6) return false;  // finer than 10 kHz
    return BcdDigits(hundredths - 10000, 4, bcd);
}

bool RadioKhzToBcd(double khz, uint32_t *bcd)
{
    if (!(khz >= 0) || khz > 999 || khz != floor(khz)) return false;
    return BcdDigits((long)khz, 3, bcd);
}

bool TransponderToBcd(const char *code, uint32_t *bcd)
{
    if (code == nullptr || strlen(code) != 4) return false;
    uint32_t value = 0;
    for (int i = 0; i < 4; i++) {
        if (code[i] < '0' || code[i] > '7') return false;
        value = value << 4 | (uint32_t)(code[i] - '0');
    }
    *bcd = value;
    return true;
}

double RadioBcdToMhz(uint32_t bcd)
{
    return 100 + RadioBcdToNumber(bcd & 0xFFFF) / 100.0;
}

int RadioBcdToNumber(uint32_t bcd)
{
    int value = 0;
    for (int shift = 12; shift >= 0; shift -= 4) value = value * 10 + (int)(bcd >> shift & 0xF);
    return value;
}
