// gauge_bench.cpp - what the CDU gauge costs per second and per key press.
//
// Each scenario brings the gauge of gauge_world.h to one page and repeats one step there: a
// timer tick on every page redrawn each second (and on FPL, which is not, for the part every
// tick pays), a key press through the dispatcher, or a whole page entry. Every step first
// checks that the scenario really is on its page, and counts heap allocations across the
// measured loop (the counting allocator is linked except under the sanitizers): a wrong page
// or an allocation fails the run, so the smoke test in ctest keeps the scenarios honest.
//
//   kavrin_gauge_bench [Google Benchmark flags]    time per step
//   kavrin_gauge_bench --list                      the scenario names
//   kavrin_gauge_bench --steps NAME N              N steps of one scenario, for instruction
//                                                  counts: the steps run inside MeasuredSteps
//                                                  (scripts/instructions collects only there)
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bench/gauge/gauge_world.h"
#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "cdu/unit_pages.h"

namespace {

struct Scenario {
    const char *name;
    int enterFirst;      // a page entered directly first (the credit and INIT pages have no
                         // page key), then the plan restored; PAGE_NONE = none
    const char *keys;    // then the keys that bring the scenario to its page
    void (*step)(void);  // one measured step
    int keysPerStep;     // key presses in one step (0 for ticks and entries)
    int page;            // the page current after the preparation and after every step
    const char *title;   // what line 1 begins with then
    int fieldOpen;       // whether the entry field is open then
};

// ---- steps ------------------------------------------------------------------------------------

void Tick(void)
{
    TickOnce();
}

void CreditTick(void)
{
    CreditTicks = 0;  // keeps the page from handing over to INIT on its third tick
    TickOnce();
}

void TypeDigit(void)
{
    PressKey(KEY_5);
}

void SelectAndCancelRow(void)
{
    PressKey(KEY_L2);
    PressKey(KEY_L2);
}

void TurnFplPage(void)
{
    PressKey(KEY_NEXT);
}

void DataThenNav(void)
{
    PressKey(KEY_DATA);
    PressKey(KEY_NAV);
}

// Entering a page again: EnterPage does nothing for the page already shown.
void EnterFplAgain(void)
{
    EnterPage(PAGE_NONE);
    EnterPage(PAGE_FPL);
}

void EnterDtoAgain(void)
{
    EnterPage(PAGE_NONE);
    EnterPage(PAGE_DTO);
}

void EnterNavAgain(void)
{
    EnterPage(PAGE_NONE);
    EnterPage(PAGE_NAV);
}

// The gauge is installed on NAV 1/2; DATA NAV enters NAV afresh (NAV on NAV turns its page).
const Scenario Scenarios[] = {
    // name, page entered first, keys, step, keys per step, page, title, field open
    {"Tick/Credit", PAGE_CREDIT, "", CreditTick, 0, PAGE_CREDIT, "                         ", 0},
    {"Tick/Init", PAGE_INIT, "", Tick, 0, PAGE_INIT, "        INIT 1/1", 0},
    {"Tick/Data", PAGE_NONE, "DATA", Tick, 0, PAGE_DATA, "         DATA 1/1", 0},
    {"Tick/Nav1", PAGE_NONE, "DATA NAV", Tick, 0, PAGE_NAV, "        NAV   1/2", 0},
    {"Tick/Nav2", PAGE_NONE, "DATA NAV NEXT", Tick, 0, PAGE_NAV, "        NAV   2/2", 0},
    {"Tick/Vnav1", PAGE_NONE, "VNAV", Tick, 0, PAGE_VNAV, "      PATH VNAV 1/", 0},
    {"Tick/Perf", PAGE_NONE, "PERF", Tick, 0, PAGE_PERF, "         PERF 1/1", 0},
    {"Tick/Fuel1", PAGE_NONE, "FUEL", Tick, 0, PAGE_FUEL, "       FUEL   1/5", 0},
    {"Tick/Fuel2", PAGE_NONE, "FUEL NEXT", Tick, 0, PAGE_FUEL, "       FUEL   2/5", 0},
    {"Tick/Fuel3", PAGE_NONE, "FUEL NEXT NEXT", Tick, 0, PAGE_FUEL, "       FUEL   3/5", 0},
    {"Tick/Fuel4", PAGE_NONE, "FUEL NEXT NEXT NEXT", Tick, 0, PAGE_FUEL, "       FUEL   4/5", 0},
    {"Tick/Fuel5", PAGE_NONE, "FUEL NEXT NEXT NEXT NEXT", Tick, 0, PAGE_FUEL, "       FUEL   5/5", 0},
    {"Tick/Holding", PAGE_NONE, "DATA NAV R2 L1", Tick, 0, PAGE_HOLDING, "        HOLDING 1/1", 0},
    {"Tick/FplNotRedrawn", PAGE_NONE, "FPL", Tick, 0, PAGE_FPL, "      FPL     1/5", 0},
    {"Key/DigitIntoField", PAGE_NONE, "FPL L2", TypeDigit, 1, PAGE_FPL, "      FPL     1/5", 1},
    {"Key/LineSelectAndCancel", PAGE_NONE, "FPL", SelectAndCancelRow, 2, PAGE_FPL, "      FPL     1/5", 0},
    {"Key/NextFplPage", PAGE_NONE, "FPL", TurnFplPage, 1, PAGE_FPL, "      FPL     ", 0},
    {"Key/DataThenNav", PAGE_NONE, "DATA NAV", DataThenNav, 2, PAGE_NAV, "        NAV   1/2", 0},
    {"Enter/Fpl", PAGE_NONE, "FPL", EnterFplAgain, 0, PAGE_FPL, "      FPL     1/5", 0},
    {"Enter/Dto", PAGE_NONE, "DTO", EnterDtoAgain, 0, PAGE_DTO, "      DTO  1/3", 1},  // target field
    {"Enter/Nav", PAGE_NONE, "DATA NAV", EnterNavAgain, 0, PAGE_NAV, "        NAV   1/2", 0},
};

int failures;  // scenarios that were not on their page or allocated

// Whether the scenario's page is current, line 1 begins with its title and the entry field is
// open or closed as it should be; says why not.
bool OnItsPage(const Scenario &s, char *why, size_t size)
{
    const char *title = LineText(1);
    if (Page.CurrentPage != s.page) {
        snprintf(why, size, "%s: on page %d, not %d", s.name, (int)Page.CurrentPage, s.page);
        return false;
    }
    if (title == nullptr || strncmp(title, s.title, strlen(s.title)) != 0) {
        snprintf(why, size, "%s: line 1 is \"%s\"", s.name, title != nullptr ? title : "");
        return false;
    }
    if ((EntryField.open != 0) != (s.fieldOpen != 0)) {
        snprintf(why, size, "%s: the entry field is %s", s.name, EntryField.open ? "open" : "closed");
        return false;
    }
    return true;
}

// Installs the world and brings it to the scenario, with a few steps run so that everything
// the steps touch has been touched once. Returns false with a reason.
bool Prepare(const Scenario &s, char *why, size_t size)
{
    if (!InstallWorld()) {
        snprintf(why, size, "%s: the gauge module could not be attached", s.name);
        return false;
    }
    if (s.enterFirst != PAGE_NONE) {
        EnterPage(s.enterFirst);
        RestorePlan();  // INIT seeds a fresh plan with the origin only
    }
    if (!PressKeys(s.keys)) {
        snprintf(why, size, "%s: an unknown key name in \"%s\"", s.name, s.keys);
        return false;
    }
    for (int i = 0; i < 4; i++) s.step();
    return OnItsPage(s, why, size);
}

void RunBenchmark(benchmark::State &state, const Scenario *s)
{
    char why[160];
    if (!Prepare(*s, why, sizeof why)) {
        failures++;
        state.SkipWithError(why);
        KillWorld();
        return;
    }
    long before = HeapAllocationsSoFar();
    for (auto _ : state) s->step();
    long allocations = before >= 0 ? HeapAllocationsSoFar() - before : -1;
    bool onPage = OnItsPage(*s, why, sizeof why);
    KillWorld();
    if (!onPage || allocations > 0) {
        failures++;
        if (onPage) snprintf(why, sizeof why, "%s: %ld heap allocations in the loop", s->name, allocations);
        state.SkipWithError(why);
        return;
    }
    if (s->keysPerStep > 0) state.SetItemsProcessed(state.iterations() * s->keysPerStep);
    state.counters["heap"] = (double)allocations;  // -1 = not counted in this build
}

const Scenario *Find(const char *name)
{
    for (const Scenario &s : Scenarios)
        if (strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

}  // namespace

// The steps whose instructions scripts/instructions counts: callgrind collects only while this
// routine runs, so install, preparation and warm-up stay out of the figure.
__attribute__((noinline)) void MeasuredSteps(void (*step)(void), long count)
{
    for (long i = 0; i < count; i++) step();
    benchmark::ClobberMemory();
}

// --steps NAME N
static int RunSteps(const char *name, const char *countText)
{
    const Scenario *s = Find(name);
    long count = strtol(countText, nullptr, 10);
    if (s == nullptr || count <= 0) {
        fprintf(stderr, "kavrin_gauge_bench: --steps needs a scenario name (see --list) and a count\n");
        return 2;
    }
    char why[160];
    if (!Prepare(*s, why, sizeof why)) {
        fprintf(stderr, "kavrin_gauge_bench: %s\n", why);
        return 1;
    }
    long before = HeapAllocationsSoFar();
    MeasuredSteps(s->step, count);
    long allocations = before >= 0 ? HeapAllocationsSoFar() - before : -1;
    bool onPage = OnItsPage(*s, why, sizeof why);
    KillWorld();
    if (!onPage) {
        fprintf(stderr, "kavrin_gauge_bench: %s\n", why);
        return 1;
    }
    printf("%s steps %ld keys-per-step %d heap %ld\n", s->name, count, s->keysPerStep, allocations);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "--list") == 0) {
        for (const Scenario &s : Scenarios) printf("%s %d\n", s.name, s.keysPerStep);
        return 0;
    }
    if (argc == 4 && strcmp(argv[1], "--steps") == 0) return RunSteps(argv[2], argv[3]);

    for (const Scenario &s : Scenarios) benchmark::RegisterBenchmark(s.name, RunBenchmark, &s);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failures > 0) fprintf(stderr, "kavrin_gauge_bench: %d scenario(s) failed\n", failures);
    return failures > 0 ? 1 : 0;
}
