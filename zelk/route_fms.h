// route_fms.h - the reader of .fms flight plans, versions 1100 and 3 (the layout it reads is
// in route_fms.cpp, the rules in docs/routes.md). Internal to zelk/.
#ifndef ZELK_ROUTE_FMS_H
#define ZELK_ROUTE_FMS_H

#include <string>

#include "zelk/route_draft.h"

namespace zelk {

// 1 and the draft of `text`, or 0 when the text is no .fms flight plan or a row of it does
// not read.
int ReadFmsRoute(const std::string &text, RouteDraft *draft);

}  // namespace zelk

#endif
