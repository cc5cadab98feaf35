// panel.h - the panel of panelsim: the simulator directory, the modules loaded into it, the
// two gauges, and one simulated second.
//
// PanelStart prepares a simulator directory (a fresh temporary directory with GAUGES/,
// MODULES/ with the database at MODULES/navdb (with xplaneDir as its folder `xplane` when
// given) and, unless the routes live elsewhere, ROUTES/),
// makes it the current directory, loads the library MODULES/ZELK first as a simulator module
// (unless told not to; nav_library.h) and configures its routes directory, then loads the two gauge modules
// from GAUGES/ through their exports and installs both gauges with the panel host runtime. PanelTick runs one
// second: aircraft step, then the timers (the library's update, then the gauge's), then the
// track's point (track.h) and a frame. The aircraft is the one flown_aircraft.h chose
// (panelsim's model or FlightGear's); every key event the gauges send reaches it and the event
// list here. What sits above the panel (the faces, the script, the pictures) drives it and reads
// it through these routines.
#ifndef PANELSIM_PANEL_H
#define PANELSIM_PANEL_H

#include <stdint.h>

#include <string>
#include <vector>

#include "panelsim/host/panel_host.h"
#include "platform/panel_api.h"
#include "shell/navdata.h"

struct PanelConfig {
    std::string moduleDir;  // holds the two gauge modules and the library (or zelk/ and the library)
    std::string dbDir;      // the navigation database directory, absolute; "" = the library's own
    std::string xplaneDir;  // X-Plane navigation data, absolute, shown to the library as the
                            // database's folder `xplane`; "" = the database's own
    std::string routesDir;  // the stored routes, absolute; "" = ROUTES in the simulator directory
    panelhost::PanelSize size = {382, 420};  // the CDU face as installed
    int simVersion = 98;
    bool noLibrary = false;
};

// Returns false with a message in `error` when the panel cannot be set up.
bool PanelStart(const PanelConfig &config, std::string *error);

// Kills the gauges, leaves the simulator directory and removes what PanelStart created there.
void PanelStop(void);

// A file name the user gave (an option, a script command): a relative one is taken from the
// directory the program was started in.
std::string PanelUserPath(const std::string &name);
const std::string &PanelSimDir(void);

// The CDU gauge: install and kill (the module stays loaded). Return false when it already
// is, or is not, installed.
bool PanelInstallCdu(void);
bool PanelKillCdu(void);
bool PanelCduInstalled(void);
GaugeHeader *PanelCdu(void);
GaugeHeader *PanelSwitch(void);
bool PanelSwitchInstalled(void);
// The modules' resource tables (their bitmaps), as handed to the gauges' install routines.
const void *PanelCduResources(void);
const void *PanelSwitchResources(void);

// The key code of a script name (ONOFF, ENTER, A, L1, ...), or -1.
int PanelKeyCode(const char *name);

// A click at the centre of key `code` as installed.
void PanelPressKey(int code);
// A click at pixel x, y of the CDU face as installed.
void PanelClickCdu(int x, int y);
// A click at the centre of the switch gauge.
void PanelClickSwitch(void);

// One second: simulated for the model, the real second in which FlightGear flew on. Also
// publishes the aircraft's variables again, records the track and draws a frame.
void PanelTick(void);
// One drawing pass of the simulator: each installed gauge's update, generate and draw
// routines, as the panel runs them for every frame it shows.
void PanelFrame(void);
// Publishes the aircraft's variables now (after the script changed them).
void PanelServe(void);

// Screen line n (1..11) of the CDU: its string element, or null when not installed.
const StringElement *PanelLine(int n);

// Key events received since the last PanelTakeEvents, oldest first: the newest
// PANEL_EVENTS_KEPT of them; *dropped (when not null) counts the older ones not kept.
enum { PANEL_EVENTS_KEPT = 100000 };
std::vector<panelhost::KeyEvent> PanelTakeEvents(long *dropped = nullptr);

// The switch gauge's icon image (0 lever down, 1 lever up), -1 when unknown.
int PanelSwitchImage(void);

#endif
