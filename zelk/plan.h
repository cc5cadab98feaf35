// plan.h - the flight plan the library keeps: records in the arena, in order.
//
// The plan is at most PlanCapacity waypoints, each a WptRecord of the arena linked through
// Prev and Next. After every edit the invariants hold: NavData.DepartureApt is the first
// record (0 for an empty plan); each record's Course (magnetic) and LegDist describe the leg
// that ends at it (0 for the first; a direct-to leg keeps the track and distance it was set
// up with); NavData.ToWpt and NavData.VnavWpt point into the plan or are 0. Editing never
// makes a waypoint active. Internal to zelk/; the entry points are in plan.cpp.
#ifndef ZELK_PLAN_H
#define ZELK_PLAN_H

#include "shell/navdata.h"

namespace zelk {

enum { PlanCapacity = 200 };

int PlanCount();
WptRecord *PlanAt(int index);              // null outside 0..count-1
int PlanIndexOf(const WptRecord *record);  // -1 when not in the plan

// Inserts a copy of `wpt` at `index` (count appends). Returns 0 and adds a message when the
// plan is full or the index is outside 0..count.
int PlanInsert(const WptRecord &wpt, int index);

// Replaces the whole plan with `count` records (a loaded route); ToWpt and VnavWpt are cleared.
// Returns 0 (plan unchanged) when count exceeds the capacity.
int PlanReplace(const WptRecord *records, int count);

// Recomputes the links, the list numbers and every leg; keeps NavData's plan pointers.
void PlanRelink();

// Proposes NavData.RteName from the plan's first and last waypoints (route_name.h). Every
// edit of the plan does so; guidance and direct-to, which change neither end, do not.
void ProposeRouteNameFromPlan();

// Where the present-position leg of the active waypoint starts (set by ZELK_DirectTo).
void DirectToOrigin(double *lat, double *lon);

}  // namespace zelk

#endif
