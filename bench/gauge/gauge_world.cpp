// gauge_world.cpp - the in-process gauge and the flight it is measured on.
#include "bench/gauge/gauge_world.h"

#include <math.h>
#include <string.h>

#include "cdu/sampling.h"
#include "module/kavrin.h"
#include "panelsim/host/panel_host.h"
#include "platform/panel_api.h"
#include "shell/host.h"
#include "shell/keypad_layout.h"
#include "tests/support/fake_zelk.h"

extern "C" const ModuleResource ModuleResources[];

long HeapAllocationsCount() __attribute__((weak));

namespace {

const double Pi = 3.14159265358979323846;
const double RadiansPerDegree = Pi / 180;
const double EarthRadiusNm = 3440.065;

// The host's units for the sampled variables (the inverse of the gauge's conversions).
const double LatitudeDegreesPerUnit = 90.0 / 10001750.0;
const double LongitudeUnitsPerTurn = 281474976710656.0;  // 2^48
const double FeetPerMetre = 3.280839895013123;

// Engine variables: count, then the fuel flow of engines 1..4 (lb/h).

struct PlanPoint {
    const char *ident;
    int type;  // 0 airport, 2 VOR, 3 intersection
    double lat, lonEast;
    int altConstraint;
};

// KSEA to KSFO down the coast, 20 waypoints; the active one is number 6 (BTG).
const PlanPoint Route[WORLD_PLAN_LENGTH] = {
    {"KSEA", 0, 47.4490, -122.3093, 0},     {"SEA", 2, 47.4354, -122.3097, 0},
    {"OLM", 2, 46.9715, -122.9017, 0},      {"TOLEY", 3, 46.5500, -122.8800, 0},
    {"HQM", 2, 46.9471, -124.1494, 0},      {"BTG", 2, 45.7483, -122.5922, 24000},
    {"UBG", 2, 45.3522, -123.0216, 0},      {"CRAAF", 3, 44.9100, -123.0800, 0},
    {"EUG", 2, 44.1210, -123.2224, 24000},  {"RBG", 2, 43.2363, -123.3566, 0},
    {"OED", 2, 42.4794, -122.9127, 0},      {"FJS", 2, 41.6847, -122.3747, 0},
    {"RBL", 2, 40.0993, -122.2366, 17000},  {"MXW", 2, 39.3170, -122.2218, 0},
    {"ILA", 2, 38.5563, -121.9006, 0},      {"BGGLO", 3, 38.2200, -122.1400, 11000},
    {"SGD", 2, 38.1796, -122.3730, 0},      {"OAK", 2, 37.7259, -122.2236, 5000},
    {"ARCHI", 3, 37.4909, -122.4731, 3000}, {"KSFO", 0, 37.6190, -122.3750, 0},
};
const int ActiveIndex = 5;

GaugeHeader *gauge;  // the installed CDU gauge; null when none

// Initial great-circle course (degrees true) and distance (NM) between two points in radians.
void CourseAndDistance(double lat1, double lon1, double lat2, double lon2, double *course, double *distance)
{
    double dlon = lon2 - lon1;
    double y = sin(dlon) * cos(lat2);
    double x = cos(lat1) * sin(lat2) - sin(lat1) * cos(lat2) * cos(dlon);
    double c = atan2(y, x) / RadiansPerDegree;
    *course = c < 0 ? c + 360 : c;
    double a = sin((lat2 - lat1) / 2) * sin((lat2 - lat1) / 2) +
               cos(lat1) * cos(lat2) * sin(dlon / 2) * sin(dlon / 2);
    *distance = 2 * EarthRadiusNm * asin(sqrt(a < 1 ? a : 1));
}

void ServeAircraft(void)
{
    using panelhost::SetVar;
    SetVar(ZULU_HOUR, 14);
    SetVar(ZULU_MINUTE, 32);
    SetVar(ZULU_DAY, 172);
    SetVar(ZULU_YEAR, 1998);
    SetVar(PLANE_HEADING_DEGREES_MAGNETIC, 168);
    SetVar(PLANE_LATITUDE, 46.1020 / LatitudeDegreesPerUnit);
    SetVar(PLANE_LONGITUDE, (360 - 122.7460) / 360 * LongitudeUnitsPerTurn);  // served 0..360 east
    SetVar(PLANE_ALTITUDE, 24000 / FeetPerMetre);
    SetVar(MAGNETIC_VAR, 360 - 17);  // 17 degrees west
    SetVar(AMBIENT_WIND_VEL, 35);
    SetVar(AMBIENT_WIND_DIR, 250);
    SetVar(AMBIENT_TEMP_DEGREES_C, -3);
    SetVar(FUEL_QUANTITY_RIGHT, 180);
    SetVar(FUEL_QUANTITY_LEFT, 180);
    SetVar(FUEL_QUANTITY_CENTER, 40);
    SetVar(NUMBER_OF_ENGINES, 2);
    SetVar(ENGINE1_FF_PPH, 610);
    SetVar(ENGINE2_FF_PPH, 590);
    SetVar(ENGINE3_FF_PPH, 0);
    SetVar(ENGINE4_FF_PPH, 0);
}

// What the library would have computed for the active leg, and the pilot's plan entries.
void SetGuidanceAndPlanning(void)
{
    NavData &n = fake::Data();
    n.GuidanceMode = 1;
    n.ToDist = 23.4;
    n.ToBearing = 171;
    n.CrossTrack = -0.8;
    n.DriftAngle = 3.5;
    n.GroundSpeed = 412;
    n.TrueAirspeed = 436;
    n.HeadWind = 24;
    n.Esad = 560;
    n.VnavPposValue = 2.5;
    n.VnavPposDist = 18.2;
    n.TgtVs = -1500;
    n.ApCoupled = 1;
    n.ApLateralValue = 168;
    n.ApVerticalValue1 = 24000;
    n.ApVerticalValue2 = -1500;
    n.TakeoffHour = 13;
    n.TakeoffMinute = 50;
    n.DepartureFuel = 3400;
    n.EmptyWeight = 9800;
    n.PaxCount = 6;
    n.CargoWeight = 350;
    n.AlternateFuel = 400;
    n.HoldFuel = 250;
    n.ExtraFuel = 150;
    n.HoldInbound = 0;  // the HOLDING page defines the holding at the active waypoint on entry
    fake::SetFlightDistance(587);
    fake::SetMagVar(17);
}

}  // namespace

void RestorePlan(void)
{
    WptRecord records[WORLD_PLAN_LENGTH];
    for (int i = 0; i < WORLD_PLAN_LENGTH; i++) {
        const PlanPoint &p = Route[i];
        records[i] = fake::Wpt(p.ident, p.type, p.lat, p.lonEast);
        records[i].AltConstraint = p.altConstraint;
        records[i].MagVar = 17;
        if (p.altConstraint > 0) records[i].VnavValue = 3.0;
        if (i > 0)
            CourseAndDistance(records[i - 1].Lat, -records[i - 1].Lon, records[i].Lat, -records[i].Lon,
                              &records[i].Course, &records[i].LegDist);
        records[i].EteHours = 0;
        records[i].EteMinutes = 3 * i;
    }
    fake::SetPlan(records, WORLD_PLAN_LENGTH);
    NavData &n = fake::Data();
    n.ToWpt = fake::PlanAt(ActiveIndex);
    n.VnavWpt = fake::PlanAt(ActiveIndex);
    n.DestWpt = *fake::PlanAt(WORLD_PLAN_LENGTH - 1);
}

bool InstallWorld(void)
{
    fake::Reset();
    panelhost::Reset();
    static panelhost::Module module{&Linkage, &ImportTable, nullptr, nullptr};
    module.resources = const_cast<ModuleResource *>(ModuleResources);
    if (!panelhost::AttachModule(&module)) return false;
    gauge = Linkage.gauge_header_ptr[0];

    RestorePlan();
    SetGuidanceAndPlanning();
    ServeAircraft();
    NavData &n = fake::Data();
    n.PowerOn = 1;
    n.SimVersion = 0;
    panelhost::SetInstallSize(panelhost::PanelSize{0, 0});
    panelhost::SetAreaRelativeClicks(false);
    panelhost::InstallGauge(gauge, module.resources);
    TickOnce();  // the first tick takes the sampling role and samples the aircraft
    return true;
}

void KillWorld(void)
{
    if (gauge != nullptr) panelhost::KillGauge(gauge);
    gauge = nullptr;
    panelhost::Reset();
}

void PressKey(int code)
{
    if (gauge == nullptr || code < 0 || code >= KEY_COUNT) return;
    // The face is installed at its own size, so the layout's pixels are the click's pixels.
    const KeyLayout &key = KeyTable[code];
    panelhost::Click(gauge, PixPoint{key.x + KEY_WIDTH / 2, key.y + KEY_HEIGHT / 2});
}

bool PressKeys(const char *names)
{
    int codes[32], count = 0;
    for (const char *c = names; *c != '\0';) {
        while (*c == ' ') c++;
        size_t length = strcspn(c, " ");
        if (length == 0) break;
        int code = -1;
        for (int k = 0; k < KEY_COUNT && code < 0; k++)
            if (strlen(KeyTable[k].name) == length && strncmp(KeyTable[k].name, c, length) == 0) code = k;
        if (code < 0 || count == 32) return false;
        codes[count++] = code;
        c += length;
    }
    for (int i = 0; i < count; i++) PressKey(codes[i]);
    return true;
}

void TickOnce(void)
{
    panelhost::AdvanceTime(1000);
}

long HeapAllocationsSoFar(void)
{
    return HeapAllocationsCount != nullptr ? HeapAllocationsCount() : -1;
}
