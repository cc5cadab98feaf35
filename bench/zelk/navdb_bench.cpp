// navdb_bench.cpp - the ZELK navigation database side by side with SQLite, in one run.
//
// Both load the bundled world database (data/navdb); SQLite keeps the same rows in tables
// with an index on the identifier and an R*Tree on position (sqlite_navdb.h). The same
// query sets (identifiers, positions) go to both: ZELK_FindAllWpts against an indexed
// SELECT, ZELK_GetNearestWpt and ZELK_FindRegionWpts against R*Tree box queries. Before the
// timings the two are checked to give the same answers; after them a table prints each
// figure, the ratio and its goal, with the memory of the loaded database and the time of a
// full-size load (the real OurAirports daily files with --full DIR, else a synthetic
// directory of the same size). Run an optimised build (the release preset).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sqlite_navdb.h"
#include "synthetic_world.h"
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

std::string bundledDir;          // data/navdb
std::string fullDir;             // the full-size directory
std::string fullWhat;            // how it was made, for the summary
SqliteNavdb sqliteBundled;       // the bundled directory in SQLite
std::vector<std::string> idents; // the identifier queries
std::vector<Point> points;       // the position queries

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

void MakeQueries()
{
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
        if (idents.size() % 10 == 9) idents.push_back("QX" + std::to_string(Next(seed) % 1000));  // unknown
        else idents.push_back(wpts[Next(seed) % wpts.size()].ident);
    }
}

void PlaceAircraft(const Point &p)
{
    NavData *nav = ZELK_GetNAVData();
    nav->AcftLat = zelk::LatFromDeg(p.north);
    nav->AcftLon = zelk::LonFromDeg(p.east);
}

// The two give the same answers: counts and first identifiers.
void CheckAgreement()
{
    const size_t n = 1000;
    std::vector<SqliteHit> hits;
    long findAgree = 0, nearestAgree = 0, regionAgree = 0;
    for (size_t i = 0; i < n; i++) {
        const Point &p = points[i];
        PlaceAircraft(p);
        int32_t count = ZELK_FindAllWpts(idents[i].c_str());
        sqliteBundled.FindAll(idents[i].c_str(), p.north, p.east, &hits);
        const WptRecord *first = ZELK_GetNAVData()->FoundWpts;
        if (static_cast<size_t>(count) == hits.size() &&
            (count == 0 || (strcmp(first->Ident, hits[0].ident) == 0 && first->Type == hits[0].type)))
            findAgree++;
        WptRecord nearest = ZELK_GetNearestWpt(0, zelk::LatFromDeg(p.north), zelk::LonFromDeg(p.east));
        SqliteHit hit;
        if (sqliteBundled.Nearest(p.north, p.east, &hit) && strcmp(nearest.Ident, hit.ident) == 0) nearestAgree++;
        else if (nearestAgree + 5 > static_cast<long>(i))
            printf("  nearest to %.3f %.3f: ZELK %s %.3f NM, SQLite %s %.3f NM\n", p.north, p.east, nearest.Ident,
                   nearest.LegDist, hit.ident, hit.distanceNm);
        for (int c = 0; c < 4; c++) {
            count = ZELK_FindRegionWpts(c);
            sqliteBundled.Region(p.north, p.east, c, RegionRadiusNm, RegionMaxCount, &hits);
            first = ZELK_GetNAVData()->FoundWpts;
            if (static_cast<size_t>(count) == hits.size() && (count == 0 || strcmp(first->Ident, hits[0].ident) == 0))
                regionAgree++;
            else if (regionAgree + 5 > static_cast<long>(4 * i + c))
                printf("  class %d around %.3f %.3f: ZELK %d from %s, SQLite %zu from %s\n", c, p.north, p.east, count,
                       count ? first->Ident : "-", hits.size(), hits.empty() ? "-" : hits[0].ident);
        }
    }
    printf("Same answers from both (of %zu queries each): FindAllWpts %ld, GetNearestWpt %ld, "
           "FindRegionWpts %ld of %zu\n",
           n, findAgree, nearestAgree, regionAgree, 4 * n);
}

// ---- the benchmarks -------------------------------------------------------------------------

void ZelkFindAllWpts(benchmark::State &state)
{
    size_t i = 0;
    for (auto _ : state) {
        PlaceAircraft(points[i % points.size()]);
        benchmark::DoNotOptimize(ZELK_FindAllWpts(idents[i % idents.size()].c_str()));
        i++;
    }
}

void SqliteFindAllWpts(benchmark::State &state)
{
    std::vector<SqliteHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        const Point &p = points[i % points.size()];
        sqliteBundled.FindAll(idents[i % idents.size()].c_str(), p.north, p.east, &hits);
        benchmark::DoNotOptimize(hits.data());
        i++;
    }
}

void ZelkGetNearestWpt(benchmark::State &state)
{
    size_t i = 0;
    for (auto _ : state) {
        const Point &p = points[i++ % points.size()];
        WptRecord r = ZELK_GetNearestWpt(0, zelk::LatFromDeg(p.north), zelk::LonFromDeg(p.east));
        benchmark::DoNotOptimize(r);
    }
}

void SqliteGetNearestWpt(benchmark::State &state)
{
    size_t i = 0;
    SqliteHit hit;
    for (auto _ : state) {
        const Point &p = points[i++ % points.size()];
        benchmark::DoNotOptimize(sqliteBundled.Nearest(p.north, p.east, &hit));
    }
}

void ZelkFindRegionWpts(benchmark::State &state)
{
    int wptClass = static_cast<int>(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        PlaceAircraft(points[i++ % points.size()]);
        benchmark::DoNotOptimize(ZELK_FindRegionWpts(wptClass));
    }
}

void SqliteFindRegionWpts(benchmark::State &state)
{
    int wptClass = static_cast<int>(state.range(0));
    std::vector<SqliteHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        const Point &p = points[i++ % points.size()];
        sqliteBundled.Region(p.north, p.east, wptClass, RegionRadiusNm, RegionMaxCount, &hits);
        benchmark::DoNotOptimize(hits.data());
    }
}

void ZelkLoad(benchmark::State &state)
{
    const std::string &dir = state.range(0) == 0 ? bundledDir : fullDir;
    for (auto _ : state) benchmark::DoNotOptimize(LoadQuietly(dir));
    LoadQuietly(bundledDir);  // the query benchmarks' database (after the timed loop)
}

void SqliteImport(benchmark::State &state)
{
    const std::string &dir = state.range(0) == 0 ? bundledDir : fullDir;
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
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            seconds[run.run_name.str()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

const char *Time(double seconds, char *text, size_t size)
{
    if (seconds >= 1e-3) snprintf(text, size, "%8.1f ms", seconds * 1e3);
    else snprintf(text, size, "%8.2f us", seconds * 1e6);
    return text;
}

void PrintSummary(const CollectingReporter &reporter, double heapMib, double peakMib, double fullPeakMib,
                  double sqliteMib)
{
    struct Row {
        const char *what, *zelk, *sqlite;
        double goal;  // ZELK at least this many times faster
    } rows[] = {
        {"FindAllWpts (identifier)", "ZelkFindAllWpts", "SqliteFindAllWpts", 10},
        {"GetNearestWpt", "ZelkGetNearestWpt", "SqliteGetNearestWpt", 5},
        {"FindRegionWpts 0 airports", "ZelkFindRegionWpts/0", "SqliteFindRegionWpts/0", 5},
        {"FindRegionWpts 1 NDBs", "ZelkFindRegionWpts/1", "SqliteFindRegionWpts/1", 5},
        {"FindRegionWpts 2 VORs", "ZelkFindRegionWpts/2", "SqliteFindRegionWpts/2", 5},
        {"FindRegionWpts 3 intersections", "ZelkFindRegionWpts/3", "SqliteFindRegionWpts/3", 5},
        {"load bundled directory", "ZelkLoad/0/iterations:5", "SqliteImport/0/iterations:5", 1},
        {"load full-size directory", "ZelkLoad/1/iterations:3", "SqliteImport/1/iterations:3", 1},
    };
    printf("\n%-32s %11s %11s %8s %7s\n", "figure (per call)", "ZELK", "SQLite", "ratio", "goal");
    for (const Row &r : rows) {
        auto z = reporter.seconds.find(r.zelk), s = reporter.seconds.find(r.sqlite);
        if (z == reporter.seconds.end() || s == reporter.seconds.end()) continue;
        char a[32], b[32];
        double ratio = s->second / z->second;
        printf("%-32s %11s %11s %7.1fx %5.0fx %s\n", r.what, Time(z->second, a, sizeof a), Time(s->second, b, sizeof b),
               ratio, r.goal, ratio >= r.goal ? "met" : "MISSED");
    }
    auto full = reporter.seconds.find("ZelkLoad/1/iterations:3");
    if (full != reporter.seconds.end()) {
        printf("full-size load (%s): %.0f ms, goal under 1000 ms: %s\n", fullWhat.c_str(), full->second * 1e3,
               full->second < 1 ? "met" : "MISSED");
    }
    printf("memory of the loaded bundled database: heap %.1f MiB, peak RSS growth while loading %.1f MiB, "
           "goal at most 64 MiB: %s\n",
           heapMib, peakMib, peakMib <= 64 ? "met" : "MISSED");
    printf("peak RSS growth while loading the full-size directory: %.1f MiB; SQLite's bundled database: %.1f MiB\n",
           fullPeakMib, sqliteMib);
}

}  // namespace

int main(int argc, char **argv)
{
    // Our own option first: --full DIR, the real full OurAirports daily files (with the
    // demonstration files beside them).
    std::vector<char *> args;
    for (int i = 0; i < argc; i++) {
        if (strcmp(argv[i], "--full") == 0 && i + 1 < argc) fullDir = argv[++i];
        else args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    bundledDir = std::string(ZELK_SOURCE_DIR) + "/data/navdb";

    // Memory first, in a fresh process: the heap and the peak RSS that loading adds.
    zelk::Nav();
    size_t heapBefore = mallinfo2().uordblks;
    long rssBefore = StatusKb("VmRSS");
    ResetPeakRss();
    if (!LoadQuietly(bundledDir)) {
        fprintf(stderr, "navdb_bench: cannot read %s\n", bundledDir.c_str());
        return 1;
    }
    double heapMib = Mib(static_cast<double>(mallinfo2().uordblks - heapBefore));
    double peakMib = (StatusKb("VmHWM") - rssBefore) / 1024.0;

    std::filesystem::path synthetic;
    if (fullDir.empty()) {
        char pattern[] = "/tmp/zelk-full-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 1;
        synthetic = pattern;
        fullDir = pattern;
        SyntheticCounts c = WriteSyntheticWorld(bundledDir, fullDir);
        if (c.airports == 0) {
            fprintf(stderr, "navdb_bench: cannot write the full-size directory in %s\n", fullDir.c_str());
            return 1;
        }
        char text[160];
        snprintf(text, sizeof text, "synthetic: %ld airports, %ld runways, %ld frequencies, %ld navaids", c.airports,
                 c.runways, c.frequencies, c.navaids);
        fullWhat = text;
    } else {
        fullWhat = fullDir;
    }
    LoadQuietly("/nonexistent-directory-for-an-empty-database");  // frees the bundled tables
    long rssFull = StatusKb("VmRSS");
    ResetPeakRss();
    LoadQuietly(fullDir);
    double fullPeakMib = (StatusKb("VmHWM") - rssFull) / 1024.0;
    printf("full-size directory: %zu waypoints (%s)\n", zelk::Waypoints().size(), fullWhat.c_str());

    LoadQuietly(bundledDir);
    if (!sqliteBundled.Import(bundledDir)) return 1;
    double sqliteMib = Mib(static_cast<double>(sqlite3_memory_used()));
    printf("bundled database: ZELK %zu waypoints, SQLite %lld\n", zelk::Waypoints().size(),
           static_cast<long long>(sqliteBundled.WaypointCount()));
    MakeQueries();
    CheckAgreement();

    benchmark::RegisterBenchmark("ZelkFindAllWpts", ZelkFindAllWpts);
    benchmark::RegisterBenchmark("SqliteFindAllWpts", SqliteFindAllWpts);
    benchmark::RegisterBenchmark("ZelkGetNearestWpt", ZelkGetNearestWpt);
    benchmark::RegisterBenchmark("SqliteGetNearestWpt", SqliteGetNearestWpt);
    benchmark::RegisterBenchmark("ZelkFindRegionWpts", ZelkFindRegionWpts)->DenseRange(0, 3);
    benchmark::RegisterBenchmark("SqliteFindRegionWpts", SqliteFindRegionWpts)->DenseRange(0, 3);
    benchmark::RegisterBenchmark("ZelkLoad", ZelkLoad)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteImport", SqliteImport)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ZelkLoad", ZelkLoad)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SqliteImport", SqliteImport)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&count, args.data());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter, heapMib, peakMib, fullPeakMib, sqliteMib);

    if (!synthetic.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(synthetic, ignored);
    }
    return 0;
}
