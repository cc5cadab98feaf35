// route_string.h - the reader of ICAO route strings ("KSEA PUGTA2 OLM V902 BTG KPDX"), as a
// .txt file holds one (how its words are taken is in route_string.cpp, the rules in
// docs/routes.md). It asks the database which words are airports, navaids, airways and
// procedures. Internal to zelk/.
#ifndef ZELK_ROUTE_STRING_H
#define ZELK_ROUTE_STRING_H

#include <string>

#include "zelk/route_draft.h"

namespace zelk {

// 1 and the draft of `text`, or 0 when it has not the shape of a route string
// (LooksLikeRouteString) or names no point.
int ReadRouteString(const std::string &text, RouteDraft *draft);

// 1 when `text` has the shape of a route string: words of letters, digits and / . - only, at
// least one (a UTF-8 byte-order mark first allowed). Lists .txt files as routes.
int LooksLikeRouteString(const std::string &text);

}  // namespace zelk

#endif
