// fake_zelk.h - a fake navigation unit library for the gauge's unit tests.
//
// It implements every entry point over a NavData block and record pools it keeps in 32-bit
// addressable memory, as the real library does. Tests build its world from short tables:
// database waypoints for the searches, a flight plan, runway and name lists by key, facility
// information. Every call is logged with its arguments. An entry point can be removed (the
// gauge must then bind its harmless default) or replaced by the test's own function, and the
// whole library can be "not loaded". Nothing here allocates from the heap after Reset.
#ifndef TESTS_SUPPORT_FAKE_ZELK_H
#define TESTS_SUPPORT_FAKE_ZELK_H

#include <initializer_list>

#include "shell/navlib.h"

namespace fake {

enum { PLAN_LIMIT = 120, LIST_LIMIT = 512, CALL_LIMIT = 2048, TEXT_ARGS = 3, TEXT_ARG_LENGTH = 32 };

// Every library entry point gets back its fake, the library is loaded, the block and the
// pools are zeroed, the tables and the log are empty.
void Reset(void);

NavData &Data(void);

// --- binding -------------------------------------------------------------------------------
void SetLoaded(bool loaded);  // OsFindLoadedModule finds the library
bool Loaded(void);
void RemoveEntryPoint(const char *name);              // as if the library lacked it
void OverrideEntryPoint(const char *name, void *fn);  // the test's own function instead
void *EntryPoint(const char *name);                   // what the lookup answers, or null

// --- records ---------------------------------------------------------------------------------
// A waypoint record: Name = Ident, the given type (0 airport, 1 NDB, 2 VOR, 3 intersection),
// position in degrees (north and east positive, stored as radians with west positive).
WptRecord Wpt(const char *ident, int type = 3, double latDeg = 0, double lonDegEast = 0);

// A record stored in the fake's 32-bit pool, for tests that need a pointer into the library.
WptRecord *Store(const WptRecord &wpt);

// --- the database the searches read ------------------------------------------------------------
void AddToDatabase(const WptRecord &wpt);
void SetInfos(const char *ident, int type, const WptInfos &infos);
void SetNearest(const WptRecord &wpt);  // what ZELK_GetNearestWpt returns

// --- the flight plan -----------------------------------------------------------------------------
void SetPlan(std::initializer_list<const char *> idents);  // intersections, in order
void SetPlan(const WptRecord *records, int count);
int PlanCount(void);
WptRecord *PlanAt(int index);  // null outside 0..count-1

// --- lists -------------------------------------------------------------------------------------
// FoundWpts as if a search had found these records (CurFoundWpt on the first).
void SetFound(const WptRecord *records, int count);
void SetRunways(const char *airport, const RwyRecord *runways, int count);
// Name lists by key: "KSEA/SID" (ZELK_FindNames), "KSEA/SID/HAROB1" (ZELK_FindTrans),
// "AIRWAYS/SEA" (ZELK_FindAirways of a waypoint SEA), "ROUTES" (ZELK_FplHDFindRte).
void SetNames(const char *key, std::initializer_list<const char *> names);
// The waypoints of an airway, returned by ZELK_LoadAirwayWpts when NavData.SelName names it.
void SetAirwayWpts(const char *airway, const WptRecord *records, int count);

// --- values ------------------------------------------------------------------------------------
void SetMagVar(double degreesWest);                    // ZELK_FindMagVar
void SetFlightDistance(double nm);                     // ZELK_GetFlightDistance
void SetDateTime(const char *date, const char *time);  // ZELK_GetFSDateTime (default from the clock)

// --- the call log ------------------------------------------------------------------------------
struct Call {
    const char *name;                       // entry point name
    double number[4];                       // numeric arguments in order
    char text[TEXT_ARGS][TEXT_ARG_LENGTH];  // text arguments in order
    WptRecord wpt;                          // a record argument (by value or pointed to)
    bool hasWpt;
};

int CallCount(const char *name = nullptr);  // calls of that entry point (all when null)
const Call *LastCall(const char *name);     // null when never called
const Call &CallAt(int index);
void ClearCalls(void);

}  // namespace fake

#endif
