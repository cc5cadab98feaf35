// flightgear_link.h - the connection to a running FlightGear through its telnet property server.
//
// FlightGearLinkStart parses HOST:PORT and starts a reader thread that keeps one connection: it
// reads every property the panel needs several times a second into a FlightGearSample and sends
// the queued commands (property writes and the autopilot's Nasal calls). The panel's thread
// takes the newest sample and queues commands; it never waits on the network. A lost
// connection is retried once a second; FlightGearLinkState says where it stands, in words the
// panel shows. docs/flightgear.md lists the properties and what each command does.
#ifndef PANELSIM_FLIGHTGEAR_LINK_H
#define PANELSIM_FLIGHTGEAR_LINK_H

#include <string>

enum { FG_TANKS = 3, FG_ENGINES = 4 };

// The c172p's KAP140, or FlightGear's generic autopilot (/autopilot/locks, /autopilot/settings).
enum FlightGearAutopilot { FG_AUTOPILOT_GENERIC, FG_AUTOPILOT_KAP140 };

// The KAP140 as its Nasal numbers it: the modes of /autopilot/KAP140/locks (its rollModes and
// pitchModes; 0 is off there and in pitch-arm), and its pressure rate, -ft/min / 58000.
enum {
    KAP140_OFF = 0,
    KAP140_ROLL_HEADING = 2,
    KAP140_PITCH_VERTICAL_SPEED = 1,
    KAP140_PITCH_ALTITUDE = 2,
    KAP140_FPM_PER_PRESSURE_RATE = 58000,
};

// One reading of FlightGear's properties, in FlightGear's units.
struct FlightGearSample {
    long serial;           // counts the samples taken since the start; 0 = none yet
    double simSeconds;     // /sim/time/elapsed-sec: simulated time, runs with the speed-up, stops frozen
    double speedUp;        // /sim/speed-up
    bool frozen;           // /sim/freeze/master
    std::string aircraft;  // /sim/aircraft
    double lat, lon;       // degrees, + North, + East
    double altitudeFt;
    double headingTrue;  // /orientation/heading-deg
    double magVar;       // /environment/magnetic-variation-deg, + East
    double windFrom, windKt;
    double temperatureC;  // outside air
    double
        trueAirspeedKt;  // /fdm/jsbsim/velocities/vtrue-kts (/velocities/airspeed-kt where that is missing)
    double tankLbs[FG_TANKS];
    int engineCount;  // 1 + the highest engine that runs, at least 1
    double fuelFlowPph[FG_ENGINES];
    double comMhz, nav1Mhz, nav2Mhz, adfKhz;
    int transponder;                    // the code as four decimal digits (1200)
    int year, month, day, secondOfDay;  // /sim/time/gmt, UTC
    FlightGearAutopilot autopilot;      // chosen from the aircraft: KAP140 where it has one
    bool apMaster, apHeadingHold, apAltitudeHold;
    double headingBug;  // /autopilot/settings/heading-bug-deg, magnetic
    double apAltitudeFt, apVerticalSpeedFpm;
    bool autoCoordination;
};

enum FlightGearLinkStatus { FG_CONNECTING, FG_CONNECTED, FG_LOST };

// Starts the reader thread for `address` ("PORT", "HOST:PORT", "[IPv6]:PORT"). Returns false with
// a message for an address that cannot be used; an unreachable FlightGear is retried.
bool FlightGearLinkStart(const std::string &address, std::string *error);

// Stops the thread and closes the connection (the queued commands are sent first when it can).
void FlightGearLinkStop(void);

// The newest sample into *sample when it is newer than `serial`; false otherwise.
bool FlightGearLinkTake(long serial, FlightGearSample *sample);

// Where the connection stands, and a line saying so ("connected to FlightGear at 127.0.0.1:5401
// (c172p)", "lost FlightGear at ...: reason; reconnecting").
FlightGearLinkStatus FlightGearLinkState(std::string *message);

// Queues a property write, sent in order with the other commands. A later write of the same
// property that is still queued replaces the value.
void FlightGearLinkSet(const std::string &path, const std::string &value);

// Queues Nasal code (one or more statements), run by FlightGear in order with the writes.
void FlightGearLinkNasal(const std::string &code);

// Samples taken in the last real second (for the panel's display).
double FlightGearLinkRate(void);

#endif
