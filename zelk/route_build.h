// route_build.h - a route read from another tool's file (route_draft.h) made into the plan's
// records against the database, and what could not be resolved told as the unit's messages.
// How a point, an airway and a procedure are resolved is in route_build.cpp and docs/routes.md.
// Internal to zelk/.
#ifndef ZELK_ROUTE_BUILD_H
#define ZELK_ROUTE_BUILD_H

#include <vector>

#include "shell/navdata.h"
#include "zelk/route_draft.h"

namespace zelk {

// What BuildRoute could not resolve, for the unit's messages.
struct RouteReport {
    int userDefined = 0;            // points with an identifier the database does not have there
    Unresolved notFound;            // points without a position whose identifier it does not
                                    // know, and words of a route string that fit nowhere
    Unresolved airwaysNotFound;     // airway legs flown direct: no such airway through both ends
    Unresolved proceduresNotFound;  // SID, STAR or approach named but not in the database
};

// The plan records of `draft` into `records`; 1, or 0 when it resolves to no point or to
// more than the plan holds (PlanCapacity), has an altitude constraint outside -2000..99999 ft,
// or a name (identifier, airway, procedure, transition, runway) with a control byte.
int BuildRoute(const RouteDraft &draft, std::vector<WptRecord> *records, RouteReport *report);

// Adds the report's messages to the unit's messages: what is not found by its name when it
// is the only one of its kind ("OLMX NOT FOUND", "V999 NOT FOUND"), else by the count
// ("2 PTS NOT FOUND"); "2 PTS USER DEFINED".
void ReportRoute(const RouteReport &report);

}  // namespace zelk

#endif
