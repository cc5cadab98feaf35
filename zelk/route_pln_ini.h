// route_pln_ini.h - the reader of the older .PLN flight plans, INI text with a section
// [flightplan] (the layout it reads is in route_pln_ini.cpp, the rules in docs/routes.md).
// Internal to zelk/.
#ifndef ZELK_ROUTE_PLN_INI_H
#define ZELK_ROUTE_PLN_INI_H

#include <string>

#include "zelk/route_draft.h"

namespace zelk {

// 1 and the draft of `text`, or 0 when the text has no [flightplan] section, names no point
// or has a waypoint that does not read.
int ReadIniPlnRoute(const std::string &text, RouteDraft *draft);

}  // namespace zelk

#endif
