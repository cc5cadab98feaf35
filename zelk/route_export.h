// route_export.h - the plan as an .fms flight plan (version 1100) for other tools, written on
// every save as <routes>/EXPORT/<NAME>.fms (the rows are described in route_export.cpp and
// docs/routes.md). Internal to zelk/.
#ifndef ZELK_ROUTE_EXPORT_H
#define ZELK_ROUTE_EXPORT_H

#include <string>

namespace zelk {

// The current plan as an .fms flight plan, version 1100.
std::string FmsPlanText();

// Writes FmsPlanText() atomically as <routes>/EXPORT/<name>.fms, making the folder when it is
// not there; 0 when it cannot (the folder is no directory of its own, say, or the disk is full).
int ExportRoute(const char *name);

}  // namespace zelk

#endif
