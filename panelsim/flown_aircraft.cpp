// flown_aircraft.cpp - the choice between panelsim's model and FlightGear, and what each key
// event becomes in FlightGear.
//
// FlightGear's aircraft is flown by its own autopilot: the c172p's KAP140 through its Nasal
// buttons (each pressed only when the mode is not already on, since the buttons toggle), any
// other aircraft through the generic autopilot's /autopilot/locks and /autopilot/settings.
// The Win32 build has the model only.
#include "panelsim/flown_aircraft.h"

#include <math.h>
#include <stdio.h>

#include "panelsim/aircraft.h"
#include "platform/sim_ids.h"

#if !defined(_WIN32)
#include <chrono>
#include <thread>

#include "panelsim/flightgear_link.h"
#include "panelsim/realtime_clock.h"
#endif

namespace {

bool paused;  // the pause key's state

#if !defined(_WIN32)

const int WaitStepMs = 20;  // the rest between looks at the link while waiting

bool flightGear;
FlightGearSample sample;  // the newest one taken
FlightGearLinkStatus shownStatus = FG_CONNECTING;
std::string shownText;
double startedAt;  // when the connection was started, monotonic seconds

std::string Text(const char *format, double value)
{
    char text[64];
    snprintf(text, sizeof text, format, value);
    return text;
}

// The sample into Acft, in the model's terms.
void ApplySample(const FlightGearSample &s)
{
    Acft.lat = s.lat;
    Acft.lon = NormalizeLongitude(s.lon);
    Acft.altitude = s.altitudeFt;
    Acft.heading = NormalizeDegrees(s.headingTrue);
    Acft.trueAirspeed = s.trueAirspeedKt;
    Acft.windDir = s.windFrom;
    Acft.windSpeed = s.windKt;
    Acft.magVar = s.magVar;
    Acft.isaDeviation = s.temperatureC - IsaTemperature(s.altitudeFt);
    for (int i = 0; i < TANK_COUNT; i++) Acft.tanks[i] = s.tankLbs[i] / PoundsPerFuelUnit;
    Acft.engineCount = s.engineCount;
    for (int i = 0; i < ENGINE_LIMIT; i++) Acft.engineFlow[i] = s.fuelFlowPph[i];
    if (s.year > 0 && AircraftSetDate(s.year, s.month, s.day)) Acft.secondOfDay = s.secondOfDay;
    RadioMhzToBcd(round(s.comMhz * 100) / 100, &Acft.com);
    RadioMhzToBcd(round(s.nav1Mhz * 100) / 100, &Acft.nav1);
    RadioMhzToBcd(round(s.nav2Mhz * 100) / 100, &Acft.nav2);
    RadioKhzToBcd(round(s.adfKhz), &Acft.adf);
    char code[16];
    snprintf(code, sizeof code, "%04d", s.transponder);
    TransponderToBcd(code, &Acft.transponder);
    Acft.apMaster = s.apMaster;
    Acft.apHeadingHold = s.apHeadingHold;
    Acft.apAltitudeHold = s.apAltitudeHold;
    Acft.apHeading = s.headingBug;
    Acft.apAltitude = s.apAltitudeFt;
    Acft.apVerticalSpeed = s.apVerticalSpeedFpm;
    Acft.autoCoordination = s.autoCoordination;
}

// FlightGear's newest sample into `sample` and Acft, when it is newer than `serial`. True when
// one was taken.
bool TakeSample(long serial)
{
    if (!FlightGearLinkTake(serial, &sample)) return false;
    ApplySample(sample);
    return true;
}

void SetRadio(const char *path, double mhz)
{
    FlightGearLinkSet(path, Text("%.2f", mhz));
}

// A Nasal test of one of the KAP140's locks: `getprop("/autopilot/KAP140/locks/LOCK") TEST MODE`.
std::string Kap140Lock(const char *lock, const char *test, int mode)
{
    return std::string("getprop(\"/autopilot/KAP140/locks/") + lock + "\") " + test + " " +
           std::to_string(mode);
}

// The KAP140's Nasal for one event; "" for none.
std::string Kap140Code(uint32_t id, int32_t number)
{
    switch (id) {
    case KEY_AUTOPILOT_ON:
        return "if (" + Kap140Lock("roll-mode", "==", KAP140_OFF) + " and " +
               Kap140Lock("pitch-mode", "==", KAP140_OFF) + ") kap140.apButton();";
    case KEY_AP_HDG_HOLD_ON:
        return "if (" + Kap140Lock("roll-mode", "!=", KAP140_ROLL_HEADING) + ") kap140.hdgButton();";
    case KEY_AP_ALT_HOLD_ON:
        return "if (" + Kap140Lock("pitch-mode", "==", KAP140_PITCH_VERTICAL_SPEED) + ") kap140.altButton();";
    case KEY_AP_ALT_VAR_SET_ENGLISH: {
        // The preselected altitude, armed for capture once the autopilot flies a pitch mode.
        std::string feet = std::to_string(number);
        return "kap140.altPreselect = " + feet + "; setprop(\"/autopilot/KAP140/settings/target-alt-ft\", " +
               feet + "); if (" + Kap140Lock("pitch-mode", "!=", KAP140_OFF) + " and " +
               Kap140Lock("pitch-arm", "==", KAP140_OFF) + ") kap140.armButton();";
    }
    case KEY_AP_VS_VAR_SET_ENGLISH: {
        // Its size, toward the preselected altitude, as the KAP140's pressure rate (+ = down).
        std::string fpm = std::to_string(number < 0 ? -(long)number : (long)number);
        return "if (" + Kap140Lock("pitch-mode", "==", KAP140_PITCH_VERTICAL_SPEED) +
               ") { var up = getprop(\"/autopilot/KAP140/settings/target-alt-ft\") > "
               "getprop(\"/instrumentation/altimeter/indicated-altitude-ft\"); "
               "setprop(\"/autopilot/KAP140/settings/target-pressure-rate\", (up ? -" +
               fpm + " : " + fpm + ") / " + std::to_string(KAP140_FPM_PER_PRESSURE_RATE) + "); }";
    }
    }
    return "";
}

// The generic autopilot's writes for one event (none for an event it has no mode for).
void GenericWrite(uint32_t id, int32_t number)
{
    switch (id) {
    case KEY_AUTOPILOT_ON:
        FlightGearLinkNasal("var h = getprop(\"/autopilot/locks/heading\"); if (h == nil or h == \"\") "
                            "setprop(\"/autopilot/locks/heading\", \"wing-leveler\");");
        return;
    case KEY_AP_HDG_HOLD_ON: FlightGearLinkSet("/autopilot/locks/heading", "dg-heading-hold"); return;
    case KEY_AP_ALT_HOLD_ON: FlightGearLinkSet("/autopilot/locks/altitude", "altitude-hold"); return;
    case KEY_AP_ALT_VAR_SET_ENGLISH:
        FlightGearLinkSet("/autopilot/settings/target-altitude-ft", std::to_string(number));
        return;
    case KEY_AP_VS_VAR_SET_ENGLISH:
        FlightGearLinkSet("/autopilot/settings/vertical-speed-fpm", std::to_string(number));
        return;
    }
}

// What a key event becomes in FlightGear.
void SendToFlightGear(uint32_t id, uint32_t value)
{
    int32_t number = (int32_t)value;
    switch (id) {
    case KEY_COM_RADIO_SET:
        SetRadio("/instrumentation/comm[0]/frequencies/selected-mhz", RadioBcdToMhz(value));
        return;
    case KEY_NAV1_RADIO_SET:
        SetRadio("/instrumentation/nav[0]/frequencies/selected-mhz", RadioBcdToMhz(value));
        return;
    case KEY_NAV2_RADIO_SET:
        SetRadio("/instrumentation/nav[1]/frequencies/selected-mhz", RadioBcdToMhz(value));
        return;
    case KEY_ADF_SET:
        FlightGearLinkSet("/instrumentation/adf[0]/frequencies/selected-khz",
                          std::to_string(RadioBcdToNumber(value & 0xFFF)));
        return;
    case KEY_XPNDR_SET:
        FlightGearLinkSet("/instrumentation/transponder/id-code", Text("%04.0f", RadioBcdToNumber(value)));
        return;
    case KEY_AUTOCOORD_OFF: FlightGearLinkSet("/controls/flight/auto-coordination", "false"); return;
    case KEY_AUTOCOORD_ON: FlightGearLinkSet("/controls/flight/auto-coordination", "true"); return;
    case KEY_HEADING_BUG_SET:
        FlightGearLinkSet("/autopilot/settings/heading-bug-deg", Text("%.0f", NormalizeDegrees(number)));
        return;
    }
    if (sample.autopilot == FG_AUTOPILOT_KAP140) {
        std::string code = Kap140Code(id, number);
        if (!code.empty()) FlightGearLinkNasal(code);
    } else {
        GenericWrite(id, number);
    }
}

#endif  // !_WIN32

}  // namespace

#if !defined(_WIN32)

bool FlownUseFlightGear(const std::string &address, std::string *error)
{
    if (!FlightGearLinkStart(address, error)) return false;
    flightGear = true;
    sample = FlightGearSample{};
    shownStatus = FlightGearLinkState(&shownText);
    startedAt = MonotonicSeconds();
    return true;
}

void FlownStop(void)
{
    if (flightGear && paused) FlownSetPaused(false);  // FlightGear is not left frozen
    if (flightGear) FlightGearLinkStop();
    flightGear = false;
    paused = false;
}

bool FlownIsFlightGear(void)
{
    return flightGear;
}

void FlownStep(void)
{
    if (!flightGear) AircraftStep();
}

void FlownServe(void)
{
    if (flightGear) TakeSample(sample.serial);
    AircraftServe();
}

void FlownOnEvent(uint32_t id, uint32_t value)
{
    // With FlightGear the model only records it as the last event: the next sample overwrites
    // what else it did.
    AircraftOnEvent(id, value);
    if (flightGear) SendToFlightGear(id, value);
}

bool FlownPoll(std::string *message)
{
    if (!flightGear) return false;
    if (TakeSample(sample.serial)) AircraftServe();
    std::string text;
    FlightGearLinkStatus status = FlightGearLinkState(&text);
    if (status == shownStatus && text == shownText) return false;
    bool changed = status != shownStatus;
    shownStatus = status;
    shownText = text;
    if (message != nullptr) *message = text;
    return changed;
}

std::string FlownConnection(bool *connected)
{
    std::string text;
    FlightGearLinkStatus status = flightGear ? FlightGearLinkState(&text) : FG_CONNECTED;
    if (connected != nullptr) *connected = status == FG_CONNECTED;
    return text;
}

bool FlownWaitConnected(double seconds)
{
    double deadline = MonotonicSeconds() + seconds;
    while (flightGear && !TakeSample(0)) {
        if (MonotonicSeconds() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(WaitStepMs));
    }
    if (flightGear) AircraftServe();
    return true;
}

void FlownSetPaused(bool pause)
{
    paused = pause;
    if (!flightGear) return;
    FlightGearLinkSet("/sim/freeze/master", pause ? "true" : "false");
    FlightGearLinkSet("/sim/freeze/clock", pause ? "true" : "false");
}

bool FlownPaused(void)
{
    return paused || (flightGear && sample.frozen);
}

double FlownSpeedUp(void)
{
    return flightGear && sample.serial > 0 ? sample.speedUp : 1;
}

void FlownSetSpeedUp(double factor)
{
    if (!flightGear) return;
    if (factor < 1) factor = 1;
    if (factor > FLOWN_SPEED_UP_LIMIT) factor = FLOWN_SPEED_UP_LIMIT;
    FlightGearLinkSet("/sim/speed-up", Text("%g", factor));
}

double FlownClock(void)
{
    return flightGear ? sample.simSeconds : 0;
}

std::string FlownSampleSummary(void)
{
    FlightGearSample newest;
    long count = flightGear && FlightGearLinkTake(0, &newest) ? newest.serial : 0;
    double seconds = MonotonicSeconds() - startedAt;
    char text[96];
    snprintf(text, sizeof text, "%ld samples from FlightGear in %.0f s, %.1f a second", count, seconds,
             seconds > 0 ? count / seconds : 0);
    return text;
}

double FlownSampleRate(void)
{
    return flightGear ? FlightGearLinkRate() : 0;
}

#else  // _WIN32: the model only

bool FlownUseFlightGear(const std::string &, std::string *error)
{
    *error = "this build flies panelsim's own aircraft only (--flightgear is in the Linux build)";
    return false;
}

void FlownStop(void)
{
    paused = false;
}

bool FlownIsFlightGear(void)
{
    return false;
}

void FlownStep(void)
{
    AircraftStep();
}

void FlownServe(void)
{
    AircraftServe();
}

void FlownOnEvent(uint32_t id, uint32_t value)
{
    AircraftOnEvent(id, value);
}

bool FlownPoll(std::string *)
{
    return false;
}

std::string FlownConnection(bool *connected)
{
    if (connected != nullptr) *connected = true;
    return "";
}

bool FlownWaitConnected(double)
{
    return true;
}

void FlownSetPaused(bool pause)
{
    paused = pause;
}

bool FlownPaused(void)
{
    return paused;
}

double FlownSpeedUp(void)
{
    return 1;
}

void FlownSetSpeedUp(double)
{
}

double FlownClock(void)
{
    return 0;
}

std::string FlownSampleSummary(void)
{
    return "";
}

double FlownSampleRate(void)
{
    return 0;
}

#endif
