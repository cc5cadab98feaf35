// route_bench.cpp - how long a route string of 20 airway segments takes to become a plan, on
// the bundled database (data/navdb: the airways V901..V904 and J950 of its demonstration region
// around Seattle, flown back and forth).
//
//   RouteString/Expand  the string read and built into plan records in memory: every word
//                       classified, every point looked up, every airway expanded
//   RouteString/Load    ZELK_FplHDLoad of the same string from a .txt file: the routes
//                       directory listed, the file read and built, the plan replaced
//
// Before measuring, the built route is checked against the points the airways give (first,
// last, count, no message); a wrong route ends the program with exit status 1.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "zelk/route_draft.h"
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

void RouteStringExpand(benchmark::State &state)
{
    const std::string route = RouteString();
    for (auto _ : state) {
        zelk::RouteDraft draft;
        std::vector<WptRecord> records;
        zelk::RouteReport report;
        zelk::ReadRouteString(route, &draft);
        zelk::BuildRoute(draft, &records, &report);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(RouteStringExpand)->Name("RouteString/Expand")->Unit(benchmark::kMicrosecond);

void RouteStringLoad(benchmark::State &state)
{
    for (auto _ : state) ZELK_FplHDLoad("BENCH");
}
BENCHMARK(RouteStringLoad)->Name("RouteString/Load")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!Setup()) {
        Cleanup();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Cleanup();
    return 0;
}
