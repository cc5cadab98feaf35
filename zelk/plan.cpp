// plan.cpp - the flight-plan entry points: reading and editing the plan, direct-to, distances
// and times.
//
// ZELK_FplGetNWpts, ZELK_FplGetWpt, ZELK_FplNewWpt, ZELK_FplDelWpt, ZELK_FplClear,
// ZELK_FplReverse, ZELK_FplSetWpt, ZELK_DirectTo, ZELK_GetFlightDistance, ZELK_CalcTime.
// The records live in the arena (zelk/arena.h); the invariants are those of zelk/plan.h.
#include "zelk/plan.h"

#include <math.h>
#include <string.h>

#include "zelk/arena.h"
#include "zelk/geo.h"
#include "zelk/route_name.h"
#include "zelk/zelk.h"

namespace zelk {
namespace {

WptRecord *plan[PlanCapacity];  // the plan in order
int planCount;
double dtoOriginLat, dtoOriginLon;  // start of the present-position leg

// The record ZELK_CalcTime timed last, with its unrounded time en route (minutes) and the
// clock (minutes of the day) it counted from: a leg timed onto it adds to the unrounded time,
// or the minute each truncation drops would add up along the plan.
const WptRecord *lastTimed;
double lastTimedMinutes;
int lastTimedClock;

// The magnetic course and the length of the leg from `from` to `to`; the variation is the
// one at the leg's start.
void SetLeg(const WptRecord &from, WptRecord *to)
{
    to->LegDist = DistanceNm(from.Lat, from.Lon, to->Lat, to->Lon);
    to->Course = WrapDeg360(CourseDeg(from.Lat, from.Lon, to->Lat, to->Lon) + from.MagVar);
}

// A record taken into the plan starts clean of list and timing state.
void Adopt(WptRecord *record)
{
    record->Prev = nullptr;
    record->Next = nullptr;
    record->ListIndex = 0;
    record->FromPpos = 0;
    record->EteHours = record->EteMinutes = record->EtaHour = record->EtaMinute = 0;
}

void Release(WptRecord *record)
{
    NavData *nav = Nav();
    if (nav->ToWpt == record) nav->ToWpt = record->Next;
    if (nav->VnavWpt == record) nav->VnavWpt = record->Next;
    ArenaDelete(record);
}

int TotalMinutes(const WptRecord &record)
{
    return record.EteHours * 60 + record.EteMinutes;
}

// After an edit of the plan: the links and legs again, and a name proposed from its ends.
void PlanEdited()
{
    PlanRelink();
    ProposeRouteNameFromPlan();
}

}  // namespace

int PlanCount()
{
    return planCount;
}

WptRecord *PlanAt(int index)
{
    return index >= 0 && index < planCount ? plan[index] : nullptr;
}

int PlanIndexOf(const WptRecord *record)
{
    for (int i = 0; i < planCount; i++)
        if (plan[i] == record) return i;
    return -1;
}

void PlanRelink()
{
    for (int i = 0; i < planCount; i++) {
        WptRecord *record = plan[i];
        record->Prev = i > 0 ? plan[i - 1] : nullptr;
        record->Next = i + 1 < planCount ? plan[i + 1] : nullptr;
        record->ListIndex = i + 1;
        if (record->FromPpos) continue;  // a direct-to leg keeps its track and distance
        if (i == 0) {
            record->Course = 0;
            record->LegDist = 0;
        } else {
            SetLeg(*plan[i - 1], record);
        }
    }
    NavData *nav = Nav();
    nav->DepartureApt = planCount > 0 ? plan[0] : nullptr;
    if (PlanIndexOf(nav->ToWpt) < 0) nav->ToWpt = nullptr;
    if (PlanIndexOf(nav->VnavWpt) < 0) nav->VnavWpt = nullptr;
}

void ProposeRouteNameFromPlan()
{
    bool ends = planCount >= 2;
    ProposeRouteName(ends ? plan[0] : nullptr, ends ? plan[planCount - 1] : nullptr);
}

int PlanInsert(const WptRecord &wpt, int index)
{
    if (index < 0 || index > planCount) return 0;
    if (planCount == PlanCapacity) {
        ZELK_AddMessage("FLIGHT PLAN FULL");
        return 0;
    }
    WptRecord *record = ArenaNew<WptRecord>();
    if (record == nullptr) {
        ZELK_AddMessage("FLIGHT PLAN FULL");
        return 0;
    }
    *record = wpt;
    Adopt(record);
    memmove(&plan[index + 1], &plan[index], sizeof plan[0] * (size_t)(planCount - index));
    plan[index] = record;
    planCount++;
    PlanEdited();
    return 1;
}

int PlanReplace(const WptRecord *records, int count)
{
    if (count < 0 || count > PlanCapacity) return 0;
    NavData *nav = Nav();
    nav->ToWpt = nullptr;
    nav->VnavWpt = nullptr;
    while (planCount > 0) ArenaDelete(plan[--planCount]);
    for (int i = 0; i < count; i++) {
        WptRecord *record = ArenaNew<WptRecord>();
        if (record == nullptr) break;
        *record = records[i];
        Adopt(record);
        plan[planCount++] = record;
    }
    PlanEdited();
    return planCount == count;
}

void DirectToOrigin(double *lat, double *lon)
{
    *lat = dtoOriginLat;
    *lon = dtoOriginLon;
}

}  // namespace zelk

using namespace zelk;

int32_t ZELK_FplGetNWpts(void)
{
    return planCount;
}

WptRecord *ZELK_FplGetWpt(int32_t position)
{
    return PlanAt(position);
}

// Inserts a copy at `position`: the waypoints from there on move down one; `position` equal
// to the count appends. Refused with a message when the plan is full; other positions outside
// 0..count are ignored.
void ZELK_FplNewWpt(WptRecord wpt, int32_t position)
{
    PlanInsert(wpt, position);
}

// Removes the waypoint at `position`; an active or vertical-path waypoint hands its role to
// the waypoint that follows it (none after the last).
void ZELK_FplDelWpt(int32_t position)
{
    WptRecord *record = PlanAt(position);
    if (record == nullptr) return;
    Release(record);
    memmove(&plan[position], &plan[position + 1], sizeof plan[0] * (size_t)(planCount - position - 1));
    planCount--;
    PlanEdited();
}

void ZELK_FplClear(void)
{
    NavData *nav = Nav();
    nav->ToWpt = nullptr;
    nav->VnavWpt = nullptr;
    while (planCount > 0) ArenaDelete(plan[--planCount]);
    PlanEdited();
}

// The plan in the opposite order; the active waypoint stays the same record, and a
// present-position leg becomes an ordinary one.
void ZELK_FplReverse(void)
{
    for (int i = 0, j = planCount - 1; i < j; i++, j--) {
        WptRecord *t = plan[i];
        plan[i] = plan[j];
        plan[j] = t;
    }
    for (int i = 0; i < planCount; i++) plan[i]->FromPpos = 0;
    PlanEdited();
}

// Replaces the waypoint at `position` by a copy of `wpt` (the record keeps its place).
void ZELK_FplSetWpt(WptRecord wpt, int32_t position)
{
    WptRecord *record = PlanAt(position);
    if (record == nullptr) return;
    *record = wpt;
    Adopt(record);
    PlanEdited();
}

// The plan waypoint named like NavData.DtoWpt becomes the active one, flown from the present
// position on the desired track NavData.DtoTrack (the first such waypoint after the current
// active one, else the first in the plan). Nothing happens when the plan has none.
void ZELK_DirectTo(void)
{
    NavData *nav = Nav();
    int start = nav->ToWpt != nullptr ? PlanIndexOf(nav->ToWpt) : 0;
    if (start < 0) start = 0;
    int found = -1;
    for (int pass = 0; pass < 2 && found < 0; pass++)
        for (int i = pass == 0 ? start : 0; i < planCount && found < 0; i++)
            if (strncmp(plan[i]->Ident, nav->DtoWpt.Ident, sizeof plan[i]->Ident) == 0) found = i;
    if (found < 0) return;
    if (nav->ToWpt != nullptr) nav->ToWpt->FromPpos = 0;
    WptRecord *target = plan[found];
    target->FromPpos = 1;
    target->Course = WrapDeg360(nav->DtoTrack);
    target->LegDist = DistanceNm(nav->AcftLat, nav->AcftLon, target->Lat, target->Lon);
    nav->ToWpt = target;
    if (nav->VnavWpt == nullptr || PlanIndexOf(nav->VnavWpt) < found) nav->VnavWpt = target;
    nav->GuidanceMode = GUIDANCE_FLIGHT_PLAN;
    dtoOriginLat = nav->AcftLat;
    dtoOriginLon = nav->AcftLon;
    PlanRelink();  // a former direct-to waypoint flies its plan leg again
}

// Distance to go along the plan to its last waypoint: from the present position to the active
// waypoint (the first one when none is active), then the remaining legs.
double ZELK_GetFlightDistance(void)
{
    if (planCount == 0) return 0;
    NavData *nav = Nav();
    int to = nav->ToWpt != nullptr ? PlanIndexOf(nav->ToWpt) : 0;
    if (to < 0) to = 0;
    double distance = DistanceNm(nav->AcftLat, nav->AcftLon, plan[to]->Lat, plan[to]->Lon);
    for (int i = to + 1; i < planCount; i++) distance += plan[i]->LegDist;
    return distance;
}

// Fills `to`'s times for `distance` NM at `groundSpeed` knots: the time en route and the UTC
// arrival time, counted from the present position and the sampled clock (from null), or
// accumulated onto `from`'s time en route and arrival time (onto its unrounded time when this
// routine timed `from` last and its times are still those). Whole minutes, truncated. With no
// ground speed every time is 0.
void ZELK_CalcTime(WptRecord *from, WptRecord *to, double distance, double groundSpeed)
{
    if (to == nullptr) return;
    if (!(groundSpeed > 0) || !(distance >= 0) || distance / groundSpeed > 1e5) {
        to->EteHours = to->EteMinutes = to->EtaHour = to->EtaMinute = 0;
        if (to == lastTimed) lastTimed = nullptr;
        return;
    }
    const NavData *nav = Nav();
    double minutes = distance / groundSpeed * 60;
    int clock = nav->SimHour * 60 + nav->SimMinute;
    if (from != nullptr) {
        int fromMinutes = TotalMinutes(*from), fromArrival = from->EtaHour * 60 + from->EtaMinute;
        bool unrounded = from == lastTimed && (int)lastTimedMinutes == fromMinutes &&
                         ((lastTimedClock + fromMinutes) % 1440 + 1440) % 1440 == fromArrival;
        minutes += unrounded ? lastTimedMinutes : fromMinutes;
        clock = unrounded ? lastTimedClock : fromArrival - fromMinutes;
    }
    int ete = (int)minutes;
    int eta = ((clock + ete) % 1440 + 1440) % 1440;
    to->EteHours = ete / 60;
    to->EteMinutes = ete % 60;
    to->EtaHour = eta / 60;
    to->EtaMinute = eta % 60;
    lastTimed = to;
    lastTimedMinutes = minutes;
    lastTimedClock = clock;
}
