// search.cpp - the entry points that search the database and build the gauge's lists.
//
// ZELK_FindAllWpts, ZELK_GetNearestWpt, ZELK_FindRegionWpts, ZELK_TestRegionWpts,
// ZELK_GetWptInfos, ZELK_FindRwys, ZELK_FindNames, ZELK_FindTrans, ZELK_FindAirways,
// ZELK_LoadAirwayWpts. Distances are from the aircraft (NavData.AcftLat, AcftLon) unless a
// position is passed; the semantics are those of docs/navdb.md.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zelk/arena.h"
#include "zelk/database.h"
#include "zelk/database_variation.h"
#include "zelk/geo.h"
#include "zelk/lists.h"
#include "zelk/text.h"
#include "zelk/zelk.h"

namespace zelk {

// Limits of the region lists (docs/navdb.md).
const double RegionRadiusNm = 200;
const int RegionMaxCount = 64;
// A waypoint this close to the FROM record is the one an airway passes through.
const double AirwayMatchNm = 3;

namespace {

struct AirwayFrom {
    char ident[12];
    double lat, lon;
};
AirwayFrom airwayFrom;  // the waypoint of the last ZELK_FindAirways
// Working lists of the searches, kept between calls so that a search allocates nothing
// but its records (everything runs on the one simulator thread).
std::vector<uint32_t> scratchIndexes;
std::vector<DbHit> scratchHits;

// A record's identifier as a C string (the field may lack its NUL).
void RecordIdent(const WptRecord &record, char ident[12])
{
    CopyField(ident, 12, std::string_view(record.Ident, strnlen(record.Ident, sizeof record.Ident)));
}

// `name` (up to its NUL or `size` bytes), trimmed, as a C string of at most 15 characters.
std::string FieldText(const char *name, size_t size)
{
    if (name == nullptr) return std::string();
    return std::string(Trim(std::string_view(name, strnlen(name, size))));
}

std::string Cut(const char *text, size_t width)
{
    return std::string(text, strnlen(text, width));
}

// Sorts hits by distance (then table order) and keeps at most `limit`: only the first `limit`
// are put in order (thousands of intersections lie within a region's radius).
void SortHits(std::vector<DbHit> &hits, size_t limit)
{
    auto nearer = [](const DbHit &a, const DbHit &b) {
        return a.distanceNm != b.distanceNm ? a.distanceNm < b.distanceNm : a.index < b.index;
    };
    if (hits.size() > limit) {
        std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(limit), hits.end(),
                          nearer);
        hits.resize(limit);
    } else if (hits.size() > 1) {
        std::sort(hits.begin(), hits.end(), nearer);
    }
}

// The found list made from hits: LegDist = the distance from the aircraft; Course stays 0
// (a search result is no leg, and the plan works out its own legs). Returns the count.
int32_t FoundListFromHits(const std::vector<DbHit> &hits)
{
    WptRecord *r = NewFoundList(static_cast<int>(hits.size()));
    for (size_t i = 0; r != nullptr; i++, r = r->Next) {
        FillFromDatabase(hits[i].index, r);
        r->LegDist = hits[i].distanceNm;
    }
    return Nav()->FoundCount;
}

int RegionSet(int32_t wptClass)
{
    switch (wptClass) {
    case 0: return SetAirports;
    case 1: return SetNdbs;
    case 2: return SetVors;
    case 3: return SetFixes;
    default: return 0;
    }
}

void RegionHits(int32_t wptClass, std::vector<DbHit> &hits)
{
    int set = RegionSet(wptClass);
    if (set == 0) return;
    const NavData *nav = Nav();
    FindWithin(nav->AcftLat, nav->AcftLon, RegionRadiusNm, set, &hits);
    SortHits(hits, RegionMaxCount);
}

// "116.80" for MHz frequencies, "362" or "362.5" for kHz ones (tenths of kHz in).
void FormatFrequency(uint32_t tenthsKhz, int inKhz, char out[7])
{
    char text[16] = "";
    if (tenthsKhz == 0) {
    } else if (inKhz) {
        unsigned khz = tenthsKhz / 10, tenth = tenthsKhz % 10;
        if (tenth == 0)
            snprintf(text, sizeof text, "%u", khz);
        else
            snprintf(text, sizeof text, "%u.%u", khz, tenth);
    } else {
        unsigned hundredths = tenthsKhz / 100;  // 10 kHz steps, cut as radios show them (118.025: 118.02)
        snprintf(text, sizeof text, "%u.%02u", hundredths / 100, hundredths % 100);
    }
    CopyField(out, 7, text);
}

// "433FT"; five-digit and below -999 values as "14572F"; "" when unknown.
void FormatElevation(int32_t feet, char out[7])
{
    char text[16] = "";
    if (feet != NoElevation) {
        snprintf(text, sizeof text, "%dFT", static_cast<int>(feet));
        if (strlen(text) > 6) snprintf(text, sizeof text, "%dF", static_cast<int>(feet));
    }
    CopyField(out, 7, text);
}

// The database airport a record stands for, or -1.
int32_t ResolveAirport(const WptRecord *airport)
{
    if (airport == nullptr || airport->Type != WPT_AIRPORT) return -1;
    return ResolveRecord(*airport);
}

// The airport identifier procedures are filed under: the database one, else the record's.
void AirportIdent(const WptRecord *airport, char ident[12])
{
    int32_t index = ResolveAirport(airport);
    if (index >= 0)
        CopyField(ident, 12, Waypoints()[static_cast<size_t>(index)].ident);
    else if (airport != nullptr)
        RecordIdent(*airport, ident);
    else
        ident[0] = '\0';
}

// The runway a procedure list is filtered by: DepRwy for SIDs, ArrRwy otherwise.
std::string ChosenRunway(int kind)
{
    const NavData *nav = Nav();
    return kind == ProcSid ? FieldText(nav->DepRwy, sizeof nav->DepRwy)
                           : FieldText(nav->ArrRwy, sizeof nav->ArrRwy);
}

// 1 when procedure `name` (cut to 10) of these parts serves `runway`: one of its common
// parts does, or, without common parts, any of its parts.
int ProcedureServes(const std::vector<const DbProcedure *> &parts, const std::string &name,
                    const std::string &runway)
{
    bool common = false;
    for (const DbProcedure *p : parts) {
        if (Cut(p->procedure, 10) == name && p->transition[0] == '\0') common = true;
    }
    for (const DbProcedure *p : parts) {
        if (Cut(p->procedure, 10) != name || (common && p->transition[0] != '\0')) continue;
        if (ProcedureServesRunway(*p, runway.c_str())) return 1;
    }
    return 0;
}

// The stretch of the airway that can be flown from the waypoint of the last ZELK_FindAirways
// (one-way legs respected): points *first .. *last. 0 when that waypoint is not on it.
int FlyableStretch(const DbAirway &airway, size_t *first, size_t *last)
{
    int at = AirwayPointIndex(airway, airwayFrom.ident, airwayFrom.lat, airwayFrom.lon, AirwayMatchNm);
    if (at < 0) return 0;
    AirwayReachable(airway, (size_t)at, first, last);
    return 1;
}

// The name list made of `names` (each cut to `width`), tagged with `tags` and `kind`.
int32_t NameListOf(const std::vector<std::string> &names, const std::vector<uint32_t> &tags, size_t width,
                   uint16_t kind)
{
    NameRecord *r = NewList<NameRecord>(static_cast<int>(names.size()));
    for (size_t i = 0; r != nullptr; i++, r = r->Next) {
        CopyField(r->Name, width + 1, names[i]);
        SetNameTag(r, tags[i], kind);
    }
    return Nav()->NameCount;
}

}  // namespace

}  // namespace zelk

using namespace zelk;

// All waypoints whose identifier is the entry text up to its first blank (leading blanks
// skipped, any case), nearest to the aircraft first. Returns the count; FoundWpts is null
// when nothing matched.
int32_t ZELK_FindAllWpts(const char *ident)
{
    char key[12];
    size_t n = 0;
    if (ident != nullptr) {
        while (*ident == ' ' || *ident == '\t') ident++;
        while (n < 16 && ident[n] != '\0' && ident[n] != ' ' && ident[n] != '\t') n++;
    }
    if (n == 0 || !ToIdent(std::string_view(ident, n), key, sizeof key)) {
        ClearFoundList();
        return 0;
    }
    std::vector<uint32_t> &found = scratchIndexes;
    found.clear();
    FindIdent(key, &found);
    std::vector<DbHit> &hits = scratchHits;
    hits.clear();
    if (found.empty()) {
        ClearFoundList();
        return 0;
    }
    const NavData *nav = Nav();
    GeoOrigin aircraft = OriginAt(nav->AcftLat, nav->AcftLon);
    const std::vector<DbWpt> &wpts = Waypoints();
    for (uint32_t index : found) {
        const DbWpt &w = wpts[index];
        hits.push_back({DistanceFrom(aircraft, w.lat, w.lon, w.cosLat), index});
    }
    SortHits(hits, hits.size());
    return FoundListFromHits(hits);
}

// The database waypoint of the type `kind` (WptType: 0 an airport with runways, 1 NDB, 2 VOR,
// 3 intersection) nearest to (lat, lon) at any distance; any other kind: the nearest of any
// of them.
// LegDist = its distance, Course = magnetic bearing to it. All zero (empty Ident) when
// there is none.
WptRecord ZELK_GetNearestWpt(int32_t kind, double lat, double lon)
{
    WptRecord record;
    memset(&record, 0, sizeof record);
    int sets = kind == WPT_AIRPORT        ? SetAirports
               : kind == WPT_NDB          ? SetNdbs
               : kind == WPT_VOR          ? SetVors
               : kind == WPT_INTERSECTION ? SetFixes
                                          : SetNearest;
    double distance;
    int32_t index = FindNearest(lat, lon, sets, &distance);
    if (index < 0) return record;
    FillFromDatabase(static_cast<uint32_t>(index), &record);
    record.LegDist = distance;
    record.Course = WrapDeg360(CourseDeg(lat, lon, record.Lat, record.Lon) + VariationAt(lat, lon));
    return record;
}

// The waypoints of a class (0 airports with runways, 1 NDBs, 2 VORs, 3 intersections)
// within 200 NM of the aircraft, nearest first, at most 64; LegDist = distance in NM.
int32_t ZELK_FindRegionWpts(int32_t wptClass)
{
    std::vector<DbHit> &hits = scratchHits;
    hits.clear();
    RegionHits(wptClass, hits);
    return FoundListFromHits(hits);
}

// The count ZELK_FindRegionWpts would return, lists unchanged.
int32_t ZELK_TestRegionWpts(int32_t wptClass)
{
    std::vector<DbHit> hits;
    RegionHits(wptClass, hits);
    return static_cast<int32_t>(hits.size());
}

WptInfos ZELK_GetWptInfos(WptRecord wpt)
{
    WptInfos infos;
    memset(&infos, 0, sizeof infos);
    CopyField(infos.LatPrefix, sizeof infos.LatPrefix, "LAT");
    CopyField(infos.LonPrefix, sizeof infos.LonPrefix, "LON");
    int32_t index = ResolveRecord(wpt);
    if (index < 0) {
        char ident[12];
        RecordIdent(wpt, ident);
        CopyField(infos.Description, sizeof infos.Description,
                  wpt.Class == CLASS_PILOT_DEFINED ? "PILOT DEFINED WPT" : ident);
        return infos;
    }
    const DbWpt &w = Waypoints()[static_cast<size_t>(index)];
    CopyField(infos.Description, sizeof infos.Description, w.name);
    CopyField(infos.State, sizeof infos.State, w.state);
    if (w.type != WPT_INTERSECTION) FormatElevation(w.elevationFt, infos.Elevation);
    FormatFrequency(w.frequency, w.type == WPT_NDB, infos.Frequency);
    return infos;
}

// The runway ends of an airport in file order: designator (3), magnetic heading 1..360,
// length in feet, surface letter, ILS frequency and identifier when ils.csv has them.
int32_t ZELK_FindRwys(WptRecord *airport)
{
    int32_t index = ResolveAirport(airport);
    if (index < 0) {
        ClearList<RwyRecord>();
        return 0;
    }
    const DbWpt &w = Waypoints()[static_cast<size_t>(index)];
    double variation = WaypointVariation(w);
    RwyRecord *r = NewList<RwyRecord>(static_cast<int>(w.runwayCount));
    for (uint32_t i = 0; r != nullptr; i++, r = r->Next) {
        const DbRunway &rwy = Runways()[w.firstRunway + i];
        CopyField(r->Designator, 4, rwy.designator);
        int heading = 0;
        if (rwy.trueHeading == rwy.trueHeading) {
            heading = static_cast<int>(floor(WrapDeg360(rwy.trueHeading + variation) + 0.5));
        } else {
            int number = 0;
            for (const char *c = rwy.designator; *c >= '0' && *c <= '9'; c++)
                number = number * 10 + (*c - '0');
            if (number >= 1 && number <= 36) heading = number * 10;
        }
        if (heading == 0 && rwy.trueHeading == rwy.trueHeading) heading = 360;
        if (heading > 360) heading -= 360;
        r->RwyHeading = heading;
        r->Length = rwy.lengthFt;
        r->Surface[0] = rwy.surface;
        const DbIls *ils = FindIls(w.ident, rwy.designator);
        if (ils != nullptr) {
            FormatFrequency(ils->frequency, 0, r->IlsFreq);
            CopyField(r->IlsIdent, sizeof r->IlsIdent, ils->ident);
        }
    }
    return Nav()->RwyCount;
}

// The airport's procedure names of a kind ("SID", "STAR", "APPROACH"), cut to 10, in file
// order; only those serving NavData.DepRwy (SID) or ArrRwy (STAR, APPROACH) when it holds
// a runway.
int32_t ZELK_FindNames(WptRecord *airport, const char *kind)
{
    int procKind = ParseProcKind(kind);
    char ident[12];
    AirportIdent(airport, ident);
    std::vector<const DbProcedure *> parts;
    if (procKind >= 0 && ident[0] != '\0') FindProcedures(ident, procKind, &parts);
    std::string runway = ChosenRunway(procKind);
    std::vector<std::string> names;
    std::vector<uint32_t> tags;
    for (const DbProcedure *p : parts) {
        std::string name = Cut(p->procedure, 10);
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        if (!ProcedureServes(parts, name, runway)) continue;
        names.push_back(name);
        tags.push_back(static_cast<uint32_t>(names.size()));
    }
    return NameListOf(names, tags, 10, NamesProcedures);
}

// The transitions (cut to 5) of procedure `name` of the airport, in file order; the common
// part is not a transition.
int32_t ZELK_FindTrans(WptRecord *airport, const char *kind, const char *name)
{
    int procKind = ParseProcKind(kind);
    char ident[12];
    AirportIdent(airport, ident);
    std::string wanted = Cut(FieldText(name, 16).c_str(), 10);
    std::vector<const DbProcedure *> parts;
    if (procKind >= 0 && ident[0] != '\0' && !wanted.empty()) FindProcedures(ident, procKind, &parts);
    std::vector<std::string> names;
    std::vector<uint32_t> tags;
    for (const DbProcedure *p : parts) {
        if (Cut(p->procedure, 10) != wanted || p->transition[0] == '\0') continue;
        std::string transition = Cut(p->transition, 5);
        if (std::find(names.begin(), names.end(), transition) != names.end()) continue;
        names.push_back(transition);
        tags.push_back(static_cast<uint32_t>(names.size()));
    }
    return NameListOf(names, tags, 5, NamesTransitions);
}

// The airways through the waypoint (a point of its identifier within 3 NM) that can be flown
// from it, in file order, names cut to 13. The waypoint is remembered for ZELK_LoadAirwayWpts.
int32_t ZELK_FindAirways(WptRecord *wpt)
{
    std::vector<uint32_t> found;
    memset(&airwayFrom, 0, sizeof airwayFrom);
    if (wpt != nullptr) {
        RecordIdent(*wpt, airwayFrom.ident);
        airwayFrom.lat = wpt->Lat;
        airwayFrom.lon = wpt->Lon;
        if (airwayFrom.ident[0] != '\0')
            FindAirwaysThrough(airwayFrom.ident, wpt->Lat, wpt->Lon, AirwayMatchNm, &found);
    }
    std::vector<std::string> names;
    std::vector<uint32_t> tags;
    for (uint32_t a : found) {
        // An airway whose legs at the waypoint are all one way towards it cannot be flown from it.
        size_t first, last;
        const DbAirway &airway = Airways()[a];
        if (!airway.legDirection.empty() && FlyableStretch(airway, &first, &last) && first == last) continue;
        names.push_back(Cut(Airways()[a].name, 13));
        tags.push_back(a + 1);
    }
    return NameListOf(names, tags, 13, NamesAirways);
}

// The waypoints of the airway NavData.SelName names (NameList's first when SelName is 0), in
// airway order, ListIndex 1..n; LegDist and Course (magnetic) of the leg from the previous
// point (0 for the first). Of an airway with one-way legs only the stretch that can be flown
// from the waypoint of the last ZELK_FindAirways. Returns the count; an empty list when there
// is no such airway.
int32_t ZELK_LoadAirwayWpts(void)
{
    const NavData *nav = Nav();
    const NameRecord *chosen = nav->SelName != nullptr ? nav->SelName.get() : nav->NameList.get();
    const DbAirway *airway = nullptr;
    if (chosen != nullptr) {
        std::string name = FieldText(chosen->Name, sizeof chosen->Name);
        uint32_t tag = NameTag(chosen);
        const std::vector<DbAirway> &airways = Airways();
        if (NameKind(chosen) == NamesAirways && tag >= 1 && tag <= airways.size() &&
            Cut(airways[tag - 1].name, 13) == name) {
            airway = &airways[tag - 1];
        } else {
            std::vector<uint32_t> named;
            FindAirwaysNamed(name.c_str(), 13, &named);
            if (!named.empty()) airway = &airways[named.front()];
        }
    }
    if (airway == nullptr || airway->points.empty()) {
        ClearFoundList();
        return 0;
    }
    size_t first = 0, last = airway->points.size() - 1;
    if (!FlyableStretch(*airway, &first, &last)) first = 0, last = airway->points.size() - 1;
    WptRecord *r = NewFoundList(static_cast<int>(last - first + 1));
    for (size_t i = first; r != nullptr; i++, r = r->Next) {
        const DbProcPoint &p = airway->points[i];
        FillProcPoint(p, r);
        if (i > first) {
            const DbProcPoint &q = airway->points[i - 1];
            r->LegDist = DistanceNm(q.lat, q.lon, p.lat, p.lon);
            r->Course = WrapDeg360(CourseDeg(q.lat, q.lon, p.lat, p.lon) + VariationAt(q.lat, q.lon));
        }
    }
    return Nav()->FoundCount;
}
