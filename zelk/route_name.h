// route_name.h - route names: what a name may be, and the current route's name
// (NavData.RteName), which FPL SAVE proposes.
//
// A route name is 1 to 8 characters of A-Z and 0-9: the names of the stored routes, of the
// files of other tools as the LOAD page lists them (route_list.h), and of the route shown.
//
// A route loaded or saved has a name of its own, kept from then on. A plan the pilot built
// by hand has none: until it has, the library proposes one made from the plan's first and
// last waypoints by the route-name rule (KSEA ... KPDX gives "KSEAKPDX"), made again after
// every edit of the plan; a plan of fewer than two waypoints gets no proposal. Internal to
// zelk/.
#ifndef ZELK_ROUTE_NAME_H
#define ZELK_ROUTE_NAME_H

#include <string>

#include "shell/navdata.h"

namespace zelk {

enum { RouteNameMax = 8 };

// 1 when `name` is a route name: 1 to 8 characters of A-Z and 0-9. Trailing blanks (the
// pages pass fixed-width fields) are not part of the name and are cut into `out` (9 bytes).
int ParseRouteName(const char *name, char out[RouteNameMax + 1]);

// The route-name rule: upper case, every character but A-Z and 0-9 dropped, cut to 8
// characters; "ROUTE" when nothing is left ("Seattle-Portland" -> "SEATTLEP").
std::string RouteNameOf(const std::string &text);

// The route now has the name `name` of its own (loaded or saved under it).
void NameRoute(const char *name);

// The route has no name of its own any more (the library is configured afresh).
void ForgetRouteName();

// After an edit of the plan: a route without a name of its own is proposed one from the
// identifiers of its first and last waypoints (null: the plan has fewer than two).
void ProposeRouteName(const WptRecord *first, const WptRecord *last);

}  // namespace zelk

#endif
