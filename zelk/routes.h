// routes.h - the stored routes of the library, and the test hook of their saving.
//
// A route is a text file <NAME>.RTE in the routes directory (route_files.h: the one the host
// configured, "ROUTES" under the current directory when it set none), written by
// ZELK_FplHDSave and read by ZELK_FplHDLoad; ZELK_FplHDFindRte lists them, and beside them the
// route files of other planning tools (route_list.h), which a load reads through
// route_import.h. A save also writes the plan as EXPORT/<NAME>.fms for those tools
// (route_export.h). The format is described in docs/routes.md:
//
//   ZELK ROUTE 1
//   <ident> <type> <class> <latitude> <longitude> <variation> <altitude>   (one per waypoint)
//   END <count>
//
// Internal to zelk/; the entry points are in routes.cpp.
#ifndef ZELK_ROUTES_H
#define ZELK_ROUTES_H

namespace zelk {

// Where a save is made to fail, for tests: after the temporary file is written and flushed,
// before it is renamed over the route (the old route must survive).
enum RouteSaveFault { RouteSaveNoFault = 0, RouteSaveFailBeforeRename = 1 };
void SetRouteSaveFault(RouteSaveFault fault);

}  // namespace zelk

#endif
