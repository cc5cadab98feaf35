// fuzz_routes.cpp - route files read by ZELK_FplHDLoad, of every format it reads.
//
// The first byte of an input chooses the format by its value modulo 4 ('0' the library's own
// .RTE, '1' .fms, '2' .pln, '3' .txt holding a route string); the rest is written as FUZZ.<ext>
// into a temporary routes directory and loaded as FUZZ over a known two-waypoint plan (the
// fixture database of the scenario tests resolves the waypoints). Either the load is refused
// with a message and the plan and route name are exactly as they were, or it succeeds and the
// new plan is sound: at most 200 records, linked in order, numbered from 1, positions on the
// globe and finite legs, identifiers without control bytes, NavData's plan pointers into it, and
// the route name FUZZ (a route of another tool may add messages about what it could not
// resolve). A loaded route must also survive being saved (with its .fms export) and loaded
// again: the same identifiers, types, classes and altitudes, the same places.
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

namespace {

const double Pi = 3.14159265358979323846;
std::string routesDir;
const char *const Extensions[] = {".RTE", ".fms", ".pln", ".txt"};

[[noreturn]] void Fail(const char *what, int index)
{
    fprintf(stderr, "fuzz_routes: %s (record %d)\n", what, index);
    abort();
}

struct Snapshot {
    std::vector<WptRecord> records;
    char rteName[sizeof(NavData::RteName)];
};

Snapshot Take()
{
    Snapshot s;
    for (int i = 0; i < ZELK_FplGetNWpts(); i++) s.records.push_back(*ZELK_FplGetWpt(i));
    memcpy(s.rteName, ZELK_GetNAVData()->RteName, sizeof s.rteName);
    return s;
}

bool Same(const Snapshot &a, const Snapshot &b)
{
    if (a.records.size() != b.records.size() || memcmp(a.rteName, b.rteName, sizeof a.rteName) != 0)
        return false;
    for (size_t i = 0; i < a.records.size(); i++)
        if (memcmp(&a.records[i], &b.records[i], sizeof(WptRecord)) != 0) return false;
    return true;
}

bool Terminated(const char *text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

// A control byte before the end of a terminated text (no route file may bring one in).
bool HasControlByte(const char *text)
{
    for (; *text != '\0'; text++)
        if ((unsigned char)*text < 0x20 || *text == 0x7F) return true;
    return false;
}

void CheckPlan()
{
    const NavData *nav = ZELK_GetNAVData();
    int count = ZELK_FplGetNWpts();
    if (count < 0 || count > 200) Fail("plan count outside 0..200", count);
    if (ZELK_FplGetWpt(count) != nullptr || ZELK_FplGetWpt(-1) != nullptr)
        Fail("a record outside the plan", count);
    bool toFound = nav->ToWpt == nullptr, vnavFound = nav->VnavWpt == nullptr;
    const WptRecord *previous = nullptr;
    for (int i = 0; i < count; i++) {
        const WptRecord *w = ZELK_FplGetWpt(i);
        if (w == nullptr) Fail("a missing record", i);
        if (w->Prev != previous) Fail("Prev does not link the previous record", i);
        if (previous != nullptr && previous->Next != w) Fail("Next does not link the following record", i);
        if (w->ListIndex != i + 1) Fail("ListIndex is not the position", i);
        if (!Terminated(w->Ident, sizeof w->Ident)) Fail("Ident unterminated", i);
        if (!Terminated(w->Name, sizeof w->Name)) Fail("Name unterminated", i);
        if (HasControlByte(w->Ident)) Fail("a control byte in an identifier", i);
        if (w->Type < 0 || w->Type > 3) Fail("Type outside 0..3", i);
        if (!(fabs(w->Lat) <= Pi / 2 + 1e-9) || !(fabs(w->Lon) <= Pi + 1e-9))
            Fail("position off the globe", i);
        if (!isfinite(w->MagVar) || !isfinite(w->Course) || !(w->LegDist >= 0 && isfinite(w->LegDist)))
            Fail("variation, course or leg not finite", i);
        toFound = toFound || nav->ToWpt == w;
        vnavFound = vnavFound || nav->VnavWpt == w;
        previous = w;
    }
    if (previous != nullptr && previous->Next != nullptr) Fail("the last record has a Next", count - 1);
    if (nav->DepartureApt != (count > 0 ? ZELK_FplGetWpt(0) : nullptr))
        Fail("DepartureApt is not the first record", 0);
    if (!toFound || !vnavFound) Fail("ToWpt or VnavWpt outside the plan", -1);
}

WptRecord Point(const char *ident, double latDeg, double lonDegEast)
{
    WptRecord w{};
    snprintf(w.Ident, sizeof w.Ident, "%s", ident);
    snprintf(w.Name, sizeof w.Name, "%s", ident);
    w.Type = 3;
    w.Class = 5;
    w.Lat = latDeg * Pi / 180;
    w.Lon = -lonDegEast * Pi / 180;
    return w;
}

// Saves the plan as FUZZB and loads it back: what the file keeps must come back.
void CheckRoundTrip()
{
    Snapshot loaded = Take();
    NavData *nav = ZELK_GetNAVData();
    memset(nav->MsgLines[0], 0, sizeof nav->MsgLines[0]);
    ZELK_FplHDSave("FUZZB");
    if (nav->MsgLines[0][0] != '\0') Fail("a loaded route could not be saved", -1);
    ZELK_FplHDLoad("FUZZB");
    if (nav->MsgLines[0][0] != '\0') {
        fprintf(stderr, "fuzz_routes: loading it again said \"%s\"\n", nav->MsgLines[0]);
        Fail("a saved route could not be loaded again", -1);
    }
    Snapshot again = Take();
    if (again.records.size() != loaded.records.size()) Fail("the saved route has another length", -1);
    for (size_t i = 0; i < loaded.records.size(); i++) {
        const WptRecord &a = loaded.records[i], &b = again.records[i];
        if (strncmp(a.Ident, b.Ident, sizeof a.Ident) != 0 || a.Type != b.Type || a.Class != b.Class ||
            a.AltConstraint != b.AltConstraint)
            Fail("a saved waypoint came back with another identifier, type, class or altitude", (int)i);
        if (fabs(a.Lat - b.Lat) > 1e-9 || fabs(a.Lon - b.Lon) > 1e-9 || fabs(a.MagVar - b.MagVar) > 0.006)
            Fail("a saved waypoint came back elsewhere", (int)i);
    }
}

void RemoveRouteFiles()
{
    for (const char *extension : Extensions) unlink((routesDir + "/FUZZ" + extension).c_str());
}

void RemoveRoutesDir()
{
    RemoveRouteFiles();
    unlink((routesDir + "/FUZZB.RTE").c_str());
    unlink((routesDir + "/EXPORT/FUZZB.fms").c_str());
    rmdir((routesDir + "/EXPORT").c_str());
    rmdir(routesDir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char dir[] = "/tmp/fuzz_routes.XXXXXX";
    if (mkdtemp(dir) == nullptr) abort();
    routesDir = dir;
    atexit(RemoveRoutesDir);
    if (!ZELK_HostConfigure(FUZZ_DB, routesDir.c_str(), 98)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    RemoveRouteFiles();
    std::string path = routesDir + "/FUZZ" + Extensions[data[0] % 4];
    FILE *file = fopen(path.c_str(), "wb");
    if (file == nullptr || fwrite(data + 1, 1, size - 1, file) != size - 1 || fclose(file) != 0) abort();

    ZELK_FplClear();
    ZELK_FplNewWpt(Point("AAA", 47.5, -122.3), 0);
    ZELK_FplNewWpt(Point("BBB", 45.6, -122.6), 1);
    NavData *nav = ZELK_GetNAVData();
    nav->ToWpt = ZELK_FplGetWpt(1);
    snprintf(nav->RteName, sizeof nav->RteName, "OLD");
    memset(nav->MsgLines[0], 0, sizeof nav->MsgLines[0]);
    Snapshot before = Take();

    ZELK_FplHDLoad("FUZZ");

    bool refused = strcmp(nav->RteName, "FUZZ") != 0;
    if (refused) {
        if (nav->MsgLines[0][0] == '\0') Fail("a route was refused without a message", -1);
        if (!Same(before, Take())) Fail("a refused route changed the plan or its name", -1);
    } else {
        CheckPlan();
        CheckRoundTrip();
    }
    return 0;
}
