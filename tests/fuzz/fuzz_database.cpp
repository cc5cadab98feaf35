// fuzz_database.cpp - navigation database files read by the library's loader.
//
// A temporary directory holds the scenario tests' small database. The first byte of an input
// chooses which of its eight files the rest of the input replaces (bits 0..2, in the loader's
// file order) and whether that file is the only one there (bit 3). With bit 4 set the
// scenarios' X-Plane folder is there too, as the database's folder xplane, and bits 0..1
// choose which of its four files the rest replaces (earth_fix.dat, earth_nav.dat,
// earth_awy.dat, CIFP/KSEA.dat), bit 5 instead apt.dat, bit 3 whether it is the only X-Plane
// file. After
// LoadDatabase the counts of bad rows must add up, the tables must be sound (identifiers
// terminated, positions on the globe, runway ranges, airway legs and procedure points inside
// their tables; KSEA's procedures read from its file) and the searches must answer, the airway
// index as a look through the table does.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "zelk/database.h"
#include "zelk/database_variation.h"

using namespace zelk;

namespace {

const double Pi = 3.14159265358979323846;
std::string dir;
std::string base[DbFileCount];  // the fixture's files; empty = absent
// The X-Plane fixture's files, by their names under xplane/.
const char *const XplaneNames[] = {"earth_fix.dat", "earth_nav.dat", "earth_awy.dat", "CIFP/KSEA.dat",
                                   "apt.dat"};
const int XplaneCount = 5;
std::string xplaneBase[XplaneCount];

// Aborting is what makes the fuzzer count the input as a failure. The index is a table row for
// most callers, but a file number or simply 0 for some.
[[noreturn]] void Fail(const char *what, size_t index)
{
    fprintf(stderr, "fuzz_database: %s (row %zu)\n", what, index);
    abort();
}

// A file that cannot be opened gives an empty string, the same as an empty file; the callers take
// that as absent.
std::string ReadAll(const std::string &path)
{
    std::string text;
    if (FILE *file = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        fclose(file);
    }
    return text;
}

// A short write or a failed close aborts, because the loader would otherwise be tested on a file
// that is not the one meant. A size of 0 is valid and leaves an empty file.
void WriteAll(const std::string &path, const void *data, size_t size)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr || fwrite(data, 1, size, file) != size || fclose(file) != 0) abort();
}

std::string PathOf(int file)
{
    return dir + "/" + DbFileNames[file];
}

std::string XplanePathOf(int file)
{
    return dir + "/xplane/" + XplaneNames[file];
}

bool Terminated(const char *text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

// Works in radians, with 1e-9 to spare for rounding. A NaN fails too, since each comparison with
// it is false.
bool OnGlobe(double lat, double lon)
{
    return fabs(lat) <= Pi / 2 + 1e-9 && fabs(lon) <= Pi + 1e-9;
}

// Used on the whole table and again on what the searches return. The table size is cast to a
// signed type so that a negative waypoint index passes; compared as unsigned it would look huge
// and fail.
void CheckProcedure(const DbProcedure &p, size_t i)
{
    if (!Terminated(p.airport, sizeof p.airport) || !Terminated(p.procedure, sizeof p.procedure) ||
        !Terminated(p.transition, sizeof p.transition))
        Fail("procedure text unterminated", i);
    for (const DbProcPoint &point : p.points)
        if (!OnGlobe(point.lat, point.lon) || point.waypoint >= (int32_t)Waypoints().size() ||
            !Terminated(point.ident, sizeof point.ident))
            Fail("procedure point unsound", i);
}

void CheckTables()
{
    const std::vector<DbWpt> &wpts = Waypoints();
    const std::vector<DbRunway> &runways = Runways();
    for (size_t i = 0; i < wpts.size(); i++) {
        const DbWpt &w = wpts[i];
        if (!Terminated(w.ident, sizeof w.ident) || !Terminated(w.name, sizeof w.name) ||
            !Terminated(w.state, sizeof w.state) || !Terminated(w.icaoCode, sizeof w.icaoCode))
            Fail("waypoint text unterminated", i);
        if (!OnGlobe(w.lat, w.lon)) Fail("waypoint off the globe", i);
        if (w.type > WPT_INTERSECTION || w.wclass > CLASS_PILOT_DEFINED)
            Fail("waypoint type or class out of range", i);
        if ((uint64_t)w.firstRunway + w.runwayCount > runways.size())
            Fail("runway range outside the table", i);
    }
    for (size_t i = 0; i < runways.size(); i++)
        if (!Terminated(runways[i].designator, sizeof runways[i].designator))
            Fail("runway designator unterminated", i);
    for (size_t i = 0; i < Procedures().size(); i++) CheckProcedure(Procedures()[i], i);
    for (size_t i = 0; i < Airways().size(); i++) {
        const DbAirway &airway = Airways()[i];
        for (const DbProcPoint &point : airway.points)
            if (!OnGlobe(point.lat, point.lon) || point.waypoint >= (int32_t)wpts.size())
                Fail("airway point unsound", i);
        if (!airway.legDirection.empty() && airway.legDirection.size() + 1 != airway.points.size())
            Fail("airway legs and points do not match", i);
        size_t first, last;
        AirwayReachable(airway, airway.points.size() / 2, &first, &last);
        if (!airway.points.empty() && (first > airway.points.size() / 2 || last >= airway.points.size()))
            Fail("airway stretch outside the airway", i);
    }
    for (size_t i = 0; i < IlsList().size(); i++) {
        const DbIls &ils = IlsList()[i];
        if (!Terminated(ils.airport, sizeof ils.airport) || !Terminated(ils.runway, sizeof ils.runway) ||
            !Terminated(ils.ident, sizeof ils.ident))
            Fail("ILS text unterminated", i);
    }
}

// The searches over whatever was loaded, around the first waypoint or the fixture's area.
void Search()
{
    const std::vector<DbWpt> &wpts = Waypoints();
    double lat = 47.45 * Pi / 180, lon = 122.31 * Pi / 180;
    if (!wpts.empty()) {
        lat = wpts[0].lat;
        lon = wpts[0].lon;
    }
    std::vector<uint32_t> found;
    FindIdent(wpts.empty() ? "KSEA" : wpts[0].ident, &found);
    for (uint32_t index : found)
        if (index >= wpts.size()) Fail("FindIdent answered outside the table", index);
    double distance = 0;
    int32_t nearest = FindNearest(lat, lon, SetNearest, &distance);
    if (nearest >= (int32_t)wpts.size() || (wpts.empty() && nearest != -1))
        Fail("FindNearest outside the table", 0);
    std::vector<DbHit> hits;
    FindWithin(lat, lon, 60, SetNearest | SetOtherAirports, &hits);
    for (const DbHit &hit : hits)
        if (hit.index >= wpts.size()) Fail("FindWithin answered outside the table", hit.index);
    if (!isfinite(VariationAt(lat, lon))) Fail("variation not finite", 0);
    std::vector<const DbProcedure *> procedures;
    for (int kind = ProcSid; kind <= ProcApproach; kind++) {
        FindProcedures(wpts.empty() ? "KSEA" : wpts[0].ident, kind, &procedures);
        FindProcedures("KSEA", kind, &procedures);
    }
    for (size_t i = 0; i < procedures.size(); i++) {
        CheckProcedure(*procedures[i], i);
        ProcedureServesRunway(*procedures[i], "16L");
    }
    // The airway index against a look through the table: through the first point of each
    // airway and by its name.
    for (size_t i = 0; i < Airways().size() && i < 50; i++) {
        const DbAirway &airway = Airways()[i];
        if (airway.points.empty()) continue;
        const DbProcPoint &p = airway.points[0];
        std::vector<uint32_t> indexed, scan, named, byName;
        FindAirwaysThrough(p.ident, p.lat, p.lon, 3, &indexed);
        FindAirwaysNamed(airway.name, sizeof airway.name, &named);
        for (uint32_t a = 0; a < Airways().size(); a++) {
            if (AirwayPointIndex(Airways()[a], p.ident, p.lat, p.lon, 3) >= 0) scan.push_back(a);
            if (strncmp(Airways()[a].name, airway.name, sizeof airway.name) == 0) byName.push_back(a);
        }
        if (indexed != scan) Fail("FindAirwaysThrough differs from a look through the table", i);
        if (named != byName) Fail("FindAirwaysNamed differs from a look through the table", i);
    }
    for (const DbWpt &w : wpts)
        if (!isfinite(w.variation)) Fail("a waypoint's variation not finite", 0);
}

// The files go first and then the folders from the innermost outwards, because rmdir removes only
// empty ones. Files that the last input left out make unlink fail, which is ignored.
void RemoveDir()
{
    for (int file = 0; file < DbFileCount; file++) unlink(PathOf(file).c_str());
    for (int file = 0; file < XplaneCount; file++) unlink(XplanePathOf(file).c_str());
    rmdir((dir + "/xplane/CIFP").c_str());
    rmdir((dir + "/xplane").c_str());
    rmdir(dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // This has to be a writable array: mkdtemp replaces the six X characters in place.
    char temp[] = "/tmp/fuzz_database.XXXXXX";
    if (mkdtemp(temp) == nullptr) abort();
    dir = temp;
    atexit(RemoveDir);
    // The fixture is kept in memory, so each input can restore the files without reading the
    // source folder again.
    for (int file = 0; file < DbFileCount; file++)
        base[file] = ReadAll(std::string(FUZZ_DB) + "/" + DbFileNames[file]);
    for (int file = 0; file < XplaneCount; file++)
        xplaneBase[file] = ReadAll(std::string(FUZZ_XPLANE) + "/" + XplaneNames[file]);
    if (mkdir((dir + "/xplane").c_str(), 0755) != 0 || mkdir((dir + "/xplane/CIFP").c_str(), 0755) != 0)
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    bool xplane = (data[0] & 16) != 0;
    int chosen = xplane ? ((data[0] & 32) != 0 ? 4 : data[0] & 3) : data[0] & 7;
    bool alone = (data[0] & 8) != 0;
    for (int file = 0; file < DbFileCount; file++) {
        if (!xplane && file == chosen)
            WriteAll(PathOf(file), data + 1, size - 1);
        else if ((!xplane && alone) || base[file].empty())
            unlink(PathOf(file).c_str());
        else
            WriteAll(PathOf(file), base[file].data(), base[file].size());
    }
    for (int file = 0; file < XplaneCount; file++) {
        if (xplane && file == chosen)
            WriteAll(XplanePathOf(file), data + 1, size - 1);
        else if (!xplane || alone || xplaneBase[file].empty())
            unlink(XplanePathOf(file).c_str());
        else
            WriteAll(XplanePathOf(file), xplaneBase[file].data(), xplaneBase[file].size());
    }
    if (LoadDatabase(dir.c_str()) != 1) Fail("a readable directory was reported unreadable", 0);
    const LoadStats &stats = LastLoadStats();
    long bad = 0;
    for (int file = 0; file < DbFileCount; file++) {
        if (stats.rows[file] < 0 || stats.bad[file] < 0) Fail("a negative row count", (size_t)file);
        bad += stats.bad[file];
    }
    for (int file = 0; file < XpFileCount; file++) {
        if (stats.xpRows[file] < 0 || stats.xpBad[file] < 0)
            Fail("a negative X-Plane row count", (size_t)file);
        bad += stats.xpBad[file];
    }
    if (!stats.ok || bad != stats.badTotal) Fail("the bad rows do not add up", 0);
    CheckTables();
    Search();
    return 0;
}
