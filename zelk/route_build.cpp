// route_build.cpp - a route read from another tool's file into the plan's records.
//
// BuildRoute (zelk/route_build.h) resolves every point of a draft against the database: a
// point with a position is the waypoint of its identifier nearest to that position within
// MatchNm (of the kind the file says, else of any kind), otherwise a pilot-defined waypoint
// at the file's position, so nothing is dropped; a point without a position (route strings,
// some XML plans) is the waypoint of its identifier nearest to the point before it, or the
// point of that identifier on the airway flown into it. An airway leg gets the airway's
// points between its two ends from the database, in the order flown; without such an airway
// the leg is flown direct. Procedures the file names get the points the DEPARTURE and ARRIVAL
// pages would insert (zelk/procedure_insert.h), joined to the route where they meet it so
// that no point is flown twice, and take the place of the file's own points of that
// procedure. Consecutive repeats are merged. Only the database's queries are used
// (zelk/database.h), never its files.
#include "zelk/route_build.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "zelk/arena.h"
#include "zelk/database.h"
#include "zelk/database_variation.h"
#include "zelk/geo.h"
#include "zelk/lists.h"
#include "zelk/plan.h"
#include "zelk/procedure_insert.h"
#include "zelk/text.h"
#include "zelk/zelk.h"

namespace zelk {
namespace {

// A file's point this close to a database waypoint of its identifier is that waypoint; an
// airway's point this close to a plan point of its identifier is that point.
const double MatchNm = 2;
// Altitude constraints outside these make a file damaged, as they do a stored route.
const int32_t MinAltitudeFt = -2000, MaxAltitudeFt = 99999;

struct Resolved {
    WptRecord record;
    std::string airway;  // the leg into it
    int procedure;       // DraftPoint::procedure
};

// A pilot-defined waypoint at the draft point's place (which the caller has set).
WptRecord PilotPoint(const std::string &ident, int kind, double lat, double lon, size_t number)
{
    char made[12];
    snprintf(made, sizeof made, "WPT%02u", (unsigned)(number % 1000));
    WptRecord w{};
    FillPoint(ident.empty() ? made : ident.c_str(), lat, lon, &w);
    w.Type = kind == DraftAirport ? WPT_AIRPORT : WPT_INTERSECTION;
    w.Class = CLASS_PILOT_DEFINED;
    return w;
}

// Where to look for a point without a position: beside the point before it, else beside the
// next point the file places, else beside the aircraft.
void SearchOrigin(const RouteDraft &draft, size_t index, const WptRecord *previous, double *lat, double *lon)
{
    if (previous != nullptr) {
        *lat = previous->Lat;
        *lon = previous->Lon;
        return;
    }
    for (size_t i = index + 1; i < draft.points.size(); i++) {
        if (draft.points[i].placed) {
            *lat = draft.points[i].lat;
            *lon = draft.points[i].lon;
            return;
        }
    }
    const NavData *nav = Nav();
    *lat = nav->AcftLat;
    *lon = nav->AcftLon;
}

// The waypoint of `ident` nearest to (lat, lon) at any distance, of `kind` when there is one
// of that kind, or -1. `navaidsOnly` keeps to NDBs and VORs.
int32_t NearestOfIdent(const std::string &ident, int kind, double lat, double lon, bool navaidsOnly)
{
    if (ident.empty() || ident.size() >= sizeof(DbWpt::ident)) return -1;
    std::vector<uint32_t> found;
    FindIdent(ident.c_str(), &found);
    int32_t best = -1;
    bool bestOfKind = false;
    double bestNm = 0;
    for (uint32_t index : found) {
        const DbWpt &w = Waypoints()[index];
        if (navaidsOnly && w.type != WPT_NDB && w.type != WPT_VOR) continue;
        bool ofKind = kind >= 0 && w.type == kind;
        double nm = DistanceNm(lat, lon, w.lat, w.lon);
        if (best < 0 || (ofKind && !bestOfKind) || (ofKind == bestOfKind && nm < bestNm)) {
            best = (int32_t)index;
            bestOfKind = ofKind;
            bestNm = nm;
        }
    }
    return best;
}

// Where plan point `w` lies on `airway`: the index of its first point of w's identifier
// within MatchNm of it, or -1.
int PlaceOnAirway(const DbAirway &airway, const WptRecord &w)
{
    char ident[sizeof w.Ident + 1] = {};  // the record's identifier, ended even if it fills its field
    memcpy(ident, w.Ident, sizeof w.Ident);
    return AirwayPointIndex(airway, ident, w.Lat, w.Lon, MatchNm);
}

// The point `ident` of airway `name` through `from`, for an identifier that only the airway
// knows (a point of its own, not a database waypoint): 1 and its record, or 0.
int AirwayPoint(const std::string &name, const WptRecord &from, const std::string &ident, WptRecord *out)
{
    std::vector<uint32_t> named;
    FindAirwaysNamed(name.c_str(), sizeof DbAirway::name, &named);
    for (uint32_t index : named) {
        const DbAirway &airway = Airways()[index];
        if (PlaceOnAirway(airway, from) < 0) continue;
        for (const DbProcPoint &p : airway.points) {
            if (ident != p.ident) continue;
            FillProcPoint(p, out);
            return 1;
        }
    }
    return 0;
}

// The altitude constraint draft point `p` brings to the plan: the altitude a file gives an
// airport is its elevation, which constrains nothing.
int32_t AltitudeConstraint(const DraftPoint &p)
{
    return p.kind == DraftAirport ? 0 : p.altitudeFt;
}

// The record of draft point `index`; 0 (counted in the report) when it cannot be placed.
int ResolvePoint(const RouteDraft &draft, size_t index, const WptRecord *previous, WptRecord *out,
                 RouteReport *report)
{
    const DraftPoint &p = draft.points[index];
    *out = WptRecord{};
    double lat, lon;
    if (!p.base.empty()) {  // place/bearing/distance: a pilot's point off a navaid
        SearchOrigin(draft, index, previous, &lat, &lon);
        int32_t base = NearestOfIdent(p.base, DraftVor, lat, lon, true);
        if (base < 0) {
            report->notFound.Add(p.ident);
            return 0;
        }
        const DbWpt &navaid = Waypoints()[(size_t)base];
        double trueCourse = WrapDeg360(p.radialDeg - WaypointVariation(navaid));
        PointAt(navaid.lat, navaid.lon, trueCourse, p.distanceNm, &lat, &lon);
        *out = PilotPoint(p.ident, DraftUser, lat, lon, index);
    } else if (p.kind == DraftUser || (p.placed && p.ident.empty())) {
        if (!p.placed) {
            report->notFound.Add(p.ident);
            return 0;
        }
        *out = PilotPoint(p.ident, DraftUser, p.lat, p.lon, index);
    } else if (p.placed) {
        int32_t match = -1;
        if (p.ident.size() < sizeof(DbWpt::ident)) {
            if (p.kind >= 0) match = MatchWaypoint(p.ident.c_str(), p.lat, p.lon, MatchNm, p.kind);
            if (match < 0) match = MatchWaypoint(p.ident.c_str(), p.lat, p.lon, MatchNm, -1);
        }
        if (match >= 0) {
            FillFromDatabase((uint32_t)match, out);
        } else {
            *out = PilotPoint(p.ident, p.kind, p.lat, p.lon, index);
            report->userDefined++;
        }
    } else {
        SearchOrigin(draft, index, previous, &lat, &lon);
        int32_t match = NearestOfIdent(p.ident, p.kind, lat, lon, false);
        if (match >= 0) {
            FillFromDatabase((uint32_t)match, out);
        } else if (previous == nullptr || p.airway.empty() ||
                   !AirwayPoint(p.airway, *previous, p.ident, out)) {
            report->notFound.Add(p.ident);
            return 0;
        }
    }
    out->AltConstraint = AltitudeConstraint(p);
    return 1;
}

// Appends the points of airway `name` strictly between `from` and `to`, in the order flown;
// 0 when no airway of that name passes through both (several airways may share a name).
int AppendAirway(const std::string &name, const WptRecord &from, const WptRecord &to,
                 std::vector<WptRecord> *out)
{
    std::vector<uint32_t> named;
    FindAirwaysNamed(name.c_str(), sizeof DbAirway::name, &named);
    for (uint32_t index : named) {
        const DbAirway &airway = Airways()[index];
        int first = PlaceOnAirway(airway, from), last = PlaceOnAirway(airway, to);
        if (first < 0 || last < 0 || first == last) continue;
        int step = first < last ? 1 : -1;
        for (int k = first + step; k != last; k += step) {
            const DbProcPoint &p = airway.points[(size_t)k];
            WptRecord record{};
            FillProcPoint(p, &record);
            out->push_back(record);
        }
        return 1;
    }
    return 0;
}

// The same point: the same identifier within MatchNm.
bool SamePoint(const WptRecord &a, const WptRecord &b)
{
    return strncmp(a.Ident, b.Ident, sizeof a.Ident) == 0 &&
           DistanceNm(a.Lat, a.Lon, b.Lat, b.Lon) <= MatchNm;
}

// Inserts a procedure's records at `index` so that it joins the route where they meet: a
// departure ends where it reaches the plan's point after the insertion (that point and what
// the departure has beyond it are the route's), an arrival or approach begins after its last
// record that is the plan's point before the insertion. Then as the pages insert it.
void InsertJoining(std::vector<WptRecord> *plan, int index, std::vector<WptRecord> records, bool departure)
{
    if (departure && (size_t)index < plan->size()) {
        for (size_t k = 0; k < records.size(); k++) {
            if (SamePoint(records[k], (*plan)[(size_t)index])) {
                records.resize(k);
                break;
            }
        }
    } else if (!departure && index > 0) {
        for (size_t k = records.size(); k-- > 0;) {
            if (SamePoint(records[k], (*plan)[(size_t)index - 1])) {
                records.erase(records.begin(), records.begin() + (long)k + 1);
                break;
            }
        }
    }
    InsertSkippingRepeats(plan, index, records);
}

// Appends `w`, or merges it into the last record when it repeats it (the same point); the
// merged point keeps an altitude constraint either of them has.
void AppendMerging(const WptRecord &w, std::vector<WptRecord> *out)
{
    if (!out->empty()) {
        WptRecord &last = out->back();
        if (SamePoint(last, w)) {
            if (last.AltConstraint == 0) last.AltConstraint = w.AltConstraint;
            return;
        }
    }
    out->push_back(w);
}

// Whether every name the file gives (identifiers, airways, procedures, transitions, runways)
// is free of control bytes, which would reach the unit's lines as they are.
bool NamesPrintable(const RouteDraft &draft)
{
    for (const DraftPoint &p : draft.points)
        if (HasControlByte(p.ident) || HasControlByte(p.airway) || HasControlByte(p.base)) return false;
    const DraftProcedures &n = draft.procedures;
    for (const std::string *name : {&n.depRunway, &n.sid, &n.sidTransition, &n.arrRunway, &n.star,
                                    &n.starTransition, &n.approach, &n.approachTransition})
        if (HasControlByte(*name)) return false;
    return true;
}

void AddCountMessage(int count, const char *one, const char *many)
{
    if (count <= 0) return;
    char text[32];
    if (count == 1)
        snprintf(text, sizeof text, "%s", one);
    else
        snprintf(text, sizeof text, many, count);
    ZELK_AddMessage(text);
}

// "OLMX NOT FOUND" for the only one of its kind, when its name fits a message line; else the
// count, as AddCountMessage gives it.
void AddUnresolvedMessage(const Unresolved &what, const char *one, const char *many)
{
    const size_t MessageLength = sizeof NavData::MsgLines[0] - 1;
    const char Suffix[] = " NOT FOUND";
    if (what.count == 1 && !what.first.empty() && what.first.size() + strlen(Suffix) <= MessageLength) {
        ZELK_AddMessage((what.first + Suffix).c_str());
        return;
    }
    AddCountMessage(what.count, one, many);
}

}  // namespace

int BuildRoute(const RouteDraft &draft, std::vector<WptRecord> *records, RouteReport *report)
{
    *report = RouteReport{};
    report->notFound = draft.unplaced;
    for (const DraftPoint &p : draft.points) {  // the constraints a plan and its stored route hold
        int32_t constraint = AltitudeConstraint(p);
        if (constraint < MinAltitudeFt || constraint > MaxAltitudeFt) return 0;
    }
    if (!NamesPrintable(draft)) return 0;
    std::vector<Resolved> points;
    for (size_t i = 0; i < draft.points.size(); i++) {
        Resolved r;
        if (!ResolvePoint(draft, i, points.empty() ? nullptr : &points.back().record, &r.record, report))
            continue;
        r.airway = draft.points[i].airway;
        r.procedure = draft.points[i].procedure;
        points.push_back(r);
    }
    if (points.empty()) return 0;

    // The procedures the file names, from the database, at its airports.
    const DraftProcedures &named = draft.procedures;
    const WptRecord *departure = points.front().record.Type == WPT_AIRPORT ? &points.front().record : nullptr;
    const WptRecord *arrival =
        points.size() > 1 && points.back().record.Type == WPT_AIRPORT ? &points.back().record : nullptr;
    std::vector<WptRecord> sid, star, approach;
    if (!named.sid.empty() && departure != nullptr)
        SidRecords(AirportIdentOf(departure), named.sid, named.sidTransition, named.depRunway, &sid);
    if (!named.star.empty() && arrival != nullptr)
        StarRecords(AirportIdentOf(arrival), named.star, named.starTransition, named.arrRunway, &star);
    if (!named.approach.empty() && arrival != nullptr)
        ApproachRecords(AirportIdentOf(arrival), named.approach, named.approachTransition, named.arrRunway,
                        &approach);
    if (!named.sid.empty() && sid.empty()) report->proceduresNotFound.Add(named.sid);
    if (!named.star.empty() && star.empty()) report->proceduresNotFound.Add(named.star);
    if (!named.approach.empty() && approach.empty()) report->proceduresNotFound.Add(named.approach);

    // The legs; the file's own points of a procedure the database has give way to it, all but
    // the SID's last and the STAR's first, where the route between them starts and ends.
    size_t sidExit = points.size(), starEntry = points.size();
    for (size_t i = 0; i < points.size(); i++) {
        if (points[i].procedure == ProcSid) sidExit = i;
        if (points[i].procedure == ProcStar && starEntry == points.size()) starEntry = i;
    }
    std::vector<WptRecord> plan;
    for (size_t i = 0; i < points.size(); i++) {
        const Resolved &r = points[i];
        if ((r.procedure == ProcSid && !sid.empty() && i != sidExit) ||
            (r.procedure == ProcStar && !star.empty() && i != starEntry) ||
            (r.procedure == ProcApproach && !approach.empty()))
            continue;
        if (!plan.empty() && !r.airway.empty() && !AppendAirway(r.airway, plan.back(), r.record, &plan))
            report->airwaysNotFound.Add(r.airway);
        AppendMerging(r.record, &plan);
    }
    if (!sid.empty()) InsertJoining(&plan, 1, sid, true);
    if (!star.empty() && plan.size() > 1) InsertJoining(&plan, (int)plan.size() - 1, star, false);
    if (!approach.empty() && plan.size() > 1) InsertJoining(&plan, (int)plan.size() - 1, approach, false);
    if (plan.size() > PlanCapacity) return 0;
    records->swap(plan);
    return 1;
}

void ReportRoute(const RouteReport &report)
{
    AddUnresolvedMessage(report.airwaysNotFound, "1 AIRWAY NOT FOUND", "%d AIRWAYS NOT FOUND");
    AddUnresolvedMessage(report.proceduresNotFound, "1 PROCEDURE NOT FOUND", "%d PROCEDURES NOT FOUND");
    AddUnresolvedMessage(report.notFound, "1 PT NOT FOUND", "%d PTS NOT FOUND");
    AddCountMessage(report.userDefined, "1 PT USER DEFINED", "%d PTS USER DEFINED");
}

}  // namespace zelk
