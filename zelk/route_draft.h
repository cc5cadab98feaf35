// route_draft.h - a route read from another planning tool's file, before it meets the database.
//
// Each reader (route_fms.cpp, route_pln_ini.cpp, route_pln_xml.cpp, route_string.cpp) turns
// its format into a RouteDraft: the points in route order as the file gives them (an
// identifier, what kind of point the file says it is, a position when the file has one, the
// airway flown into it) and the procedures it names. BuildRoute (route_build.cpp) then makes
// the plan's records: every point resolved against the database, airways expanded,
// procedures inserted, repeats merged, and a count of what could not be resolved. Internal to
// zelk/.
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
    int32_t altitudeFt = 0;   // altitude constraint, 0 = none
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

// What BuildRoute could not resolve, for the unit's messages.
struct RouteReport {
    int userDefined = 0;            // points with an identifier the database does not have there
    Unresolved notFound;            // points without a position whose identifier it does not
                                    // know, and words of a route string that fit nowhere
    Unresolved airwaysNotFound;     // airway legs flown direct: no such airway through both ends
    Unresolved proceduresNotFound;  // SID, STAR or approach named but not in the database
};

// The plan records of `draft` into `records`; 1, or 0 when it resolves to no point or to
// more than the plan holds (PlanCapacity), or has an altitude constraint outside -2000..99999 ft.
int BuildRoute(const RouteDraft &draft, std::vector<WptRecord> *records, RouteReport *report);

// Reads the route file `path` of another tool, of `format` (RouteFormat, zelk/route_list.h;
// a .pln is XML or INI text by its content) and builds its records as BuildRoute does; 0 when
// it cannot be read as a regular file, is larger than RouteImportMaxBytes, is not such a file,
// names no point or is larger than the plan holds.
enum { RouteImportMaxBytes = 1024 * 1024 };
int ImportRoute(const std::string &path, int format, std::vector<WptRecord> *records, RouteReport *report);

// Adds the report's messages to the unit's messages: what is not found by its name when it
// is the only one of its kind ("OLMX NOT FOUND", "V999 NOT FOUND"), else by the count
// ("2 PTS NOT FOUND"); "2 PTS USER DEFINED".
void ReportRoute(const RouteReport &report);

// The readers: 1 and the draft, or 0 when the text is not such a file.
int ReadFmsRoute(const std::string &text, RouteDraft *draft);
int ReadIniPlnRoute(const std::string &text, RouteDraft *draft);
int ReadXmlPlnRoute(const std::string &text, RouteDraft *draft);  // 0 on builds without XML support
int ReadRouteString(const std::string &text, RouteDraft *draft);

// 1 when `text` has the shape of a route string: words of letters, digits and / . - only, at
// least one (a UTF-8 byte-order mark first allowed). Lists .txt files as routes.
int LooksLikeRouteString(const std::string &text);

}  // namespace zelk

#endif
