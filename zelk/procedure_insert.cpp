// procedure_insert.cpp - adding the chosen departure, arrival and approach to the plan.
//
// ZELK_FplAddSid inserts the SID named in NavData.DepSid (for runway DepRwy, then the
// transition DepTrans) right after the departure airport; ZELK_FplAddStar the STAR ArrStar
// (transition ArrTrans first, then the parts for runway ArrRwy) right before the arrival
// airport; ZELK_FplAddApp the approach for ArrRwy before the arrival airport, ending with a
// final approach fix FafDist NM out on the runway's course when FafDist is above 0. Names in
// NavData are padded with blanks; they are matched without them (and as the lists cut them:
// procedures to 10 characters, transitions to 5). The records of a procedure are worked out
// apart from the plan (zelk/procedure_insert.h), so a route file that names procedures gets
// the same points as the pages would give.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "zelk/arena.h"
#include "zelk/database.h"
#include "zelk/geo.h"
#include "zelk/lists.h"
#include "zelk/plan.h"
#include "zelk/procedure_insert.h"
#include "zelk/zelk.h"

namespace zelk {
namespace {

// A NavData text field without its blanks, cut to `cut` characters.
std::string Trimmed(const char *field, size_t size, size_t cut)
{
    std::string text(field, strnlen(field, size));
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return text.substr(0, cut);
}

std::string Cut(const char *text, size_t cut)
{
    return std::string(text).substr(0, cut);
}

// Appends the points of a procedure part as plan records. Where two parts join at a point
// it is one record, with the first part's altitude, or the second's when the first has none.
void AddPoints(const DbProcedure &part, std::vector<WptRecord> *out)
{
    for (const DbProcPoint &point : part.points) {
        if (!out->empty() && strcmp(out->back().Ident, point.ident) == 0) {
            if (out->back().AltConstraint == 0) out->back().AltConstraint = point.altitudeFt;
            continue;
        }
        WptRecord record{};
        FillProcPoint(point, &record);
        record.AltConstraint = point.altitudeFt;
        out->push_back(record);
    }
}

// The parts of procedure `name` of `kind` at `airport`: the transition part named
// `transition` (when not empty) and the common parts serving `runway`, in the order given.
void CollectParts(const std::string &airport, int kind, const std::string &name,
                  const std::string &transition, const std::string &runway, bool transitionFirst,
                  std::vector<WptRecord> *out)
{
    std::vector<const DbProcedure *> parts;
    FindProcedures(airport.c_str(), kind, &parts);
    std::vector<const DbProcedure *> common, named;
    for (const DbProcedure *part : parts) {
        if (Cut(part->procedure, 10) != name) continue;
        if (part->transition[0] == '\0') {
            if (ProcedureServesRunway(*part, runway.c_str())) common.push_back(part);
        } else if (!transition.empty() && Cut(part->transition, 5) == transition) {
            named.push_back(part);
        }
    }
    const std::vector<const DbProcedure *> &first = transitionFirst ? named : common;
    const std::vector<const DbProcedure *> &second = transitionFirst ? common : named;
    for (const DbProcedure *part : first) AddPoints(*part, out);
    for (const DbProcedure *part : second) AddPoints(*part, out);
}

// Inserts `records` at `index`, skipping a first or last one that repeats its neighbour in the
// plan. Stops with the plan's message when it is full.
void InsertAt(int index, const std::vector<WptRecord> &records)
{
    for (size_t i = 0; i < records.size(); i++) {
        const WptRecord *before = PlanAt(index - 1), *after = PlanAt(index);
        if (before != nullptr && strcmp(before->Ident, records[i].Ident) == 0) continue;
        if (after != nullptr && strcmp(after->Ident, records[i].Ident) == 0) continue;
        if (!PlanInsert(records[i], index)) return;
        index++;
    }
}

// The plan index of the arrival airport `last` (the last waypoint when it is not in the plan).
int ArrivalIndex(const WptRecord *last)
{
    int index = PlanIndexOf(last);
    return index >= 0 ? index : PlanCount() - 1;
}

// The final approach fix of runway `designator` at the airport: FafDist NM from the
// threshold (the airport's reference point where the database has no threshold) against the
// runway's true heading, with a 3 degree path altitude above the airport.
bool FinalApproachFix(const std::string &airport, const std::string &designator, double distance,
                      WptRecord *fix)
{
    std::vector<uint32_t> found;
    FindIdent(airport.c_str(), &found);
    for (uint32_t index : found) {
        const DbWpt &apt = Waypoints()[index];
        if (apt.type != WPT_AIRPORT) continue;
        for (uint32_t r = apt.firstRunway; r < apt.firstRunway + apt.runwayCount; r++) {
            const DbRunway &runway = Runways()[r];
            if (designator != runway.designator || std::isnan(runway.trueHeading)) continue;
            double lat, lon;
            PointAt(apt.lat, apt.lon, WrapDeg360(runway.trueHeading + 180), distance, &lat, &lon);
            char ident[12];
            snprintf(ident, sizeof ident, "FF%.5s", runway.designator);
            *fix = WptRecord{};
            FillPoint(ident, lat, lon, fix);
            int elevation = apt.elevationFt != NoElevation ? apt.elevationFt : 0;
            fix->AltConstraint = elevation + (int)(distance * 318.4 / 100 + 0.5) * 100;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string AirportIdentOf(const WptRecord *airport)
{
    int32_t index = airport != nullptr ? ResolveRecord(*airport) : -1;
    if (index >= 0) return Waypoints()[(size_t)index].ident;
    return airport != nullptr ? Trimmed(airport->Ident, sizeof airport->Ident, 11) : std::string();
}

void SidRecords(const std::string &airport, const std::string &name, const std::string &transition,
                const std::string &runway, std::vector<WptRecord> *out)
{
    CollectParts(airport, ProcSid, name.substr(0, 10), transition.substr(0, 5), runway, false, out);
}

void StarRecords(const std::string &airport, const std::string &name, const std::string &transition,
                 const std::string &runway, std::vector<WptRecord> *out)
{
    CollectParts(airport, ProcStar, name.substr(0, 10), transition.substr(0, 5), runway, true, out);
}

void ApproachRecords(const std::string &airport, const std::string &name, const std::string &transition,
                     const std::string &runway, std::vector<WptRecord> *out)
{
    if (!name.empty()) {
        CollectParts(airport, ProcApproach, name.substr(0, 10), transition.substr(0, 5), runway, true, out);
        return;
    }
    std::vector<const DbProcedure *> parts;
    FindProcedures(airport.c_str(), ProcApproach, &parts);
    for (const DbProcedure *part : parts) {  // the first approach serving the runway
        if (part->transition[0] != '\0' || part->runways.empty() ||
            !ProcedureServesRunway(*part, runway.c_str()))
            continue;
        AddPoints(*part, out);
        break;
    }
}

void InsertSkippingRepeats(std::vector<WptRecord> *plan, int index, const std::vector<WptRecord> &records)
{
    for (const WptRecord &record : records) {
        if (index > 0 && strcmp((*plan)[(size_t)index - 1].Ident, record.Ident) == 0) continue;
        if ((size_t)index < plan->size() && strcmp((*plan)[(size_t)index].Ident, record.Ident) == 0) continue;
        plan->insert(plan->begin() + index, record);
        index++;
    }
}

}  // namespace zelk

using namespace zelk;

void ZELK_FplAddSid(WptRecord *departure)
{
    const NavData *nav = Nav();
    std::string name = Trimmed(nav->DepSid, sizeof nav->DepSid, 10);
    if (PlanCount() == 0 || name.empty()) return;
    int index = departure != nullptr ? PlanIndexOf(departure) : 0;
    if (index < 0) index = 0;
    std::vector<WptRecord> records;
    SidRecords(AirportIdentOf(PlanAt(index)), name, Trimmed(nav->DepTrans, sizeof nav->DepTrans, 5),
               Trimmed(nav->DepRwy, sizeof nav->DepRwy, 3), &records);
    InsertAt(index + 1, records);
}

void ZELK_FplAddStar(WptRecord *last)
{
    const NavData *nav = Nav();
    std::string name = Trimmed(nav->ArrStar, sizeof nav->ArrStar, 10);
    if (PlanCount() == 0 || name.empty()) return;
    int index = ArrivalIndex(last);
    std::vector<WptRecord> records;
    StarRecords(AirportIdentOf(PlanAt(index)), name, Trimmed(nav->ArrTrans, sizeof nav->ArrTrans, 5),
                Trimmed(nav->ArrRwy, sizeof nav->ArrRwy, 3), &records);
    InsertAt(index, records);
}

void ZELK_FplAddApp(WptRecord *last)
{
    const NavData *nav = Nav();
    std::string runway = Trimmed(nav->ArrRwy, sizeof nav->ArrRwy, 3);
    if (PlanCount() == 0 || runway.empty()) return;
    int index = ArrivalIndex(last);
    std::string airport = AirportIdentOf(PlanAt(index));
    std::vector<WptRecord> records;
    ApproachRecords(airport, "", "", runway, &records);
    WptRecord fix;
    if (nav->FafDist > 0 && FinalApproachFix(airport, runway, nav->FafDist, &fix)) records.push_back(fix);
    InsertAt(index, records);
}
