// route_bench.cpp - how long a route string of 20 airway segments takes to become a plan, on
// the bundled database (data/navdb: the airways V901..V904 and J950 of its demonstration region
// around Seattle, flown back and forth) and on a database with X-Plane data of the world's size
// (the made-up files of bench/zelk/xplane_world.h: 19,569 airway pieces), and how long the
// AIRWAYS page's search for the airways through a waypoint takes there.
//
//   RouteString/Expand  the string read and built into plan records in memory: every word
//                       classified, every point looked up, every airway expanded
//   RouteString/Load    ZELK_FplHDLoad of the same string from a .txt file: the routes
//                       directory listed, the file read and built, the plan replaced
//   RouteExpand/world   as RouteString/Expand, a string of 20 segments along the world's
//                       airways, each from a point where the airway before meets it
//   FindAirways/world   ZELK_FindAirways of a point of the world's airways, each step another
//
// Before measuring, the built routes are checked against the points the airways give (first,
// last, count, no message) and every point asked about has an airway; a wrong route or an
// empty answer ends the program with exit status 1.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../zelk/xplane_world.h"
#include "zelk/database.h"
#include "zelk/route_build.h"
#include "zelk/route_string.h"
#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

namespace {

// 20 segments "<airway> <point>" from SEA, each along one of the bundled airways.
const char *const Segments[20][2] = {
    {"V901", "CVV"}, {"V904", "SEA"}, {"V902", "PDX"}, {"V902", "SEA"}, {"J950", "PAE"},
    {"V901", "CVV"}, {"V904", "SEA"}, {"V902", "OLM"}, {"V903", "UBG"}, {"V903", "OLM"},
    {"J950", "SEA"}, {"V901", "PAE"}, {"J950", "BTG"}, {"V902", "OLM"}, {"V902", "SEA"},
    {"V901", "CVV"}, {"V904", "SEA"}, {"J950", "OLM"}, {"V902", "BTG"}, {"J950", "PAE"},
};
const int ExpectedPoints = 74;  // KSEA, SEA, the 71 points the 20 segments add, KPDX

std::string RouteString()
{
    std::string route = "N0250F090 KSEA SEA";
    for (const auto &segment : Segments) route += std::string(" ") + segment[0] + " " + segment[1];
    return route + " KPDX";
}

std::string routesDir;

bool Setup()
{
    char dir[] = "/tmp/zelk_route_bench.XXXXXX";
    if (mkdtemp(dir) == nullptr) return false;
    routesDir = dir;
    std::string db = std::string(ZELK_SOURCE_DIR) + "/data/navdb";
    if (!ZELK_HostConfigure(db.c_str(), routesDir.c_str(), 98)) return false;
    FILE *file = fopen((routesDir + "/BENCH.txt").c_str(), "wb");
    if (file == nullptr) return false;
    std::string route = RouteString();
    fwrite(route.data(), 1, route.size(), file);
    fclose(file);

    zelk::RouteDraft draft;
    std::vector<WptRecord> records;
    zelk::RouteReport report;
    if (!zelk::ReadRouteString(route, &draft) || !zelk::BuildRoute(draft, &records, &report)) return false;
    ZELK_FplHDLoad("BENCH");
    bool ok = (int)records.size() == ExpectedPoints && strcmp(records.front().Ident, "KSEA") == 0 &&
              strcmp(records.back().Ident, "KPDX") == 0 && report.airwaysNotFound.count == 0 &&
              report.notFound.count == 0 && ZELK_FplGetNWpts() == ExpectedPoints &&
              ZELK_GetNAVData()->MsgLines[0][0] == '\0';
    if (!ok)
        fprintf(stderr,
                "zelk_route_bench: the route built %d points (%d in the plan), %d airways not found, "
                "message \"%s\"\n",
                (int)records.size(), ZELK_FplGetNWpts(), report.airwaysNotFound.count,
                ZELK_GetNAVData()->MsgLines[0]);
    return ok;
}

void Cleanup()
{
    unlink((routesDir + "/BENCH.txt").c_str());
    rmdir(routesDir.c_str());
}

// The string read and built into plan records, in memory.
void ExpandRoute(benchmark::State &state, const std::string &route)
{
    for (auto _ : state) {
        zelk::RouteDraft draft;
        std::vector<WptRecord> records;
        zelk::RouteReport report;
        zelk::ReadRouteString(route, &draft);
        zelk::BuildRoute(draft, &records, &report);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK_CAPTURE(ExpandRoute, bundled, RouteString())
    ->Name("RouteString/Expand")
    ->Unit(benchmark::kMicrosecond);

void RouteStringLoad(benchmark::State &state)
{
    for (auto _ : state) ZELK_FplHDLoad("BENCH");
}
BENCHMARK(RouteStringLoad)->Name("RouteString/Load")->Unit(benchmark::kMicrosecond);

// ---- the world ---------------------------------------------------------------------------------

std::string worldDir;  // the bundled tables with the made-up X-Plane world as their folder xplane
std::string worldRoute;
int worldRoutePoints = 0;             // what it expands to
std::vector<WptRecord> airwayPoints;  // the points FindAirways/world asks about

// The bundled directory's tables linked into a new directory beside a folder xplane of made-up
// world-size files (no procedure files); false when it cannot be made.
bool MakeWorld()
{
    XplaneWorldShape shape;
    shape.procedures = false;
    return MakeShapedWorld(std::string(ZELK_SOURCE_DIR) + "/data/navdb", "/tmp/zelk_route_world.XXXXXX",
                           shape, &worldDir);
}

// A record standing for airway point k of airway a.
WptRecord PointRecord(const zelk::DbAirway &airway, size_t k)
{
    WptRecord r;
    memset(&r, 0, sizeof r);
    memcpy(r.Ident, airway.points[k].ident, sizeof r.Ident);
    r.Lat = airway.points[k].lat;
    r.Lon = airway.points[k].lon;
    return r;
}

// The world's airways through each waypoint.
typedef std::map<int32_t, std::vector<uint32_t>> AirwaysThrough;

// One segment of a route being found: along airway `airway` from its point `from` to `to`.
struct Leg {
    uint32_t airway;
    size_t from, to;
};

// Extends `legs` (the last ending on airway `a` at its point `at`) to `count` segments, each
// along an airway not flown yet from where the one before meets it: the farthest meeting point
// first, then nearer ones; false when no way goes on. `tries` bounds the search.
bool Extend(const AirwaysThrough &through, uint32_t a, size_t at, size_t count, std::vector<bool> &flown,
            std::vector<Leg> &legs, long &tries)
{
    if (legs.size() == count) return true;
    const std::vector<zelk::DbAirway> &airways = zelk::Airways();
    const zelk::DbAirway &airway = airways[a];
    flown[a] = true;
    std::vector<std::pair<size_t, size_t>> ways;  // (legs, point)
    for (size_t k = 0; k < airway.points.size(); k++)
        if (k != at && through.count(airway.points[k].waypoint))
            ways.push_back({k > at ? k - at : at - k, k});
    std::sort(ways.rbegin(), ways.rend());
    for (const auto &way : ways) {
        size_t k = way.second;
        for (uint32_t b : through.at(airway.points[k].waypoint)) {
            if (flown[b] || --tries < 0) continue;
            size_t atB = 0;
            while (airways[b].points[atB].waypoint != airway.points[k].waypoint) atB++;
            legs.push_back({a, at, k});
            if (Extend(through, b, atB, count, flown, legs, tries)) return true;
            legs.pop_back();
        }
    }
    flown[a] = false;
    return false;
}

// Finds a route of 20 segments on the loaded world that builds as RouteFrom says, and the
// points to ask FindAirways about; false when there is none.
bool SetupWorld()
{
    const std::vector<zelk::DbAirway> &airways = zelk::Airways();
    AirwaysThrough through;
    for (uint32_t a = 0; a < airways.size(); a++)
        for (const zelk::DbProcPoint &p : airways[a].points)
            if (p.waypoint >= 0) through[p.waypoint].push_back(a);
    for (uint32_t start = 0; start < airways.size() && worldRoute.empty(); start += 97) {
        std::vector<bool> flown(airways.size(), false);
        std::vector<Leg> legs;
        long tries = 100000;
        if (!Extend(through, start, 0, 20, flown, legs, tries)) continue;
        std::string route = airways[start].points[0].ident;
        int points = 1;
        for (const Leg &leg : legs) {
            route +=
                std::string(" ") + airways[leg.airway].name + " " + airways[leg.airway].points[leg.to].ident;
            points += static_cast<int>(leg.to > leg.from ? leg.to - leg.from : leg.from - leg.to);
        }
        NavData *nav = ZELK_GetNAVData();
        nav->AcftLat = airways[start].points[0].lat;
        nav->AcftLon = airways[start].points[0].lon;
        zelk::RouteDraft draft;
        std::vector<WptRecord> records;
        zelk::RouteReport report;
        if (zelk::ReadRouteString(route, &draft) && zelk::BuildRoute(draft, &records, &report) &&
            static_cast<int>(records.size()) == points && report.airwaysNotFound.count == 0 &&
            report.notFound.count == 0) {
            worldRoute = route;
            worldRoutePoints = points;
        }
    }
    for (uint32_t a = 0; a < airways.size() && airwayPoints.size() < 1000; a += 19)
        airwayPoints.push_back(PointRecord(airways[a], airways[a].points.size() / 2));
    for (WptRecord &r : airwayPoints)
        if (ZELK_FindAirways(&r) < 1) return false;
    return !worldRoute.empty();
}

void FindAirwaysWorld(benchmark::State &state)
{
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ZELK_FindAirways(&airwayPoints[i++ % airwayPoints.size()]));
}

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!Setup()) {
        Cleanup();
        return 1;
    }
    benchmark::ConsoleReporter reporter;  // one for both runs (the library's own is not made twice)
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Then the world.
    benchmark::ClearRegisteredBenchmarks();
    bool world = MakeWorld() && ZELK_HostConfigure(worldDir.c_str(), routesDir.c_str(), 98) && SetupWorld();
    if (!world) {
        fprintf(stderr, "zelk_route_bench: no route of 20 airway segments on the made-up world (%s)\n",
                worldDir.c_str());
    } else {
        printf("RouteExpand/world: %s (%d points, %zu airway pieces)\n", worldRoute.c_str(), worldRoutePoints,
               zelk::Airways().size());
        benchmark::RegisterBenchmark("RouteExpand/world", ExpandRoute, worldRoute)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("FindAirways/world", FindAirwaysWorld)->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    Cleanup();
    if (!worldDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(worldDir, ignored);
    }
    return world ? 0 : 1;
}
