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

#include "platform/sim_ids.h"

void SampleAircraftState(void);
void DriveAutopilot(void);

// One simulator variable, as a 64-bit float. Also used by the pages that read the engines.
double ReadSimVar(uint32_t id);

// The low 32 bits of a simulator variable's value: the radio settings, in BCD.
int32_t ReadSimVarLow32(uint32_t id);

// Sends a key event to the simulator.
void SendKeyEvent(uint32_t eventId, uint32_t value);

#endif
