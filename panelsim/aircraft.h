// aircraft.h - the simulated aircraft that panelsim flies under the gauges.
//
// One aircraft, kept in its natural units (degrees, feet, knots, lb/h, fuel quantities of the
// host). It flies in true terms; the magnetic heading the host serves and the heading bug it
// takes differ from them by magVar. AircraftStep moves it by one simulated second;
// AircraftServe publishes its state as the host's simulator variables (in the host's units,
// so that the gauges' conversions give back these values); AircraftOnEvent acts on a key
// event a gauge sent (autopilot, radios, auto-coordination). docs/panelsim.md describes the
// model and every event.
#ifndef PANELSIM_AIRCRAFT_H
#define PANELSIM_AIRCRAFT_H

#include <stdint.h>

enum { ENGINE_LIMIT = 4, TANK_COUNT = 3 };

// The gauge's pounds per fuel quantity unit (variables 303..305).
const double PoundsPerFuelUnit = 6.6015;

struct Aircraft {
    double lat;                       // degrees, + North
    double lon;                       // degrees, + East, -180 < lon <= 180
    double altitude;                  // feet
    double heading;                   // degrees true, 0 <= heading < 360
    double trueAirspeed;              // knots
    double windDir;                   // degrees true the wind blows from
    double windSpeed;                 // knots
    double magVar;                    // degrees, + East: magnetic = heading - magVar
    double isaDeviation;              // degrees C from the ISA temperature at the altitude
    double tanks[TANK_COUNT];         // fuel quantities of variables 303, 304, 305
    int engineCount;                  // 0..4
    double engineFlow[ENGINE_LIMIT];  // lb/h
    int year, dayOfYear;              // UTC date; dayOfYear 1 = 1 January
    int secondOfDay;                  // UTC time, 0..86399
    int powerInhibit;                 // 0/1: variable 279
    uint32_t com, nav1, nav2;         // BCD: the four digits after the leading 1 (0x1830 = 118.30)
    uint32_t adf;                     // BCD kHz (0x0350 = 350)
    uint32_t transponder;             // BCD code (0x1200)
    // The autopilot.
    int apMaster;  // engaged
    int apHeadingHold;
    int apAltitudeHold;
    double apHeading;                      // the heading bug, degrees magnetic, 0..360
    double apAltitude;                     // feet
    double apVerticalSpeed;                // ft/min (its size is used; the sign follows the target)
    int autoCoordination;                  // 1 = on
    uint32_t lastEventId, lastEventValue;  // the last key event received (0 = none)
    int eventCount;                        // every key event received
    int unknownEvents;                     // events the model does not know (ignored, counted)
};

extern Aircraft Acft;

// Puts the aircraft at its starting state (documented in docs/panelsim.md).
void AircraftReset(void);

// The simulator version whose wind variable the host halves (the gauge doubles it again).
void AircraftSetSimVersion(int simVersion);

// The magnetic heading, 0 <= result < 360 (variable 81).
double AircraftMagneticHeading(void);

// Turns the aircraft at once to the magnetic heading `degrees` (0..360), in the present
// variation. A later change of magVar keeps the true heading, so the magnetic one moves.
void AircraftSetMagneticHeading(double degrees);

// An angle as 0 <= result < 360, and a longitude as -180 < result <= 180, both in degrees.
double NormalizeDegrees(double degrees);
double NormalizeLongitude(double degrees);

// The ISA temperature at `feet`, degrees C: 15 at sea level, falling 0.0019812 a foot (6.5 per
// 1000 m) down to -56.5, which it reaches at the tropopause (36,089 ft) and keeps above.
double IsaTemperature(double feet);

// The outside air temperature served as variable 341: the ISA temperature at the altitude the
// gauge reads back from variable 73, plus isaDeviation.
double AircraftOutsideAirTemperature(void);

// Moves the aircraft by one simulated second (turn, climb, move, burn, clock).
void AircraftStep(void);

// Publishes every simulator variable the gauges read through panelhost::SetVar.
void AircraftServe(void);

// Acts on one key event (the signature of panelhost::EventListener).
void AircraftOnEvent(uint32_t id, uint32_t value);

// Spreads `pounds` over the three tanks so that the gauge's sum gives back exactly `pounds`
// (whole pounds, truncated).
void AircraftSetFuel(double pounds);

// Fuel on board in pounds, as the gauge computes it.
double AircraftFuelPounds(void);

// Total fuel flow of the running engines, lb/h.
double AircraftFuelFlow(void);

// Ground speed (knots) and ground track (degrees true) from airspeed, heading and wind.
void AircraftGroundVector(double *groundSpeed, double *track);

// Sets the date; returns false for a date that does not exist.
bool AircraftSetDate(int year, int month, int day);

// The date as month and day of the month.
void AircraftDate(int *month, int *day);

// BCD encoding of a radio: MHz 100.00..199.99 for COM and NAV, kHz 0..999 for the ADF, a
// four-digit code 0000..7777 for the transponder. Return false for a value out of range.
bool RadioMhzToBcd(double mhz, uint32_t *bcd);
bool RadioKhzToBcd(double khz, uint32_t *bcd);
bool TransponderToBcd(const char *code, uint32_t *bcd);
double RadioBcdToMhz(uint32_t bcd);
int RadioBcdToNumber(uint32_t bcd);  // 0x0350 -> 350, 0x1200 -> 1200

#endif
