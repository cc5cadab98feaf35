// routes.h - the stored routes of the library: names, the file format, the export for other
// tools, and the test hook.
//
// A route is a text file <NAME>.RTE in the routes directory (ZELK_HostRoutesDir, "ROUTES"
// under the current directory when the host set none), written by ZELK_FplHDSave and read by
// ZELK_FplHDLoad; ZELK_FplHDFindRte lists them, and beside them the route files of other
// planning tools (zelk/route_list.h). A save also writes the plan as EXPORT/<NAME>.fms for
// those tools. The formats are described in docs/routes.md:
//
//   ZELK ROUTE 1
//   <ident> <type> <class> <latitude> <longitude> <variation> <altitude>   (one per waypoint)
//   END <count>
//
// Internal to zelk/; the entry points are in routes.cpp.
#ifndef ZELK_ROUTES_H
#define ZELK_ROUTES_H

#include <stddef.h>

#include <string>

namespace zelk {

enum { RouteNameMax = 8 };

// 1 when `name` is a route name: 1 to 8 characters of A-Z and 0-9. Trailing blanks (the
// pages pass fixed-width fields) are not part of the name and are cut into `out` (9 bytes).
int ParseRouteName(const char *name, char out[RouteNameMax + 1]);

// `value` with `decimals` (at most 9) places whatever the locale, e.g. "-122.30888889".
std::string FormatFixed(double value, int decimals);

// The current plan as an .fms flight plan, version 1100 (route_export.cpp).
std::string FmsPlanText();

// Writes FmsPlanText() atomically as <routes>/EXPORT/<name>.fms, making the folder when it is
// not there; 0 when it cannot (the folder is no directory of its own, say, or the disk is full).
int ExportRoute(const char *name);

// Where a save is made to fail, for tests: after the temporary file is written and flushed,
// before it is renamed over the route (the old route must survive).
enum RouteSaveFault { RouteSaveNoFault = 0, RouteSaveFailBeforeRename = 1 };
void SetRouteSaveFault(RouteSaveFault fault);

}  // namespace zelk

#endif
