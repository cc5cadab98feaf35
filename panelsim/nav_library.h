// nav_library.h - the navigation library as the panel loads it, and what panelsim reads of it.
//
// LibraryLoad copies the library file (ZELK.so, ZELK.DLL on Win32) into the simulator
// directory's MODULES/ and loads it from there as the simulator loads a module: its start
// routine reads the database at MODULES/navdb and starts its update timer. It then looks up
// the library's exports by name: the NavData block and the flight plan (shell/navlib.h), and
// the host-only hooks that only this stand-in has (the routes directory and the simulator
// version, the count of the CDU's key clicks, whether the plan's end was passed). Any of them
// may be missing: what reads it then gets null, 0 or -1.
#ifndef PANELSIM_NAV_LIBRARY_H
#define PANELSIM_NAV_LIBRARY_H

#include <string>

#include "shell/navdata.h"

struct LibrarySetup {
    std::string moduleDir;   // where the library file is built (or its zelk/ folder)
    std::string modulesDir;  // the simulator directory's MODULES/
    std::string dbDir;       // the database as the user gave it, for a message
    std::string routesDir;   // the stored routes
    int simVersion;
};

// Loads the library and points it at the routes. Returns false with a message.
bool LibraryLoad(const LibrarySetup &setup, std::string *error);

// Runs the library's end routine and unloads it (after the gauges bound to it).
void LibraryUnload(void);

// What the library offers; null or -1 when there is none (or it lacks the entry point).
NavData *LibraryNavData(void);
int LibraryClickCount(void);
int LibraryPlanCount(void);
const WptRecord *LibraryPlanWpt(int position);
// Whether the aircraft has passed the plan's last waypoint (the library said END OF PLAN).
bool LibraryPlanEnded(void);

#endif
