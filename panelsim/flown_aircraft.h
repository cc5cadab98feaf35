// flown_aircraft.h - the aircraft behind the panel: panelsim's own model (aircraft.h) or a
// FlightGear aircraft reached through its telnet property server (flightgear_link.h).
//
// The panel calls only these: FlownStep moves the aircraft one simulated second (the model;
// FlightGear flies on its own), FlownServe publishes its variables, FlownOnEvent takes a key
// event a gauge sent, FlownPoll brings in what FlightGear sent since, and the pause and the
// speed-up act on whichever flies. Either way the state lives in Acft, which the terminal panel
// shows and AircraftServe publishes in the host's units; from FlightGear it is overwritten by
// every sample, so the unit keeps the last values while FlightGear is away.
#ifndef PANELSIM_FLOWN_AIRCRAFT_H
#define PANELSIM_FLOWN_AIRCRAFT_H

#include <stdint.h>

#include <string>

// Flies FlightGear's aircraft at `address` ([HOST:]PORT) from now on. False with a message for a
// bad address (or a build without it); an unreachable FlightGear is retried in the background.
bool FlownUseFlightGear(const std::string &address, std::string *error);

// Back to the model; stops the FlightGear connection (after sending what is queued).
void FlownStop(void);

bool FlownIsFlightGear(void);

// One simulated second of the model; nothing for FlightGear.
void FlownStep(void);

// Publishes the aircraft's variables (the newest FlightGear sample first).
void FlownServe(void);

// A key event from a gauge: the model obeys it; FlightGear gets the matching property writes
// and autopilot calls. Acft records it as the last event either way.
void FlownOnEvent(uint32_t id, uint32_t value);

// Takes FlightGear's newest sample into Acft and publishes it when there is a new one. Returns
// true when the connection's state changed since the last call, with its line in *message.
bool FlownPoll(std::string *message);

// The connection's state in words ("" for the model), and whether it is up now.
std::string FlownConnection(bool *connected);

// Waits up to `seconds` of real time for the first sample from FlightGear. False when none came.
bool FlownWaitConnected(double seconds);

// The pause: the panel runs no seconds and FlightGear freezes (/sim/freeze/master and clock).
void FlownSetPaused(bool paused);
bool FlownPaused(void);

// FlightGear's speed-up (/sim/speed-up, 1 to 32), 1 for the model (the real-time loops keep
// their own speed for it).
enum { FLOWN_SPEED_UP_LIMIT = 32 };
double FlownSpeedUp(void);
void FlownSetSpeedUp(double factor);

// How many samples FlightGear gave in the last real second; and since the start, in words
// ("7236 samples from FlightGear in 812 s, 8.9 a second").
double FlownSampleRate(void);
std::string FlownSampleSummary(void);

// FlightGear's simulated clock (/sim/time/elapsed-sec) at the newest sample, seconds.
double FlownClock(void);

#endif
