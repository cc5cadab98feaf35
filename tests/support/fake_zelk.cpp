// fake_zelk.cpp - the fake navigation unit library.
#include "tests/support/fake_zelk.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>

#include <cstdlib>

// Stands in for the navigation unit library inside the test process. Tests arrange the answers
// through the functions in namespace fake, which fill fixed-size tables and one low-memory block.
// The C entry points log their call first, then read those tables, build linked lists in the block
// and publish them through the shared NavData. Reset must run before anything that touches the
// block, because it is what maps the memory. All state is global and unlocked, so calls must not
// run concurrently.
#define FAKE_DECLARE(ret, name, params) extern "C" ret name params;
// The entry point table below takes the address of these functions long before their definitions,
// so the shared list is expanded into declarations first.
ZELK_ENTRY_POINTS(FAKE_DECLARE)
#undef FAKE_DECLARE

namespace fake {
namespace {

const double Pi = 3.14159265358979323846;
const double EarthRadiusNm = 3440.065;

// Everything the library hands out lives in one block below 4 GiB.
struct Memory {
    // The pools sit beside NavData so that the list pointers stored in it, and the links between
    // records, stay inside the same low block.
    NavData nav;
    // A plan record keeps its slot for as long as it is in the plan. Reordering moves only the
    // pointers in plan, so addresses held elsewhere, such as ToWpt, stay good.
    WptRecord planPool[PLAN_LIMIT];
    bool planUsed[PLAN_LIMIT];
    WptRecord listPool[LIST_LIMIT];   // FoundWpts lists, rebuilt by each search
    WptRecord storePool[LIST_LIMIT];  // records a test stores for pointers
    // Lives inside the block, so the memset in Reset empties the store as well.
    int storeCount;
    RwyRecord runwayPool[LIST_LIMIT];
    NameRecord namePool[LIST_LIMIT];
};

// Null until the first Reset; the mapping is then reused by later resets.
Memory *memory;

struct EntryPointRecord {
    const char *name;
    // Kept apart from current so Reset can undo a removal or an override.
    void *original;
    void *current;  // null = removed
};

// Turns one list entry into its name as text, for the lookup, and its address twice: once as the
// value to restore and once as the current answer.
#define FAKE_ENTRY(ret, name, params)                                                                        \
    {#name, reinterpret_cast<void *>(&name), reinterpret_cast<void *>(&name)},
EntryPointRecord entryPoints[] = {ZELK_ENTRY_POINTS(FAKE_ENTRY)};
#undef FAKE_ENTRY

// Independent of the entry point table: EntryPoint does not consult it, so a caller has to ask
// Loaded itself.
bool loaded = true;

// The plan, as pointers into planPool in order.
WptRecord *plan[PLAN_LIMIT];
// Equals the number of planPool slots marked used. ZELK_FplNewWpt relies on this: while planCount
// is below PLAN_LIMIT, a free slot exists.
int planCount;

WptRecord database[LIST_LIMIT];
int databaseCount;

struct InfoRecord {
    char ident[12];
    int type;
    WptInfos infos;
};
// The size is repeated as the limit in SetInfos; change both together. The runway, name and airway
// tables below are tied to their setters in the same way.
InfoRecord infos[64];
int infoCount;

WptRecord nearest;

struct RunwayTable {
    char airport[12];
    RwyRecord runways[32];
    int count;
};
RunwayTable runwayTables[8];
int runwayTableCount;

// Serves procedures, transitions, airways and stored routes alike; only the form of the key tells
// them apart.
struct NameTable {
    char key[40];
    char names[32][14];
    int count;
};
NameTable nameTables[32];
int nameTableCount;

struct AirwayTable {
    char airway[14];
    WptRecord wpts[32];
    int count;
};
AirwayTable airwayTables[8];
int airwayTableCount;

double magVar;
double flightDistance;
char dateText[16];
char timeText[16];

Call calls[CALL_LIMIT];
int callCount;

// Takes null as empty text and cuts long text to size - 1 characters, so the result is terminated
// for a non-zero size.
void Copy(char *to, size_t size, const char *from)
{
    snprintf(to, size, "%s", from != nullptr ? from : "");
}

// The identifier of an entry text: up to its first blank.
void IdentOf(const char *text, char *ident, size_t size)
{
    // The test n + 1 < size keeps one byte for the terminator. With a 12-byte buffer at most 11
    // characters are taken; "SEA VOR" gives "SEA", and null or a leading blank gives an empty
    // identifier.
    size_t n = 0;
    while (text != nullptr && text[n] != '\0' && text[n] != ' ' && n + 1 < size) {
        ident[n] = text[n];
        n++;
    }
    ident[n] = '\0';
}

// Returns the entry for the caller to fill with arguments. Once CALL_LIMIT calls are logged,
// further ones land in a shared scratch entry that CallCount and LastCall do not see, so the array
// is not overrun.
Call &Log(const char *name)
{
    static Call overflow;
    Call &call = callCount < CALL_LIMIT ? calls[callCount++] : overflow;
    // Entries are reused after ClearCalls or Reset, so old arguments are wiped before the new name
    // goes in.
    call = Call{};
    // Only the pointer is kept, so name must outlive the log; the entry points pass string
    // literals.
    call.name = name;
    return call;
}

void LogText(Call &call, int index, const char *text)
{
    if (index < TEXT_ARGS) Copy(call.text[index], TEXT_ARG_LENGTH, text);
}

// Copies the record instead of keeping the pointer, so a test sees the values at the time of the
// call even if the plan changes later. For null, hasWpt stays false.
void LogWpt(Call &call, const WptRecord *wpt)
{
    if (wpt == nullptr) return;
    call.wpt = *wpt;
    call.hasWpt = true;
}

// Links the plan's records in order and keeps NavData's plan pointers valid.
void Relink(void)
{
    // Must run after each change to plan or planCount. Links are rebuilt from scratch, which also
    // repairs a record whose Prev, Next and ListIndex were overwritten by a copied one.
    for (int i = 0; i < planCount; i++) {
        plan[i]->Prev = i > 0 ? plan[i - 1] : nullptr;
        plan[i]->Next = i + 1 < planCount ? plan[i + 1] : nullptr;
        // ListIndex counts from 1, while positions in plan count from 0.
        plan[i]->ListIndex = i + 1;
    }
    memory->nav.DepartureApt = planCount > 0 ? plan[0] : nullptr;
}

// Compares addresses, not identifiers, so a copy of a plan record is not found and gives -1.
int PlanIndexOf(const WptRecord *wpt)
{
    for (int i = 0; i < planCount; i++)
        if (plan[i] == wpt) return i;
    return -1;
}

// Takes the first free slot and copies the whole record, links included; the caller must put the
// pointer in plan and call Relink. Returns null when the pool is full.
WptRecord *NewPlanRecord(const WptRecord &wpt)
{
    for (int i = 0; i < PLAN_LIMIT; i++) {
        if (memory->planUsed[i]) continue;
        memory->planUsed[i] = true;
        memory->planPool[i] = wpt;
        return &memory->planPool[i];
    }
    return nullptr;
}

void FreePlanRecord(WptRecord *wpt)
{
    // The slot number comes from pointer subtraction, so wpt must point into planPool. The
    // record's contents stay until the slot is taken again.
    memory->planUsed[wpt - memory->planPool] = false;
}

// Makes FoundWpts the given records, linked, CurFoundWpt on the first.
int BuildFound(const WptRecord *records, int count)
{
    if (count > LIST_LIMIT) count = LIST_LIMIT;
    for (int i = 0; i < count; i++) {
        // The pool is overwritten from its start, so pointers kept from an earlier search now show
        // the new results.
        WptRecord &r = memory->listPool[i];
        r = records[i];
        r.ListIndex = i + 1;
        r.Prev = i > 0 ? &memory->listPool[i - 1] : nullptr;
        // Cleared because the copied record may carry a link of its own; the next pass sets it if
        // another record follows.
        r.Next = nullptr;
        if (i > 0) memory->listPool[i - 1].Next = &r;
    }
    // An empty result sets both pointers to null, so a failed search does not leave the previous
    // list visible.
    memory->nav.FoundWpts = count > 0 ? &memory->listPool[0] : nullptr;
    memory->nav.CurFoundWpt = count > 0 ? &memory->listPool[0] : nullptr;
    memory->nav.FoundCount = count;
    return count;
}

int BuildNames(const char *key)
{
    // Cleared before the lookup, so an unknown key leaves an empty list and returns 0.
    memory->nav.NameList = nullptr;
    memory->nav.NameCount = 0;
    for (int t = 0; t < nameTableCount; t++) {
        // The first table with the key wins; a second SetNames for the same key in one test has no
        // effect on the answer.
        if (strcmp(nameTables[t].key, key) != 0) continue;
        NameTable &table = nameTables[t];
        for (int i = 0; i < table.count; i++) {
            NameRecord &r = memory->namePool[i];
            // Resetting the record also nulls Next, which ends the list at the last name.
            r = NameRecord{};
            Copy(r.Name, sizeof r.Name, table.names[i]);
            if (i > 0) memory->namePool[i - 1].Next = &r;
        }
        memory->nav.NameList = table.count > 0 ? &memory->namePool[0] : nullptr;
        memory->nav.NameCount = table.count;
        return table.count;
    }
    return 0;
}

// Haversine formula on radians, result in nautical miles. Longitude enters only as a squared sine
// and so the west-positive sign does not matter.
double Distance(double lat1, double lon1, double lat2, double lon2)
{
    double dlat = lat2 - lat1, dlon = lon2 - lon1;
    double a = sin(dlat / 2) * sin(dlat / 2) + cos(lat1) * cos(lat2) * sin(dlon / 2) * sin(dlon / 2);
    // Rounding can push a just above 1 for opposite points on the globe, where asin would return
    // NaN.
    return 2 * EarthRadiusNm * asin(sqrt(a < 1 ? a : 1));
}

}  // namespace

// ---- the test's interface ------------------------------------------------------------------

void Reset(void)
{
    // Mapped once and then only cleared, so the address of NavData stays the same from test to
    // test.
    if (memory == nullptr) {
        // MAP_32BIT asks for a low address, which an ordinary heap allocation would not promise on
        // a 64-bit system.
        void *block = mmap(nullptr, sizeof(Memory), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        if (block == MAP_FAILED) {
            fprintf(stderr, "fake library: no 32-bit addressable memory\n");
            abort();
        }
        memory = static_cast<Memory *>(block);
    }
    memset(memory, 0, sizeof(Memory));
    // Undoes whatever RemoveEntryPoint and OverrideEntryPoint did in the previous test.
    for (EntryPointRecord &entry : entryPoints) entry.current = entry.original;
    loaded = true;
    // Setting the counts to zero is enough: old table rows stay in memory but the loops stop at
    // the count. planUsed was already cleared by the memset.
    planCount = 0;
    databaseCount = 0;
    infoCount = 0;
    nearest = WptRecord{};
    runwayTableCount = 0;
    nameTableCount = 0;
    airwayTableCount = 0;
    magVar = 0;
    flightDistance = 0;
    dateText[0] = timeText[0] = '\0';
    callCount = 0;
}

// Direct access for tests; unlike ZELK_GetNAVData it adds nothing to the call log.
NavData &Data(void)
{
    return memory->nav;
}

void SetLoaded(bool isLoaded)
{
    loaded = isLoaded;
}

bool Loaded(void)
{
    return loaded;
}

// Changes only what EntryPoint answers from now on. A caller that already holds the address keeps
// calling the fake, so remove or override before the gauge binds.
void RemoveEntryPoint(const char *name)
{
    for (EntryPointRecord &entry : entryPoints)
        if (strcmp(entry.name, name) == 0) entry.current = nullptr;
}

void OverrideEntryPoint(const char *name, void *fn)
{
    for (EntryPointRecord &entry : entryPoints)
        if (strcmp(entry.name, name) == 0) entry.current = fn;
}

// Null means either a removed entry point or a name that is not in the list.
void *EntryPoint(const char *name)
{
    for (EntryPointRecord &entry : entryPoints)
        if (strcmp(entry.name, name) == 0) return entry.current;
    return nullptr;
}

WptRecord Wpt(const char *ident, int type, double latDeg, double lonDegEast)
{
    WptRecord wpt{};
    Copy(wpt.Name, sizeof wpt.Name, ident);
    Copy(wpt.Ident, sizeof wpt.Ident, ident);
    wpt.Type = type;
    // An airport (type 0) gets Class 1, the other types Class 3.
    wpt.Class = type == 0 ? 1 : 3;
    wpt.Lat = latDeg * Pi / 180;
    // The sign flips because records hold west as positive: -122.3 degrees east becomes about
    // +2.1345 radians.
    wpt.Lon = -lonDegEast * Pi / 180;
    return wpt;
}

WptRecord *Store(const WptRecord &wpt)
{
    // Returns null when the pool is full. Stored records keep their address and contents until the
    // next Reset.
    if (memory->storeCount == LIST_LIMIT) return nullptr;
    memory->storePool[memory->storeCount] = wpt;
    return &memory->storePool[memory->storeCount++];
}

void AddToDatabase(const WptRecord &wpt)
{
    // Records beyond LIST_LIMIT are dropped silently. The search functions rely on this bound,
    // since their local result arrays have the same size.
    if (databaseCount < LIST_LIMIT) database[databaseCount++] = wpt;
}

// Keyed by identifier and type together, so an airport and a VOR of the same name can have
// different information. For a repeated pair the first entry is the one found.
void SetInfos(const char *ident, int type, const WptInfos &info)
{
    if (infoCount == 64) return;
    InfoRecord &r = infos[infoCount++];
    Copy(r.ident, sizeof r.ident, ident);
    r.type = type;
    r.infos = info;
}

void SetNearest(const WptRecord &wpt)
{
    nearest = wpt;
}

void SetPlan(std::initializer_list<const char *> idents)
{
    // Collected in a local array first so that both overloads share one path; identifiers beyond
    // PLAN_LIMIT are ignored.
    WptRecord records[PLAN_LIMIT];
    int count = 0;
    for (const char *ident : idents)
        if (count < PLAN_LIMIT) records[count++] = Wpt(ident);
    SetPlan(records, count);
}

void SetPlan(const WptRecord *records, int count)
{
    // Slots are released before new ones are taken, so a full plan can be replaced by another full
    // one.
    for (int i = 0; i < planCount; i++) FreePlanRecord(plan[i]);
    planCount = 0;
    // Both may point at records just released, whose slots the new plan will reuse.
    memory->nav.ToWpt = nullptr;
    memory->nav.VnavWpt = nullptr;
    for (int i = 0; i < count && i < PLAN_LIMIT; i++) plan[planCount++] = NewPlanRecord(records[i]);
    Relink();
}

int PlanCount(void)
{
    return planCount;
}

WptRecord *PlanAt(int index)
{
    return index >= 0 && index < planCount ? plan[index] : nullptr;
}

void SetFound(const WptRecord *records, int count)
{
    BuildFound(records, count);
}

// The first table for an airport wins, and runways past the 32nd are dropped. Next is not set up
// here; ZELK_FindRwys links its pool copies on each search.
void SetRunways(const char *airport, const RwyRecord *runways, int count)
{
    if (runwayTableCount == 8) return;
    RunwayTable &table = runwayTables[runwayTableCount++];
    Copy(table.airport, sizeof table.airport, airport);
    table.count = count < 32 ? count : 32;
    for (int i = 0; i < table.count; i++) table.runways[i] = runways[i];
}

void SetNames(const char *key, std::initializer_list<const char *> names)
{
    if (nameTableCount == 32) return;
    NameTable &table = nameTables[nameTableCount++];
    Copy(table.key, sizeof table.key, key);
    table.count = 0;
    for (const char *name : names)
        if (table.count < 32) Copy(table.names[table.count++], 14, name);
}

void SetAirwayWpts(const char *airway, const WptRecord *records, int count)
{
    if (airwayTableCount == 8) return;
    AirwayTable &table = airwayTables[airwayTableCount++];
    Copy(table.airway, sizeof table.airway, airway);
    table.count = count < 32 ? count : 32;
    for (int i = 0; i < table.count; i++) table.wpts[i] = records[i];
}

void SetMagVar(double degreesWest)
{
    magVar = degreesWest;
}

void SetFlightDistance(double nm)
{
    flightDistance = nm;
}

void SetDateTime(const char *date, const char *time)
{
    Copy(dateText, sizeof dateText, date);
    Copy(timeText, sizeof timeText, time);
}

// Returns the log length for null, otherwise compares names by text. The count stops growing at
// CALL_LIMIT.
int CallCount(const char *name)
{
    if (name == nullptr) return callCount;
    int count = 0;
    for (int i = 0; i < callCount; i++) count += strcmp(calls[i].name, name) == 0;
    return count;
}

// Searches backwards, so the newest match is found first. The pointer refers to the log itself,
// whose entry is overwritten once the log is cleared and filled again.
const Call *LastCall(const char *name)
{
    for (int i = callCount - 1; i >= 0; i--)
        if (strcmp(calls[i].name, name) == 0) return &calls[i];
    return nullptr;
}

const Call &CallAt(int index)
{
    // Static storage is zeroed, so an index outside the log yields an entry with a null name
    // instead of an invalid reference.
    static Call none;
    return index >= 0 && index < callCount ? calls[index] : none;
}

// Leaves plan, tables and NavData alone, so a test can set up its scene and then count only the
// calls that follow.
void ClearCalls(void)
{
    callCount = 0;
}

}  // namespace fake

// ---- the entry points --------------------------------------------------------------------------

using namespace fake;

extern "C" {

NavData *ZELK_GetNAVData(void)
{
    Log("ZELK_GetNAVData");
    return &memory->nav;
}

void ZELK_SetPower(int32_t on)
{
    Log("ZELK_SetPower").number[0] = on;
    // The log keeps the raw argument while NavData gets only 0 or 1.
    memory->nav.PowerOn = on != 0;
}

void ZELK_SetAutoPilot(void)
{
    Log("ZELK_SetAutoPilot");
    // A toggle: any non-zero state becomes 0, and 0 becomes 1.
    memory->nav.ApCoupled = memory->nav.ApCoupled == 0;
}

void ZELK_PlaySound(int32_t sound)
{
    Log("ZELK_PlaySound").number[0] = sound;
}

void ZELK_AddMessage(const char *text)
{
    LogText(Log("ZELK_AddMessage"), 0, text);
    NavData &nav = memory->nav;
    memmove(nav.MsgLines[1], nav.MsgLines[0], sizeof nav.MsgLines - sizeof nav.MsgLines[0]);
    Copy(nav.MsgLines[0], sizeof nav.MsgLines[0], text);
    nav.MsgPending = 1;
}

// The position is logged but does not affect the answer, which is the one value set by SetMagVar.
double ZELK_FindMagVar(double lat, double lon)
{
    Call &call = Log("ZELK_FindMagVar");
    call.number[0] = lat;
    call.number[1] = lon;
    return magVar;
}

void ZELK_CalcDefWpt(double lat, double lon, double radial, double distance, double *pointLat,
                     double *pointLon)
{
    Call &call = Log("ZELK_CalcDefWpt");
    call.number[0] = lat;
    call.number[1] = lon;
    call.number[2] = radial;
    call.number[3] = distance;
    // Great circle from (lat, lon) along the true course `radial` (longitudes west positive).
    double course = radial * Pi / 180, d = distance / EarthRadiusNm;
    // Angles are in radians here, and distance divided by the earth's radius gives the arc d. dlon
    // is positive to the east, hence the subtraction from a west-positive longitude. The result is
    // not wrapped at 180 degrees.
    double lat2 = asin(sin(lat) * cos(d) + cos(lat) * sin(d) * cos(course));
    double dlon = atan2(sin(course) * sin(d) * cos(lat), cos(d) - sin(lat) * sin(lat2));
    if (pointLat != nullptr) *pointLat = lat2;
    if (pointLon != nullptr) *pointLon = lon - dlon;
}

double ZELK_CalcWptDistance(double lat1, double lon1, double lat2, double lon2)
{
    Call &call = Log("ZELK_CalcWptDistance");
    call.number[0] = lat1;
    call.number[1] = lon1;
    call.number[2] = lat2;
    call.number[3] = lon2;
    return Distance(lat1, lon1, lat2, lon2);
}

double ZELK_CalcWptBearing(double lat1, double lon1, double lat2, double lon2)
{
    Log("ZELK_CalcWptBearing");
    double dlon = lon1 - lon2;  // east positive
    double y = sin(dlon) * cos(lat2), x = cos(lat1) * sin(lat2) - sin(lat1) * cos(lat2) * cos(dlon);
    double course = atan2(y, x) * 180 / Pi;
    // atan2 gives -180 to 180. From (0, 0) to a point due west, such as longitude +0.1, y is
    // negative and x is 0, so the course is -90 and becomes 270.
    return course < 0 ? course + 360 : course;
}

double ZELK_WptToDouble(const char *text)
{
    LogText(Log("ZELK_WptToDouble"), 0, text);
    if (text == nullptr || text[0] == '\0') return 0;
    // "N 47 26.9" or "W122 18.6": hemisphere, degrees, minutes.
    char hemisphere = text[0];
    // Zero defaults matter because sscanf leaves a field untouched when it cannot read it: "N 47"
    // counts as 47 degrees 0 minutes.
    double degrees = 0, minutes = 0;
    sscanf(text + 1, "%lf %lf", &degrees, &minutes);
    // "W122 18.6" gives 122 + 18.6 / 60 = 122.31 degrees, about 2.1347 radians, positive because
    // west is positive.
    double value = (degrees + minutes / 60) * Pi / 180;
    return hemisphere == 'S' || hemisphere == 'E' ? -value : value;
}

void ZELK_GetStringPos(double lat, double lon, char *latText, char *lonText)
{
    Call &call = Log("ZELK_GetStringPos");
    call.number[0] = lat;
    call.number[1] = lon;
    // Rounded to tenths of a minute before the split, so 59.95 minutes carry into the degrees.
    unsigned latTenths = (unsigned)lround(fmin(fabs(lat) * 180 / Pi, 999) * 600);
    unsigned lonTenths = (unsigned)lround(fmin(fabs(lon) * 180 / Pi, 999) * 600);
    char text[32];
    if (latText != nullptr) {
        snprintf(text, sizeof text, "%c %02u %02u.%u", lat < 0 ? 'S' : 'N', latTenths / 600,
                 latTenths % 600 / 10, latTenths % 10);
        // The caller's buffer must hold 10 bytes: nine characters, as in "N 47 26.9", and the
        // terminator.
        snprintf(latText, 10, "%.9s", text);
    }
    if (lonText != nullptr) {
        snprintf(text, sizeof text, "%c%03u %02u.%u", lon < 0 ? 'E' : 'W', lonTenths / 600,
                 lonTenths % 600 / 10, lonTenths % 10);
        snprintf(lonText, 10, "%.9s", text);
    }
}

void ZELK_GetFSDateTime(char *date, char *time)
{
    Log("ZELK_GetFSDateTime");
    const NavData &nav = memory->nav;
    // date needs room for 10 bytes and time for 6. Date and time fall back separately, so a test
    // may set just one of them and pass null for the other.
    if (date != nullptr) snprintf(date, 10, "%.9s", dateText[0] != '\0' ? dateText : "01JAN1998");
    if (time != nullptr) {
        if (timeText[0] != '\0')
            snprintf(time, 6, "%.5s", timeText);
        else
            snprintf(time, 6, "%02u:%02u", (unsigned)nav.SimHour % 24u, (unsigned)nav.SimMinute % 60u);
    }
}

// Kind and position are only logged; the record from SetNearest comes back whatever was asked, and
// an empty one if none was set.
WptRecord ZELK_GetNearestWpt(int32_t kind, double lat, double lon)
{
    Call &call = Log("ZELK_GetNearestWpt");
    call.number[0] = kind;
    call.number[1] = lat;
    call.number[2] = lon;
    return nearest;
}

int32_t ZELK_FindAllWpts(const char *text)
{
    LogText(Log("ZELK_FindAllWpts"), 0, text);
    char ident[12];
    // Only the part before the first blank is searched, so an entry line with more text after the
    // identifier still matches.
    IdentOf(text, ident, sizeof ident);
    WptRecord found[LIST_LIMIT];
    int count = 0;
    for (int i = 0; i < databaseCount; i++)
        if (strcmp(database[i].Ident, ident) == 0) found[count++] = database[i];
    return BuildFound(found, count);
}

int32_t ZELK_FindRegionWpts(int32_t wptClass)
{
    Log("ZELK_FindRegionWpts").number[0] = wptClass;
    WptRecord found[LIST_LIMIT];
    int count = 0;
    const NavData &nav = memory->nav;
    for (int i = 0; i < databaseCount; i++) {
        // Compared with Type, not with the record's Class, despite the parameter's name.
        if (database[i].Type != wptClass) continue;
        found[count] = database[i];
        // Distance in nautical miles from the aircraft position in NavData. Results keep database
        // order; they are not sorted or limited by distance.
        found[count].LegDist = Distance(nav.AcftLat, nav.AcftLon, database[i].Lat, database[i].Lon);
        count++;
    }
    return BuildFound(found, count);
}

// Counts the same matches as ZELK_FindRegionWpts but leaves FoundWpts and its cursor untouched.
int32_t ZELK_TestRegionWpts(int32_t wptClass)
{
    Log("ZELK_TestRegionWpts").number[0] = wptClass;
    int count = 0;
    for (int i = 0; i < databaseCount; i++) count += database[i].Type == wptClass;
    return count;
}

WptInfos ZELK_GetWptInfos(WptRecord wpt)
{
    LogWpt(Log("ZELK_GetWptInfos"), &wpt);
    for (int i = 0; i < infoCount; i++)
        if (strcmp(infos[i].ident, wpt.Ident) == 0 && infos[i].type == wpt.Type) return infos[i].infos;
    return WptInfos{};
}

int32_t ZELK_FindRwys(WptRecord *airport)
{
    Call &call = Log("ZELK_FindRwys");
    LogWpt(call, airport);
    // Cleared before the null check, so a null or unknown airport ends with an empty list instead
    // of the last airport's runways.
    memory->nav.RwyList = nullptr;
    memory->nav.RwyCount = 0;
    if (airport == nullptr) return 0;
    for (int t = 0; t < runwayTableCount; t++) {
        if (strcmp(runwayTables[t].airport, airport->Ident) != 0) continue;
        RunwayTable &table = runwayTables[t];
        for (int i = 0; i < table.count; i++) {
            memory->runwayPool[i] = table.runways[i];
            // Links go to the pool copies and overwrite whatever Next the test's record held.
            memory->runwayPool[i].Next = i + 1 < table.count ? &memory->runwayPool[i + 1] : nullptr;
        }
        memory->nav.RwyList = table.count > 0 ? &memory->runwayPool[0] : nullptr;
        memory->nav.RwyCount = table.count;
        return table.count;
    }
    return 0;
}

int32_t ZELK_FindNames(WptRecord *airport, const char *kind)
{
    Call &call = Log("ZELK_FindNames");
    LogWpt(call, airport);
    LogText(call, 0, kind);
    char key[40];
    // Null parts become empty text but the slash stays, so a null airport with kind "SID" looks up
    // "/SID".
    snprintf(key, sizeof key, "%s/%s", airport != nullptr ? airport->Ident : "", kind != nullptr ? kind : "");
    return BuildNames(key);
}

int32_t ZELK_FindTrans(WptRecord *airport, const char *kind, const char *name)
{
    Call &call = Log("ZELK_FindTrans");
    LogWpt(call, airport);
    LogText(call, 0, kind);
    LogText(call, 1, name);
    char key[40];
    snprintf(key, sizeof key, "%s/%s/%s", airport != nullptr ? airport->Ident : "",
             kind != nullptr ? kind : "", name != nullptr ? name : "");
    return BuildNames(key);
}

int32_t ZELK_FindAirways(WptRecord *wpt)
{
    Call &call = Log("ZELK_FindAirways");
    LogWpt(call, wpt);
    char key[40];
    snprintf(key, sizeof key, "AIRWAYS/%s", wpt != nullptr ? wpt->Ident : "");
    return BuildNames(key);
}

int32_t ZELK_LoadAirwayWpts(void)
{
    Log("ZELK_LoadAirwayWpts");
    // With no name selected the loop is skipped and the found list is emptied, just as for an
    // airway that has no table.
    const NameRecord *selected = memory->nav.SelName;
    for (int t = 0; selected != nullptr && t < airwayTableCount; t++)
        if (strcmp(airwayTables[t].airway, selected->Name) == 0)
            return BuildFound(airwayTables[t].wpts, airwayTables[t].count);
    return BuildFound(nullptr, 0);
}

int32_t ZELK_FplGetNWpts(void)
{
    Log("ZELK_FplGetNWpts");
    return planCount;
}

// Position counts from 0 and gives null outside the plan. The pointer is to the live record, so
// writes through it change the plan.
WptRecord *ZELK_FplGetWpt(int32_t position)
{
    Log("ZELK_FplGetWpt").number[0] = position;
    return PlanAt(position);
}

void ZELK_FplNewWpt(WptRecord wpt, int32_t position)
{
    Call &call = Log("ZELK_FplNewWpt");
    LogWpt(call, &wpt);
    call.number[0] = position;
    if (planCount == PLAN_LIMIT || position < 0) return;
    // A position past the end appends: with 3 waypoints, 9 becomes 3. A negative position or a
    // full plan is ignored, though the call is still logged.
    if (position > planCount) position = planCount;
    WptRecord *record = NewPlanRecord(wpt);
    record->Prev = nullptr;
    record->Next = nullptr;
    // Opens a gap by moving pointers only. The bound check above guarantees room for the one extra
    // element.
    memmove(&plan[position + 1], &plan[position], sizeof(plan[0]) * (size_t)(planCount - position));
    plan[position] = record;
    planCount++;
    Relink();
}

void ZELK_FplDelWpt(int32_t position)
{
    Log("ZELK_FplDelWpt").number[0] = position;
    if (position < 0 || position >= planCount) return;
    WptRecord *record = plan[position];
    NavData &nav = memory->nav;
    // Read before the memmove closes the gap. ToWpt and VnavWpt move on to this waypoint if they
    // named the deleted one, or become null when it was the last.
    WptRecord *following = position + 1 < planCount ? plan[position + 1] : nullptr;
    if (nav.ToWpt == record) nav.ToWpt = following;
    if (nav.VnavWpt == record) nav.VnavWpt = following;
    memmove(&plan[position], &plan[position + 1], sizeof(plan[0]) * (size_t)(planCount - position - 1));
    planCount--;
    FreePlanRecord(record);
    Relink();
}

void ZELK_FplClear(void)
{
    Log("ZELK_FplClear");
    for (int i = 0; i < planCount; i++) FreePlanRecord(plan[i]);
    planCount = 0;
    // Must not outlive the records just released.
    memory->nav.ToWpt = nullptr;
    memory->nav.VnavWpt = nullptr;
    Relink();
}

void ZELK_FplReverse(void)
{
    Log("ZELK_FplReverse");
    // Swaps pointers from both ends inwards, leaving a middle one in place. Records do not move,
    // so ToWpt still names the same waypoint at its new position.
    for (int i = 0, j = planCount - 1; i < j; i++, j--) {
        WptRecord *t = plan[i];
        plan[i] = plan[j];
        plan[j] = t;
    }
    Relink();
}

void ZELK_FplSetWpt(WptRecord wpt, int32_t position)
{
    Call &call = Log("ZELK_FplSetWpt");
    LogWpt(call, &wpt);
    call.number[0] = position;
    if (position < 0 || position >= planCount) return;
    *plan[position] = wpt;
    // The assignment also replaced Prev, Next and ListIndex with those of the argument, so the
    // links must be rebuilt.
    Relink();
}

// Only logs the call, as do the STAR and approach versions below; the plan is left unchanged.
void ZELK_FplAddSid(WptRecord *departure)
{
    LogWpt(Log("ZELK_FplAddSid"), departure);
}

void ZELK_FplAddStar(WptRecord *last)
{
    LogWpt(Log("ZELK_FplAddStar"), last);
}

void ZELK_FplAddApp(WptRecord *last)
{
    LogWpt(Log("ZELK_FplAddApp"), last);
}

void ZELK_DirectTo(void)
{
    Log("ZELK_DirectTo");
    NavData &nav = memory->nav;
    for (int i = 0; i < planCount; i++) {
        // Matches by identifier, so with duplicates the first in the plan is taken. If nothing
        // matches, ToWpt and the records stay as they were.
        if (strcmp(plan[i]->Ident, nav.DtoWpt.Ident) != 0) continue;
        nav.ToWpt = plan[i];
        plan[i]->FromPpos = 1;
        plan[i]->Course = nav.DtoTrack;
        return;
    }
}

double ZELK_GetFlightDistance(void)
{
    Log("ZELK_GetFlightDistance");
    return flightDistance;
}

void ZELK_CalcTime(WptRecord *from, WptRecord *to, double distance, double groundSpeed)
{
    Call &call = Log("ZELK_CalcTime");
    LogWpt(call, to);
    // The two pointers are logged as plan positions, with -1 for null or for a record outside the
    // plan; the target record itself is logged too.
    call.number[0] = from != nullptr ? PlanIndexOf(from) : -1;
    call.number[1] = to != nullptr ? PlanIndexOf(to) : -1;
    call.number[2] = distance;
    call.number[3] = groundSpeed;
    if (to == nullptr) return;
    // Guards the division below and gives zero times when there is no forward speed.
    if (groundSpeed <= 0) {
        to->EteHours = to->EteMinutes = to->EtaHour = to->EtaMinute = 0;
        return;
    }
    // Fractions of a minute are cut off. 45 nm at 90 kt gives 30 minutes; starting at 23:50
    // (1430), the sum 1460 wraps to 20, an arrival at 00:20.
    int ete = (int)(distance / groundSpeed * 60);
    const NavData &nav = memory->nav;
    // Legs chain: the start is the previous waypoint's arrival, so callers must go through the
    // plan in order. Null for from starts at the simulator clock.
    int start = from != nullptr ? from->EtaHour * 60 + from->EtaMinute : nav.SimHour * 60 + nav.SimMinute;
    int eta = (start + ete) % (24 * 60);
    to->EteHours = ete / 60;
    to->EteMinutes = ete % 60;
    to->EtaHour = eta / 60;
    to->EtaMinute = eta % 60;
}

void ZELK_FplHDSave(const char *name)
{
    LogText(Log("ZELK_FplHDSave"), 0, name);
    Copy(memory->nav.RteName, sizeof memory->nav.RteName, name);
}

// Sets the route name only; a test that expects waypoints after a load has to call SetPlan.
void ZELK_FplHDLoad(const char *name)
{
    LogText(Log("ZELK_FplHDLoad"), 0, name);
    Copy(memory->nav.RteName, sizeof memory->nav.RteName, name);
}

int32_t ZELK_FplHDFindRte(void)
{
    Log("ZELK_FplHDFindRte");
    return BuildNames("ROUTES");
}

}  // extern "C"
