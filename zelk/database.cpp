// database.cpp - the database the library has loaded: the load, and the queries of database.h.
//
// Load order: airports, navaids (DME and TACAN after the VORs), fixes; the identifier hash;
// runways (airports without runway rows become Class 3), ATIS frequencies; the position
// grids and the variation; ILS, procedures and airways (their points matched to database
// waypoints). Where the folder `xplane` offers earth_nav.dat, earth_fix.dat, earth_awy.dat,
// apt.dat or CIFP files, their readers (database_xplane.h, database_apt.h,
// database_xplane_airways.h) read them in place of the CSV files (database_csv.h): navaids.csv
// with ils.csv, fixes.csv, airways.csv, airports.csv with runways.csv and
// airport-frequencies.csv, and procedures.csv (procedures per airport on first use). A new
// database is built aside and swapped in whole. Files are read one at a time and freed, so the
// peak is the tables plus the largest file.
#include "zelk/database.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <memory>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "zelk/database_apt.h"
#include "zelk/database_csv.h"
#include "zelk/database_file.h"
#include "zelk/database_tables.h"
#include "zelk/database_xplane.h"
#include "zelk/database_xplane_airways.h"
#include "zelk/database_xplane_folder.h"
#include "zelk/geo.h"
#include "zelk/text.h"
#include "zelk/variation.h"

namespace zelk {
namespace loader {
namespace {

// LoadDatabase replaces this object whole, on failure as well as on success. References and
// pointers handed out by the functions below, such as Waypoints() or FindIls(), therefore end with
// the next load.
std::unique_ptr<Database> db;  // the current database; null until the first load

// A table that was not made its size (a count unknown in advance) is copied to its size when
// more than an eighth of it is unused.
template <class T>
void ShrinkIfLoose(std::vector<T> &table)
{
    if (table.capacity() - table.size() > table.size() / 8) table.shrink_to_fit();
}

// Every public query comes through here, so the first one triggers the load. The dereference is
// valid because LoadDatabase sets db on its failure path too.
Database &Current()
{
    EnsureDatabase();
    return *db;
}

}  // namespace
}  // namespace loader

using namespace loader;

int LoadDatabase(const char *dir)
{
    std::unique_ptr<Database> d(new Database());
    memset(&d->stats, 0, sizeof d->stats);
    d->dir = dir != nullptr ? dir : "";
    while (d->dir.size() > 1 && (d->dir.back() == '/' || d->dir.back() == '\\')) d->dir.pop_back();
    // The names the host gives the directory and its folder `xplane` in messages.
    const char *dirName = getenv("ZELK_DB_SHOWN"), *xplaneName = getenv("ZELK_XPLANE_SHOWN");
    SetShownNames(d->dir, dirName != nullptr ? dirName : "", xplaneName != nullptr ? xplaneName : "");
    struct stat info;
    const char *problem = nullptr;
    if (d->dir.empty() || stat(d->dir.c_str(), &info) != 0)
        problem = "no such directory";
    else if (!S_ISDIR(info.st_mode))
        problem = "not a directory";
#if !defined(_WIN32)
    else if (access(d->dir.c_str(), R_OK | X_OK) != 0)
        problem = "directory cannot be read";
#endif
    if (problem != nullptr) {
        fprintf(stderr, "ZELK: navigation database \"%s\": %s; the database is empty\n",
                ShownPath(d->dir).c_str(), problem);
        d->idents.Build();
        d->positions.Build(d->wpts);
        BuildVariations(d->wpts, &d->variation);
        d->airwayIndex.Build(d->airways);
        db = std::move(d);
        return 0;
    }
    FindXplaneFolder(*d);
    if (!LoadXplaneAirports(*d)) LoadAirports(*d);
    d->idents.Build();
    bool xplaneNavaids = LoadXplaneNavaids(*d);
    if (!xplaneNavaids) LoadNavaids(*d);
    if (!LoadXplaneFixes(*d)) LoadFixes(*d);
    d->idents.Build();
    if (d->xplane.files[XpAirports].empty()) {
        LoadRunways(*d);
        for (DbWpt &w : d->wpts) {
            if (w.type == WPT_AIRPORT && w.wclass < CLASS_OTHER_AIRPORT && w.runwayCount == 0)
                w.wclass = CLASS_OTHER_AIRPORT;
        }
        LoadFrequencies(*d);
    }
    d->positions.Build(d->wpts);
    BuildVariations(d->wpts, &d->variation);
    if (xplaneNavaids)
        FinishXplaneLocalizers(*d);
    else
        LoadIls(*d);
    if (d->xplane.cifpDirs.empty()) LoadProcedures(*d);
    if (!LoadXplaneAirways(*d)) LoadAirways(*d);
    d->airwayIndex.Build(d->airways);
    ShrinkIfLoose(d->wpts);
    ShrinkIfLoose(d->idents.keys);
    ShrinkIfLoose(d->runways);
    d->closedAirports.clear();
    std::vector<AirportId>().swap(d->airportIds);
    d->stats.ok = 1;
    for (int i = 0; i < DbFileCount; i++) d->stats.badTotal += d->stats.bad[i];
    for (int i = 0; i < XpFileCount; i++) d->stats.badTotal += d->stats.xpBad[i];
    ReportCsvBadRows(*d);
    ReportXplaneCycles(*d);
    db = std::move(d);
    return 1;
}

// Loads once, on first need. A failed load also sets db, so a bad directory is reported once and
// not tried again at every query. An explicit LoadDatabase beforehand makes this a no-op.
void EnsureDatabase()
{
    if (db) return;
    const char *dir = getenv("ZELK_DB");
    struct stat info;
    // An empty ZELK_DB counts as unset. The two default folders are relative to the working
    // directory, and MODULES/navdb is preferred when it exists.
    if (dir == nullptr || dir[0] == '\0') {
        dir = (stat("MODULES/navdb", &info) == 0 && S_ISDIR(info.st_mode)) ? "MODULES/navdb" : "data/navdb";
    }
    LoadDatabase(dir);
}

const LoadStats &LastLoadStats()
{
    return Current().stats;
}

const std::string &DatabaseDir()
{
    return Current().dir;
}

// The position in this vector is the waypoint number used by the search results, grids and keys.
const std::vector<DbWpt> &Waypoints()
{
    return Current().wpts;
}

const std::vector<DbRunway> &Runways()
{
    return Current().runways;
}

// With CIFP folders present, LoadDatabase does not fill this list from procedures.csv, so callers
// wanting the procedures of an airport should use FindProcedures.
const std::vector<DbProcedure> &Procedures()
{
    return Current().procedures;
}

const std::vector<DbAirway> &Airways()
{
    return Current().airways;
}

const std::vector<DbIls> &IlsList()
{
    return Current().ils;
}

const VariationField &DatabaseVariation()
{
    return Current().variation;
}

void FindIdent(const char *ident, std::vector<uint32_t> *out)
{
    Current().idents.Find(ident, out);
}

int32_t FindNearest(double lat, double lon, int sets, double *distanceNm)
{
    return Current().positions.Nearest(lat, lon, sets, distanceNm);
}

void FindWithin(double lat, double lon, double radiusNm, int sets, std::vector<DbHit> *out)
{
    Current().positions.Within(lat, lon, radiusNm, sets, out);
}

int32_t MatchWaypoint(const char *ident, double lat, double lon, double maxNm, int type)
{
    return MatchIn(Current(), ident, lat, lon, maxNm, type);
}

// Finds the database waypoint a record was made from: first by the tag in its reserved bytes, then
// by identifier, type and position within 10 nm. Returns -1 for pilot-defined waypoints and when
// nothing fits.
int32_t ResolveRecord(const WptRecord &record)
{
    const Database &d = Current();
    if (record.Class == CLASS_PILOT_DEFINED) return -1;
    uint32_t tag;
    // The tag is copied bytewise because the reserved bytes are not a uint32_t and may not be
    // aligned as one.
    memcpy(&tag, record.Reserved84, sizeof tag);
    char ident[12];
    // The record's identifier may fill its whole field without a NUL, so its length is bounded by
    // strnlen before the terminated copy is made.
    CopyField(ident, sizeof ident,
              std::string_view(record.Ident, strnlen(record.Ident, sizeof record.Ident)));
    // The tag is the waypoint index plus one, so tag 5 means wpts[4] and 0 means none. It may date
    // from another database, hence the comparison of type, identifier and position before it is
    // believed.
    if (tag >= 1 && tag <= d.wpts.size()) {
        const DbWpt &w = d.wpts[tag - 1];
        if (w.type == record.Type && strcmp(w.ident, ident) == 0 &&
            DistanceNm(w.lat, w.lon, record.Lat, record.Lon) <= 10)
            return static_cast<int32_t>(tag - 1);
    }
    return MatchIn(d, ident, record.Lat, record.Lon, 10, record.Type);
}

// Appends pointers to the parts of one kind for an airport; a null airport adds nothing. For CSV
// data the airport must be spelled exactly as in the file. The pointers refer to the database's
// own storage and must not outlive it.
void FindProcedures(const char *airport, int kind, std::vector<const DbProcedure *> *out)
{
    Database &d = Current();
    if (airport == nullptr) return;
    if (!d.xplane.cifpDirs.empty()) {
        for (const DbProcedure &p : XplaneProcedures(d, airport)) {
            if (p.kind == kind) out->push_back(&p);
        }
        return;
    }
    for (const DbProcedure &p : d.procedures) {
        if (p.kind == kind && strcmp(p.airport, airport) == 0) out->push_back(&p);
    }
}

void FindAirwaysThrough(const char *ident, double lat, double lon, double maxNm, std::vector<uint32_t> *out)
{
    const Database &d = Current();
    d.airwayIndex.Through(d.airways, ident, lat, lon, maxNm, out);
}

void FindAirwaysNamed(const char *name, size_t width, std::vector<uint32_t> *out)
{
    const Database &d = Current();
    d.airwayIndex.Named(d.airways, name, width, out);
}

// Exact comparison of both texts, the first entry winning; null when there is none. Neither
// argument may be null, since strcmp reads them directly.
const DbIls *FindIls(const char *airport, const char *runway)
{
    for (const DbIls &ils : Current().ils) {
        if (strcmp(ils.airport, airport) == 0 && strcmp(ils.runway, runway) == 0) return &ils;
    }
    return nullptr;
}

}  // namespace zelk
