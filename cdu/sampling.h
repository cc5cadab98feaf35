// sampling.h - the aircraft state sampled into NavData each second, and the autopilot
// targets forwarded to the simulator.
//
// SampleAircraftState reads the simulator's clock, position, altitude, heading, variation,
// wind, temperature, fuel and power inhibit and stores them in the library's units;
// DriveAutopilot sends the library's lateral target, and the vertical ones when the
// vertical-path waypoint carries an altitude constraint, while the autopilot is coupled.
// Both run from TimerTick only, while this unit holds the sampling role.
#ifndef CDU_SAMPLING_H
#define CDU_SAMPLING_H

#include <stdint.h>

// Simulator variables read (ids of the host's lookup_var).
enum SimVar : uint32_t {
    VAR_POWER_INHIBIT = 279,
    VAR_CLOCK_HOUR = 6,
    VAR_CLOCK_MINUTE = 7,
    VAR_CLOCK_DAY = 8,
    VAR_CLOCK_YEAR = 9,
    VAR_HEADING = 81,
    VAR_LATITUDE = 71,
    VAR_LONGITUDE = 72,
    VAR_ALTITUDE = 73,
    VAR_MAGVAR = 82,
    VAR_WIND_SPEED = 343,
    VAR_WIND_DIRECTION = 344,
    VAR_ISA_DEVIATION = 341,
    VAR_FUEL_TANK_1 = 303,
    VAR_FUEL_TANK_2 = 304,
    VAR_FUEL_TANK_3 = 305,
};

// Key events sent with the autopilot targets.
enum : uint32_t {
    EVENT_AP_HEADING = 66042,
    EVENT_AP_ALTITUDE = 66124,
    EVENT_AP_VERTICAL_SPEED = 66036,
};

void SampleAircraftState(void);
void DriveAutopilot(void);

// One simulator variable, as a 64-bit float. Also used by the pages that read the engines.
double ReadSimVar(uint32_t id);

// The low 32 bits of a simulator variable's value: the radio settings, in BCD.
int32_t ReadSimVarLow32(uint32_t id);

// Sends a key event to the simulator.
void SendKeyEvent(uint32_t eventId, uint32_t value);

#endif
