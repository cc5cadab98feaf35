// route_draft.h - a route read from another planning tool's file, before it meets the database.
//
// Each reader (route_fms.h, route_pln_ini.h, route_pln_xml.h, route_string.h) turns its format
// into a RouteDraft: the points in route order as the file gives them (an identifier, what
// kind of point the file says it is, a position when the file has one, the airway flown into
// it) and the procedures it names. BuildRoute (route_build.h) then makes the plan's records.
// Plain records only: nothing here reads a file or asks the database. Internal to zelk/.
#ifndef ZELK_ROUTE_DRAFT_H
#define ZELK_ROUTE_DRAFT_H

#include <stdint.h>

#include <string>
#include <vector>

#include "shell/navdata.h"

namespace zelk {

// What the file says a point is. The first four are WptType values.
enum DraftKind {
    DraftAny = -1,  // not said: any database waypoint of the identifier
    DraftAirport = WPT_AIRPORT,
    DraftNdb = WPT_NDB,
    DraftVor = WPT_VOR,
    DraftFix = WPT_INTERSECTION,
    DraftUser = 4  // a pilot's point or a latitude/longitude: never looked up
};

struct DraftPoint {
    std::string ident;        // upper case; may be empty for a user point
    int kind = DraftAny;      // DraftKind
    bool placed = false;      // the file gives the position below
    double lat = 0, lon = 0;  // radians, + North, + West
    int32_t altitudeFt = 0;   // the altitude the file gives, 0 = none: a constraint, but an
                              // airport's elevation (BuildRoute leaves it out of the plan)
    std::string airway;       // airway flown from the previous point to this one; "" = direct
    int procedure = -1;       // ProcKind when the file lists the point as part of the procedure
                              // it names (replaced by the database's procedure when it has it)
    // A place/bearing/distance point (route strings): `ident` is the whole token, the
    // position is `distanceNm` from navaid `base` on its magnetic radial `radialDeg`.
    std::string base;
    double radialDeg = 0, distanceNm = 0;
};

// The procedures a file names ("" = none). Runways are designators without "RW" ("16L").
struct DraftProcedures {
    std::string depRunway, sid, sidTransition;
    std::string arrRunway, star, starTransition, approach, approachTransition;
};

// Names of one kind that could not be resolved: how many, and the first of them, which the
// unit's message names when it is the only one.
struct Unresolved {
    int count = 0;
    std::string first;
    void Add(const std::string &name)
    {
        if (count++ == 0) first = name;
    }
};

struct RouteDraft {
    std::vector<DraftPoint> points;
    DraftProcedures procedures;
    Unresolved unplaced;  // words of a route string that fit nowhere in it (an airway without an end)
};

}  // namespace zelk

#endif
