// navdb_bench.cpp - the ZELK navigation database side by side with SQLite, in one run.
//
// Both load the bundled world database (data/navdb); SQLite keeps the same rows in tables
// with an index on the identifier and an R*Tree on position (sqlite_navdb.h). The same
// query sets (identifiers, positions) go to both: ZELK_FindAllWpts against an indexed
// SELECT, ZELK_GetNearestWpt and ZELK_FindRegionWpts against R*Tree box queries. Before the
// timings the two are checked to give the same answers; after them a table prints each
// figure, the ratio and its goal, with the memory of the loaded database and the time of a
// full-size load (the real OurAirports daily files with --full DIR, else a synthetic
// directory of the same size).
//
// Then the same with X-Plane navigation data of the world's size (the bundled directory with
// a folder xplane: made up by xplane_world.h, or a real one with --xplane DIR): its load, its
// memory, an airport's procedure file on first use (a typical one and one of the largest),
// and the searches again, SQLite holding the same waypoints (written out as CSV from the
// loaded tables).
//
// Last, FlightGear's whole world (the navigation data Debian ships with it: apt.dat.gz and
// the three navaid files, X-Plane's older formats gzipped) as the folder xplane of the bundled
// directory: its load (goal under one second) and the peak of memory while loading (goal at
// most 192 MiB). The data folder is /usr/share/games/flightgear, or --flightgear DIR; without
// it that part is left out, saying so. Run an optimised build (the release preset).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "heap_meter.h"
#include "parse_floor.h"
#include "sqlite_navdb.h"
#include "synthetic_world.h"
#include "xplane_world.h"
#include "zelk/arena.h"
#include "zelk/database.h"
#include "zelk/geo.h"
#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

#include <sqlite3.h>

namespace {

const double RegionRadiusNm = 200;  // as ZELK_FindRegionWpts (docs/navdb.md)
const int RegionMaxCount = 64;

struct Point {
    double north, east;  // degrees
};

// A database the searches run on: its queries and SQLite's copy of it.
struct World {
    std::vector<std::string> idents;  // the identifier queries
    std::vector<Point> points;        // the position queries
    SqliteNavdb sqlite;
};

std::string bundledDir;     // data/navdb
std::string flightgearDir;  // the bundled files with FlightGear's data folder as xplane; "" = none
// ZELK_GetNearestWpt's kind for the nearest waypoint of any kind (no WptType), as SQLite's
// nearest query answers.
const int32_t NearestOfAnyKind = -1;
std::string fullDir;    // the full-size directory
std::string fullWhat;   // how it was made, for the summary
std::string xplaneDir;  // the bundled files with a folder xplane
std::string xplaneWhat;
std::string world2xDir, southDir;  // the same with twice the made-up world, and with its fixes in the south
const char *const EmptyDir = "/nonexistent-directory-for-an-empty-database";
XplaneWorld xplaneWorld;  // what the made-up folder holds
World bundled, xplane;
World *world = &bundled;  // the one the search benchmarks use

// Silences stderr (the loader's bad-row summary) while it lives.
class QuietStderr {
  public:
    QuietStderr()
    {
        fflush(stderr);
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr()
    {
        fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }

  private:
    int saved_;
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), 0 when unknown.
long StatusKb(const char *key)
{
    FILE *f = fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    long value = 0;
    size_t n = strlen(key);
    while (fgets(line, sizeof line, f) != nullptr) {
        if (strncmp(line, key, n) == 0 && line[n] == ':') value = atol(line + n + 1);
    }
    fclose(f);
    return value;
}

// Starts a new peak-RSS measurement (VmHWM back to the present RSS).
void ResetPeakRss()
{
    FILE *f = fopen("/proc/self/clear_refs", "w");
    if (f != nullptr) {
        fputs("5", f);
        fclose(f);
    }
}

double Mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

int LoadQuietly(const std::string &dir)
{
    QuietStderr quiet;
    return zelk::LoadDatabase(dir.c_str());
}

// A repeatable pseudo-random sequence.
uint32_t Next(uint32_t &seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

void MakeQueries(World &w)
{
    std::vector<std::string> &idents = w.idents;
    std::vector<Point> &points = w.points;
    const std::vector<zelk::DbWpt> &wpts = zelk::Waypoints();
    uint32_t seed = 12345;
    while (points.size() < 4096) {
        Point p;
        if (points.size() % 10 == 9) {  // one in ten anywhere, mostly over the sea
            p.north = -60 + (Next(seed) % 13000) / 100.0;
            p.east = -175 + (Next(seed) % 35000) / 100.0;
        } else {
            const zelk::DbWpt &w = wpts[Next(seed) % wpts.size()];
            p.north = w.lat * zelk::DegPerRad + ((Next(seed) % 200) - 100) / 100.0;
            p.east = -w.lon * zelk::DegPerRad + ((Next(seed) % 200) - 100) / 100.0;
        }
        if (fabs(p.north) < 80 && fabs(p.east) < 175) points.push_back(p);
    }
    while (idents.size() < 4096) {
        if (idents.size() % 10 == 9)
            idents.push_back("QX" + std::to_string(Next(seed) % 1000));  // unknown
        else
            idents.push_back(wpts[Next(seed) % wpts.size()].ident);
    }
}

void PlaceAircraft(const Point &p)
{
    NavData *nav = ZELK_GetNAVData();
    nav->AcftLat = zelk::LatFromDeg(p.north);
    nav->AcftLon = zelk::LonFromDeg(p.east);
}

// The two give the same answers: counts and first identifiers.
void CheckAgreement(World &w)
{
    const std::vector<std::string> &idents = w.idents;
    const std::vector<Point> &points = w.points;
    const size_t n = 1000;
    std::vector<SqliteHit> hits;
    long findAgree = 0, nearestAgree = 0, regionAgree = 0;
    for (size_t i = 0; i < n; i++) {
        const Point &p = points[i];
        PlaceAircraft(p);
        int32_t count = ZELK_FindAllWpts(idents[i].c_str());
        w.sqlite.FindAll(idents[i].c_str(), p.north, p.east, &hits);
        const WptRecord *first = ZELK_GetNAVData()->FoundWpts;
        if (static_cast<size_t>(count) == hits.size() &&
            (count == 0 || (strcmp(first->Ident, hits[0].ident) == 0 && first->Type == hits[0].type)))
            findAgree++;
        WptRecord nearest =
            ZELK_GetNearestWpt(NearestOfAnyKind, zelk::LatFromDeg(p.north), zelk::LonFromDeg(p.east));
        SqliteHit hit;
        if (w.sqlite.Nearest(p.north, p.east, &hit) && strcmp(nearest.Ident, hit.ident) == 0)
            nearestAgree++;
        else if (nearestAgree + 5 > static_cast<long>(i))
            printf("  nearest to %.3f %.3f: ZELK %s %.3f NM, SQLite %s %.3f NM\n", p.north, p.east,
                   nearest.Ident, nearest.LegDist, hit.ident, hit.distanceNm);
        for (int c = 0; c < 4; c++) {
            count = ZELK_FindRegionWpts(c);
            w.sqlite.Region(p.north, p.east, c, RegionRadiusNm, RegionMaxCount, &hits);
            first = ZELK_GetNAVData()->FoundWpts;
            if (static_cast<size_t>(count) == hits.size() &&
                (count == 0 || strcmp(first->Ident, hits[0].ident) == 0))
                regionAgree++;
            else if (regionAgree + 5 > static_cast<long>(4 * i + c))
                printf("  class %d around %.3f %.3f: ZELK %d from %s, SQLite %zu from %s\n", c, p.north,
                       p.east, count, count ? first->Ident : "-", hits.size(),
                       hits.empty() ? "-" : hits[0].ident);
        }
    }
    printf("Same answers from both (of %zu queries each): FindAllWpts %ld, GetNearestWpt %ld, "
           "FindRegionWpts %ld of %zu\n",
           n, findAgree, nearestAgree, regionAgree, 4 * n);
}

// ---- the benchmarks -------------------------------------------------------------------------

void ZelkFindAllWpts(benchmark::State &state)
{
    const std::vector<std::string> &idents = world->idents;
    const std::vector<Point> &points = world->points;
    size_t i = 0;
    for (auto _ : state) {
        PlaceAircraft(points[i % points.size()]);
        benchmark::DoNotOptimize(ZELK_FindAllWpts(idents[i % idents.size()].c_str()));
        i++;
    }
}

void SqliteFindAllWpts(benchmark::State &state)
{
    const std::vector<std::string> &idents = world->idents;
    const std::vector<Point> &points = world->points;
    std::vector<SqliteHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        const Point &p = points[i % points.size()];
        world->sqlite.FindAll(idents[i % idents.size()].c_str(), p.north, p.east, &hits);
        benchmark::DoNotOptimize(hits.data());
        i++;
    }
}

void ZelkGetNearestWpt(benchmark::State &state)
{
    const std::vector<Point> &points = world->points;
    size_t i = 0;
    for (auto _ : state) {
        const Point &p = points[i++ % points.size()];
        WptRecord r =
            ZELK_GetNearestWpt(NearestOfAnyKind, zelk::LatFromDeg(p.north), zelk::LonFromDeg(p.east));
        benchmark::DoNotOptimize(r);
    }
}

void SqliteGetNearestWpt(benchmark::State &state)
{
    const std::vector<Point> &points = world->points;
    size_t i = 0;
    SqliteHit hit;
    for (auto _ : state) {
        const Point &p = points[i++ % points.size()];
        benchmark::DoNotOptimize(world->sqlite.Nearest(p.north, p.east, &hit));
    }
}

void ZelkFindRegionWpts(benchmark::State &state)
{
    int wptClass = static_cast<int>(state.range(0));
    const std::vector<Point> &points = world->points;
    size_t i = 0;
    for (auto _ : state) {
        PlaceAircraft(points[i++ % points.size()]);
        benchmark::DoNotOptimize(ZELK_FindRegionWpts(wptClass));
    }
}

void SqliteFindRegionWpts(benchmark::State &state)
{
    int wptClass = static_cast<int>(state.range(0));
    const std::vector<Point> &points = world->points;
    std::vector<SqliteHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        const Point &p = points[i++ % points.size()];
        world->sqlite.Region(p.north, p.east, wptClass, RegionRadiusNm, RegionMaxCount, &hits);
        benchmark::DoNotOptimize(hits.data());
    }
}

std::string twinImportDir;  // SQLite's copy of the database with X-Plane data

const std::string &LoadDir(int64_t which)
{
    return which == 0 ? bundledDir : which == 1 ? fullDir : xplaneDir;
}

void ZelkLoad(benchmark::State &state)
{
    const std::string &dir = LoadDir(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(LoadQuietly(dir));
    LoadQuietly(bundledDir);  // the query benchmarks' database (after the timed loop)
}

// The files a load of `dir` with X-Plane data reads: the bundled airport tables and the three
// earth files (the procedure files are read on first use, not by the load).
void ParseFloor(benchmark::State &state, const std::string &dir)
{
    FloorCounts counts;
    for (auto _ : state) {
        counts = FloorCounts();
        for (const char *name : {"airports.csv", "runways.csv", "airport-frequencies.csv"})
            if (!ParseFloorFile(dir + "/" + name, true, &counts))
                state.SkipWithError("a file cannot be read");
        for (const char *name : {"earth_fix.dat", "earth_nav.dat", "earth_awy.dat"})
            if (!ParseFloorFile(dir + "/xplane/" + name, false, &counts))
                state.SkipWithError("a file cannot be read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * counts.bytes);
    state.counters["numbers"] = static_cast<double>(counts.numbers);
}

// The load of `dir` over an empty database (the one before is freed untimed), with what it
// leaves held and the most it held on the way (heap_meter.h) as counters.
void XplaneLoad(benchmark::State &state, const std::string &dir)
{
    HeapFigures memory = {0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        LoadQuietly(EmptyDir);
        HeapMeter meter;
        meter.Start();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadQuietly(dir));
        state.PauseTiming();
        memory = meter.Stop();
        state.ResumeTiming();
    }
    state.counters["held_mib"] = memory.heldMib;
    state.counters["peak_mib"] = memory.peakMib;
    state.counters["waypoints"] = static_cast<double>(zelk::Waypoints().size());
    LoadQuietly(bundledDir);
}

// An airport's procedure file read on its first use (range 0: typical airports, 1: the
// largest files): each step asks for the procedures of another airport; the X-Plane
// database is loaded fresh before the steps.
void ZelkProceduresFirstUse(benchmark::State &state)
{
    const std::vector<std::string> &airports =
        state.range(0) == 0 ? xplaneWorld.typical : xplaneWorld.largest;
    LoadQuietly(xplaneDir);
    std::vector<const zelk::DbProcedure *> parts;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        parts.clear();
        zelk::FindProcedures(airports[i++ % airports.size()].c_str(), zelk::ProcSid, &parts);
        total += parts.size();
    }
    if (total == 0) state.SkipWithError("no procedures were read");
    LoadQuietly(bundledDir);
}

void SqliteImport(benchmark::State &state)
{
    const std::string &dir = state.range(0) == 2 ? twinImportDir : LoadDir(state.range(0));
    for (auto _ : state) {
        SqliteNavdb db;
        benchmark::DoNotOptimize(db.Import(dir));
    }
}

// Keeps each benchmark's real time per iteration, in seconds, by name: the median of the
// repetitions when there are several (--benchmark_repetitions=N), else the one run.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;  // by benchmark, by counter
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            seconds[run.run_name.str()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto &counter : run.counters)
                counters[run.run_name.str()][counter.first] = counter.second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// A goal's verdict as the summaries print it.
const char *Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

const char *Time(double seconds, char *text, size_t size)
{
    if (seconds >= 1e-3)
        snprintf(text, size, "%8.1f ms", seconds * 1e3);
    else
        snprintf(text, size, "%8.2f us", seconds * 1e6);
    return text;
}

// The figures of one row of the summary table, or false when a benchmark did not run.
struct Row {
    const char *what, *zelk, *sqlite;
    double goal;  // ZELK at least this many times faster
};

void PrintRows(const CollectingReporter &reporter, const Row *rows, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        const Row &r = rows[i];
        auto z = reporter.seconds.find(r.zelk), s = reporter.seconds.find(r.sqlite);
        if (z == reporter.seconds.end() || s == reporter.seconds.end()) continue;
        char a[32], b[32];
        double ratio = s->second / z->second;
        printf("%-32s %11s %11s %7.1fx %5.0fx %s\n", r.what, Time(z->second, a, sizeof a),
               Time(s->second, b, sizeof b), ratio, r.goal, Verdict(ratio >= r.goal));
    }
}

// The memory a load of the bundled directory or of the one with X-Plane data adds to an empty
// database: held and peak (heap_meter.h), and the growth of the process's peak RSS.
struct Memory {
    HeapFigures heap;
    double rssGrowthMib;
};

// One run of the load benchmarks: the time and the memory counters of `name`.
struct LoadFigures {
    bool ran;
    double seconds, heldMib, peakMib;
};

LoadFigures FiguresOf(const CollectingReporter &reporter, const std::string &name)
{
    auto time = reporter.seconds.find(name);
    auto counters = reporter.counters.find(name);
    if (time == reporter.seconds.end()) return {false, 0, 0, 0};
    double held = 0, peak = 0;
    if (counters != reporter.counters.end()) {
        auto h = counters->second.find("held_mib"), p = counters->second.find("peak_mib");
        if (h != counters->second.end()) held = h->second;
        if (p != counters->second.end()) peak = p->second;
    }
    return {true, time->second, held, peak};
}

// The loads against the floor, the south against the world, and each load's peak against what
// it holds.
void PrintLoadTargets(const CollectingReporter &reporter)
{
    LoadFigures floor = FiguresOf(reporter, "ParseFloor/world"),
                floor2x = FiguresOf(reporter, "ParseFloor/world2x");
    LoadFigures world = FiguresOf(reporter, "XplaneLoad/world"),
                world2x = FiguresOf(reporter, "XplaneLoad/world2x");
    LoadFigures south = FiguresOf(reporter, "XplaneLoad/south"),
                fg = FiguresOf(reporter, "XplaneLoad/flightgear");
    printf("\nLoad at the speed of parsing (XplaneLoad: over an empty database; ParseFloor: the same files "
           "read, split and "
           "their numbers converted)\n");
    if (floor.ran) printf("%-22s %8.1f ms\n", "ParseFloor/world", floor.seconds * 1e3);
    if (floor2x.ran) printf("%-22s %8.1f ms\n", "ParseFloor/world2x", floor2x.seconds * 1e3);
    if (world.ran && floor.ran)
        printf("%-22s %8.1f ms  %.2fx the floor, goal at most 3x: %s\n", "XplaneLoad/world",
               world.seconds * 1e3, world.seconds / floor.seconds,
               Verdict(world.seconds <= 3 * floor.seconds));
    if (world2x.ran && floor.ran)
        printf("%-22s %8.1f ms  %.2fx twice the floor, goal at most 3x: %s\n", "XplaneLoad/world2x",
               world2x.seconds * 1e3, world2x.seconds / (2 * floor.seconds),
               Verdict(world2x.seconds <= 3 * 2 * floor.seconds));
    if (south.ran && world.ran)
        printf("%-22s %8.1f ms  %.2fx the world, goal at most 1.5x: %s\n", "XplaneLoad/south",
               south.seconds * 1e3, south.seconds / world.seconds,
               Verdict(south.seconds <= 1.5 * world.seconds));
    if (fg.ran)
        printf("%-22s %8.1f ms  goal under 1000 ms: %s\n", "XplaneLoad/flightgear", fg.seconds * 1e3,
               Verdict(fg.seconds < 1));
    for (const char *name :
         {"XplaneLoad/world", "XplaneLoad/world2x", "XplaneLoad/south", "XplaneLoad/flightgear"}) {
        LoadFigures f = FiguresOf(reporter, name);
        if (!f.ran || f.heldMib <= 0) continue;
        printf("%-22s held %6.1f MiB, peak %6.1f MiB: %.2fx, goal at most 1.3x: %s\n", name, f.heldMib,
               f.peakMib, f.peakMib / f.heldMib, Verdict(f.peakMib <= 1.3 * f.heldMib));
    }
}

// FlightGear's whole world: what the load read, the peak of the process's memory while
// loading and its growth over the empty database before it.
struct FlightGearLoad {
    std::string what;
    double peakMib, growthMib;
};
FlightGearLoad flightgear;

void PrintSummary(const CollectingReporter &reporter, Memory bundledMemory, double fullPeakMib,
                  double sqliteMib, Memory xplaneMemory)
{
    const Row rows[] = {
        {"FindAllWpts (identifier)", "ZelkFindAllWpts", "SqliteFindAllWpts", 10},
        {"GetNearestWpt", "ZelkGetNearestWpt", "SqliteGetNearestWpt", 5},
        {"FindRegionWpts 0 airports", "ZelkFindRegionWpts/0", "SqliteFindRegionWpts/0", 5},
        {"FindRegionWpts 1 NDBs", "ZelkFindRegionWpts/1", "SqliteFindRegionWpts/1", 5},
        {"FindRegionWpts 2 VORs", "ZelkFindRegionWpts/2", "SqliteFindRegionWpts/2", 5},
        {"FindRegionWpts 3 intersections", "ZelkFindRegionWpts/3", "SqliteFindRegionWpts/3", 5},
        {"load bundled directory", "ZelkLoad/0/iterations:5", "SqliteImport/0/iterations:5", 1},
        {"load full-size directory", "ZelkLoad/1/iterations:3", "SqliteImport/1/iterations:3", 1},
    };
    const Row xplaneRows[] = {
        {"FindAllWpts (identifier)", "Xp/ZelkFindAllWpts", "Xp/SqliteFindAllWpts", 10},
        {"GetNearestWpt", "Xp/ZelkGetNearestWpt", "Xp/SqliteGetNearestWpt", 5},
        {"FindRegionWpts 0 airports", "Xp/ZelkFindRegionWpts/0", "Xp/SqliteFindRegionWpts/0", 5},
        {"FindRegionWpts 1 NDBs", "Xp/ZelkFindRegionWpts/1", "Xp/SqliteFindRegionWpts/1", 5},
        {"FindRegionWpts 2 VORs", "Xp/ZelkFindRegionWpts/2", "Xp/SqliteFindRegionWpts/2", 5},
        {"FindRegionWpts 3 intersections", "Xp/ZelkFindRegionWpts/3", "Xp/SqliteFindRegionWpts/3", 5},
        {"load with X-Plane data", "ZelkLoad/2/iterations:3", "SqliteImport/2/iterations:3", 1},
    };
    printf("\n%-32s %11s %11s %8s %7s\n", "figure (per call)", "ZELK", "SQLite", "ratio", "goal");
    PrintRows(reporter, rows, sizeof rows / sizeof rows[0]);
    auto full = reporter.seconds.find("ZelkLoad/1/iterations:3");
    if (full != reporter.seconds.end()) {
        printf("full-size load (%s): %.0f ms, goal under 1000 ms: %s\n", fullWhat.c_str(), full->second * 1e3,
               Verdict(full->second < 1));
    }
    printf(
        "memory of the loaded bundled database: held %.1f MiB, peak %.1f MiB while loading (peak RSS growth "
        "%.1f MiB), goal at most 64 MiB: %s\n",
        bundledMemory.heap.heldMib, bundledMemory.heap.peakMib, bundledMemory.rssGrowthMib,
        Verdict(bundledMemory.heap.peakMib <= 64 && bundledMemory.rssGrowthMib <= 64));
    printf("peak RSS growth while loading the full-size directory: %.1f MiB; SQLite's bundled database: %.1f "
           "MiB\n",
           fullPeakMib, sqliteMib);

    printf("\nwith X-Plane data (%s)\n", xplaneWhat.c_str());
    printf("%-32s %11s %11s %8s %7s\n", "figure (per call)", "ZELK", "SQLite", "ratio", "goal");
    PrintRows(reporter, xplaneRows, sizeof xplaneRows / sizeof xplaneRows[0]);
    auto load = reporter.seconds.find("ZelkLoad/2/iterations:3");
    if (load != reporter.seconds.end()) {
        printf("load with X-Plane data: %.0f ms, goal under 1000 ms: %s\n", load->second * 1e3,
               Verdict(load->second < 1));
    }
    printf("memory of the loaded database with X-Plane data: held %.1f MiB, peak %.1f MiB while loading "
           "(peak RSS "
           "growth %.1f MiB), goal at most 128 MiB: %s\n",
           xplaneMemory.heap.heldMib, xplaneMemory.heap.peakMib, xplaneMemory.rssGrowthMib,
           Verdict(xplaneMemory.heap.peakMib <= 128 && xplaneMemory.rssGrowthMib <= 128));
    if (!flightgearDir.empty()) {
        printf("\nFlightGear's whole world (%s)\n", flightgear.what.c_str());
        auto fg = reporter.seconds.find("XplaneLoad/flightgear");
        if (fg != reporter.seconds.end())
            printf("load: %.0f ms, goal under 1000 ms: %s\n", fg->second * 1e3, Verdict(fg->second < 1));
        printf(
            "memory while loading: peak RSS of the process %.1f MiB (growth %.1f MiB), goal at most 192 MiB: "
            "%s\n",
            flightgear.peakMib, flightgear.growthMib, Verdict(flightgear.peakMib <= 192));
    } else {
        printf(
            "\nFlightGear's whole world: no data folder (install flightgear-data-base or give --flightgear "
            "DIR); not measured\n");
    }
    const char *const kinds[] = {"typical", "largest"};
    const long legs[] = {xplaneWorld.typicalLegs, xplaneWorld.largestLegs};
    for (int k = 0; k < 2; k++) {
        std::string name = "ZelkProceduresFirstUse/" + std::to_string(k);
        auto it = reporter.seconds.lower_bound(name);
        if (it == reporter.seconds.end() || it->first.compare(0, name.size(), name) != 0) continue;
        char a[32];
        printf("procedure file on first use, %s (%ld legs): %s, goal under 5 ms: %s\n", kinds[k], legs[k],
               Time(it->second, a, sizeof a), Verdict(it->second < 5e-3));
    }
    PrintLoadTargets(reporter);
}

// The bundled directory with FlightGear's data folder `source` as its folder xplane
// (flightgearDir); false when `source` holds no FlightGear navigation data.
bool MakeFlightGearDir(const std::string &source)
{
    struct stat info;
    if (stat((source + "/Navaids/fix.dat.gz").c_str(), &info) != 0 ||
        stat((source + "/Airports/apt.dat.gz").c_str(), &info) != 0)
        return false;
    return MakeBundledLinks(bundledDir, "/tmp/zelk-flightgear-XXXXXX", &flightgearDir) &&
           symlink(source.c_str(), (flightgearDir + "/xplane").c_str()) == 0;
}

// The bundled directory with a folder xplane: `source` linked there, or made-up files.
// Returns false when the directory cannot be made.
bool MakeXplaneDir(const std::string &source)
{
    if (!MakeBundledLinks(bundledDir, "/tmp/zelk-xplane-XXXXXX", &xplaneDir)) return false;
    std::string folder = xplaneDir + "/xplane";
    std::vector<XplaneAirport> airports = LoadedAirports();
    if (!source.empty()) {
        if (symlink(source.c_str(), folder.c_str()) != 0) return false;
        // The airports with a procedure file, the largest hundred files apart.
        std::vector<std::pair<long, std::string>> sizes;
        for (const XplaneAirport &a : airports) {
            for (const char *layer : {"/CIFP/", "/Custom Data/CIFP/", "/Resources/default data/CIFP/"}) {
                struct stat info;
                if (stat((folder + layer + a.ident + ".dat").c_str(), &info) == 0) {
                    sizes.push_back({static_cast<long>(info.st_size), a.ident});
                    break;
                }
            }
        }
        std::sort(sizes.rbegin(), sizes.rend());
        for (size_t i = 0; i < sizes.size(); i++)
            (i < 100 ? xplaneWorld.largest : xplaneWorld.typical).push_back(sizes[i].second);
        xplaneWhat = source;
        return true;
    }
    if (mkdir(folder.c_str(), 0755) != 0) return false;
    xplaneWorld = WriteXplaneWorld(airports, folder);
    char text[256];
    snprintf(
        text, sizeof text,
        "made up: %ld fixes, %ld earth_nav.dat rows, %ld airway segments, %ld procedure files of %ld legs, "
        "%zu of them large airports'",
        xplaneWorld.fixes, xplaneWorld.navRows, xplaneWorld.segments, xplaneWorld.procedureFiles,
        xplaneWorld.legs, xplaneWorld.largest.size());
    xplaneWhat = text;
    return xplaneWorld.fixes > 0;
}

// SQLite's copy of the loaded database: its fixes and navaids written out as CSV beside the
// bundled airport files, in `twinDir`.
bool WriteTwin(const std::string &twinDir)
{
    for (const char *name : {"airports.csv", "runways.csv", "airport-frequencies.csv"}) {
        std::string from = bundledDir + "/" + name, to = twinDir + "/" + name;
        if (symlink(from.c_str(), to.c_str()) != 0) return false;
    }
    FILE *fixes = fopen((twinDir + "/fixes.csv").c_str(), "wb");
    FILE *navaids = fopen((twinDir + "/navaids.csv").c_str(), "wb");
    if (fixes == nullptr || navaids == nullptr) return false;
    fputs("ident,latitude_deg,longitude_deg,region\n", fixes);
    fputs("ident,type,latitude_deg,longitude_deg,frequency_khz,name,elevation_ft,magnetic_variation_deg,iso_"
          "country\n",
          navaids);
    for (const zelk::DbWpt &w : zelk::Waypoints()) {
        double north = w.lat * zelk::DegPerRad, east = -w.lon * zelk::DegPerRad;
        if (w.type == WPT_INTERSECTION) {
            fprintf(fixes, "%s,%.12f,%.12f,%s\n", w.ident, north, east, w.region);
        } else if (w.type == WPT_NDB || w.type == WPT_VOR) {
            fprintf(navaids, "%s,%s,%.12f,%.12f,%u,\"%s\",,%.3f,\n", w.ident,
                    w.type == WPT_NDB ? "NDB" : "VOR", north, east, w.frequency / 10, w.name,
                    w.magVar == w.magVar ? -w.magVar : 0.0);
        }
    }
    return fclose(fixes) == 0 && fclose(navaids) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    // Our own options first: --full DIR, the real full OurAirports daily files (with the
    // demonstration files beside them); --xplane DIR, real X-Plane navigation data.
    std::vector<char *> args;
    std::string xplaneSource, flightgearSource = "/usr/share/games/flightgear";
    for (int i = 0; i < argc; i++) {
        if (strcmp(argv[i], "--full") == 0 && i + 1 < argc)
            fullDir = argv[++i];
        else if (strcmp(argv[i], "--xplane") == 0 && i + 1 < argc)
            xplaneSource = argv[++i];
        else if (strcmp(argv[i], "--flightgear") == 0 && i + 1 < argc)
            flightgearSource = argv[++i];
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    bundledDir = std::string(ZELK_SOURCE_DIR) + "/data/navdb";

    // Memory first, in a fresh process: the heap and the peak RSS that loading adds.
    zelk::Nav();
    HeapMeter meter;
    meter.Start();
    long rssBefore = StatusKb("VmRSS");
    ResetPeakRss();
    if (!LoadQuietly(bundledDir)) {
        fprintf(stderr, "navdb_bench: cannot read %s\n", bundledDir.c_str());
        return 1;
    }
    Memory bundledMemory = {meter.Stop(), (StatusKb("VmHWM") - rssBefore) / 1024.0};

    std::vector<std::filesystem::path> made;  // removed at the end
    if (!MakeXplaneDir(xplaneSource)) {
        fprintf(stderr, "navdb_bench: cannot make the directory with X-Plane data in %s\n",
                xplaneDir.c_str());
        return 1;
    }
    made.push_back(xplaneDir);
    printf("directory with X-Plane data: %s (%s)\n", xplaneDir.c_str(), xplaneWhat.c_str());
    XplaneWorldShape twice, south;
    twice.scale = 2;
    twice.procedures = south.procedures = false;
    south.south = true;
    if (!MakeShapedWorld(bundledDir, "/tmp/zelk-world2x-XXXXXX", twice, &world2xDir) ||
        !MakeShapedWorld(bundledDir, "/tmp/zelk-south-XXXXXX", south, &southDir)) {
        fprintf(stderr, "navdb_bench: cannot write the made-up worlds for the load benchmarks\n");
        return 1;
    }
    made.push_back(world2xDir);
    made.push_back(southDir);

    if (fullDir.empty()) {
        char pattern[] = "/tmp/zelk-full-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        made.push_back(pattern);
        fullDir = pattern;
        SyntheticCounts c = WriteSyntheticWorld(bundledDir, fullDir);
        if (c.airports == 0) {
            fprintf(stderr, "navdb_bench: cannot write the full-size directory in %s\n", fullDir.c_str());
            return 1;
        }
        char text[160];
        snprintf(text, sizeof text, "synthetic: %ld airports, %ld runways, %ld frequencies, %ld navaids",
                 c.airports, c.runways, c.frequencies, c.navaids);
        fullWhat = text;
    } else {
        fullWhat = fullDir;
    }
    LoadQuietly(EmptyDir);  // frees the bundled tables
    long rssFull = StatusKb("VmRSS");
    ResetPeakRss();
    LoadQuietly(fullDir);
    double fullPeakMib = (StatusKb("VmHWM") - rssFull) / 1024.0;
    printf("full-size directory: %zu waypoints (%s)\n", zelk::Waypoints().size(), fullWhat.c_str());

    // FlightGear's whole world: the process's peak while loading it over an empty database.
    if (MakeFlightGearDir(flightgearSource)) {
        made.push_back(flightgearDir);
        LoadQuietly(EmptyDir);
        long rssEmpty = StatusKb("VmRSS");
        ResetPeakRss();
        LoadQuietly(flightgearDir);
        long peak = StatusKb("VmHWM");
        const zelk::LoadStats &fg = zelk::LastLoadStats();
        char text[256];
        snprintf(
            text, sizeof text,
            "%s: %zu waypoints, %zu runway ends, %zu airway pieces; rows taken %ld fixes, %ld navaids, %ld "
            "segments, %ld of apt.dat",
            flightgearSource.c_str(), zelk::Waypoints().size(), zelk::Runways().size(),
            zelk::Airways().size(), fg.xpRows[zelk::XpFixes], fg.xpRows[zelk::XpNavaids],
            fg.xpRows[zelk::XpAirways], fg.xpRows[zelk::XpAirports]);
        flightgear = {text, peak / 1024.0, (peak - rssEmpty) / 1024.0};
        printf("FlightGear's whole world: %s\n", text);
    }

    // The database with X-Plane data: its memory, then SQLite's copy of it.
    LoadQuietly(EmptyDir);
    meter.Start();
    long rssXplane = StatusKb("VmRSS");
    ResetPeakRss();
    LoadQuietly(xplaneDir);
    Memory xplaneMemory = {meter.Stop(), (StatusKb("VmHWM") - rssXplane) / 1024.0};
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    printf("with X-Plane data: %zu waypoints, %zu airway pieces (rows taken: %ld fixes, %ld navaids, %ld "
           "segments)\n",
           zelk::Waypoints().size(), zelk::Airways().size(), stats.xpRows[zelk::XpFixes],
           stats.xpRows[zelk::XpNavaids], stats.xpRows[zelk::XpAirways]);
    char twinPattern[] = "/tmp/zelk-xplane-sqlite-XXXXXX";
    if (mkdtemp(twinPattern) == nullptr || !WriteTwin(twinPattern)) return 1;
    made.push_back(twinPattern);
    std::string twinDir = twinPattern;
    if (!xplane.sqlite.Import(twinDir)) return 1;

    LoadQuietly(bundledDir);
    if (!bundled.sqlite.Import(bundledDir)) return 1;
    double sqliteMib = Mib(static_cast<double>(sqlite3_memory_used()));
    printf("bundled database: ZELK %zu waypoints, SQLite %lld\n", zelk::Waypoints().size(),
           static_cast<long long>(bundled.sqlite.WaypointCount()));
    MakeQueries(bundled);
    CheckAgreement(bundled);

    // First the bundled database, the loads and the procedure files.
    benchmark::RegisterBenchmark("ZelkFindAllWpts", ZelkFindAllWpts);
    benchmark::RegisterBenchmark("SqliteFindAllWpts", SqliteFindAllWpts);
    benchmark::RegisterBenchmark("ZelkGetNearestWpt", ZelkGetNearestWpt);
    benchmark::RegisterBenchmark("SqliteGetNearestWpt", SqliteGetNearestWpt);
    benchmark::RegisterBenchmark("ZelkFindRegionWpts", ZelkFindRegionWpts)->DenseRange(0, 3);
    benchmark::RegisterBenchmark("SqliteFindRegionWpts", SqliteFindRegionWpts)->DenseRange(0, 3);
    benchmark::RegisterBenchmark("ZelkLoad", ZelkLoad)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteImport", SqliteImport)
        ->Arg(0)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ZelkLoad", ZelkLoad)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteImport", SqliteImport)
        ->Arg(1)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ZelkLoad", ZelkLoad)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);
    twinImportDir = twinDir;
    benchmark::RegisterBenchmark("SqliteImport", SqliteImport)
        ->Arg(2)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    // Then the loads against the floor: the made-up world, twice the world, the world's fixes
    // in the south; FlightGear's world (gzipped, its airports from apt.dat).
    benchmark::RegisterBenchmark("ParseFloor/world", ParseFloor, xplaneDir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParseFloor/world2x", ParseFloor, world2xDir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("XplaneLoad/world", XplaneLoad, xplaneDir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("XplaneLoad/world2x", XplaneLoad, world2xDir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("XplaneLoad/south", XplaneLoad, southDir)->Unit(benchmark::kMillisecond);
    if (!flightgearDir.empty())
        benchmark::RegisterBenchmark("XplaneLoad/flightgear", XplaneLoad, flightgearDir)
            ->Unit(benchmark::kMillisecond);
    if (!xplaneWorld.typical.empty())
        benchmark::RegisterBenchmark("ZelkProceduresFirstUse", ZelkProceduresFirstUse)
            ->Arg(0)
            ->Iterations(static_cast<int64_t>(std::min<size_t>(2000, xplaneWorld.typical.size())))
            ->Unit(benchmark::kMicrosecond);
    if (!xplaneWorld.largest.empty())
        benchmark::RegisterBenchmark("ZelkProceduresFirstUse", ZelkProceduresFirstUse)
            ->Arg(1)
            ->Iterations(static_cast<int64_t>(std::min<size_t>(100, xplaneWorld.largest.size())))
            ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&count, args.data());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Then the searches on the database with X-Plane data.
    benchmark::ClearRegisteredBenchmarks();
    LoadQuietly(xplaneDir);
    world = &xplane;
    MakeQueries(xplane);
    printf("\nwith X-Plane data: ");
    CheckAgreement(xplane);
    benchmark::RegisterBenchmark("Xp/ZelkFindAllWpts", ZelkFindAllWpts);
    benchmark::RegisterBenchmark("Xp/SqliteFindAllWpts", SqliteFindAllWpts);
    benchmark::RegisterBenchmark("Xp/ZelkGetNearestWpt", ZelkGetNearestWpt);
    benchmark::RegisterBenchmark("Xp/SqliteGetNearestWpt", SqliteGetNearestWpt);
    benchmark::RegisterBenchmark("Xp/ZelkFindRegionWpts", ZelkFindRegionWpts)->DenseRange(0, 3);
    benchmark::RegisterBenchmark("Xp/SqliteFindRegionWpts", SqliteFindRegionWpts)->DenseRange(0, 3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter, bundledMemory, fullPeakMib, sqliteMib, xplaneMemory);

    for (const std::filesystem::path &dir : made) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return 0;
}
