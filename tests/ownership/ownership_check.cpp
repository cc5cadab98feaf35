// ownership_check.cpp - the NavData ownership check (ownership_check.h).
//
// Every entry point of the fake library is wrapped: on entry a wrapper compares NavData (and
// the library's plan and list records) with the copy taken at the last check, so every
// difference is a write of the gauge since then; on return it takes a new copy, so the
// library's own writes are never blamed on the gauge. A changed byte is judged by its field:
//   Library    never written by the gauge (unnamed bytes included)
//   Gauge      written by the gauge's pages freely
//   Sampling   written only by the timer's aircraft sampling: only during a tick, and only
//              when no other unit holds the sampling role
//   Clear      library words the gauge may only clear (written 0)
//   Clamp      the cross-track error, which the NAV page may only clamp to +-99.9
//   Role       the sampling word: 1 only taken from 0, otherwise only cleared
// In the library's plan records the gauge may write FromPpos, AltConstraint and VnavValue;
// it writes nothing into the search-list, runway-list and name-list records.
#include "tests/ownership/ownership_check.h"

#include <math.h>
#include <stddef.h>
#include <string.h>

#include <set>

#include "cdu/page_manager.h"
#include "tests/support/fake_zelk.h"

namespace {

enum Rule { Library, Gauge, Sampling, Clear, Clamp, Role };

struct Field {
    const char *name;
    size_t offset, size;
    Rule rule;
};

// clang-format off
#define FIELD(name, rule) {#name, offsetof(NavData, name), sizeof(NavData::name), rule}
const Field Fields[] = {
    FIELD(SimVersion, Library),       FIELD(SamplingOn, Role),          FIELD(PowerOn, Library),
    FIELD(PowerInhibit, Sampling),    FIELD(RteName, Library),          FIELD(FoundWpts, Library),
    FIELD(CurFoundWpt, Gauge),        FIELD(FoundCount, Library),       FIELD(RwyList, Library),
    FIELD(SelRwy, Gauge),             FIELD(RwyCount, Library),         FIELD(NameList, Library),
    FIELD(SelName, Gauge),            FIELD(NameCount, Library),        FIELD(DepRwy, Gauge),
    FIELD(DepSid, Gauge),             FIELD(DepTrans, Gauge),           FIELD(ArrRwy, Gauge),
    FIELD(ArrStar, Gauge),            FIELD(ArrTrans, Gauge),           FIELD(FafDist, Gauge),
    FIELD(AcftLat, Sampling),         FIELD(AcftLon, Sampling),         FIELD(DepartureApt, Library),
    FIELD(ToWpt, Gauge),              FIELD(VnavWpt, Gauge),            FIELD(GuidanceMode, Gauge),
    FIELD(MagVar, Sampling),          FIELD(ToDist, Library),           FIELD(Esad, Library),
    FIELD(ToBearing, Library),        FIELD(CrossTrack, Clamp),         FIELD(DriftAngle, Library),
    FIELD(GroundSpeed, Library),      FIELD(TrueAirspeed, Library),     FIELD(WindSpeed, Sampling),
    FIELD(WindDir, Sampling),         FIELD(IsaDeviation, Sampling),    FIELD(HeadWind, Library),
    FIELD(Heading, Sampling),         FIELD(Altitude, Sampling),        FIELD(VnavPposValue, Library),
    FIELD(VnavPposDist, Library),     FIELD(TgtVs, Gauge),              FIELD(SimHour, Sampling),
    FIELD(SimMinute, Sampling),       FIELD(SimYear, Sampling),         FIELD(SimDay, Sampling),
    FIELD(MsgAlert, Clear),           FIELD(MsgPending, Clear),         FIELD(MsgLines, Library),
    FIELD(DtoWpt, Gauge),             FIELD(DtoTrack, Gauge),           FIELD(HoldResume, Gauge),
    FIELD(HoldFix, Gauge),            FIELD(HoldInbound, Gauge),        FIELD(HoldDir, Gauge),
    FIELD(HoldTurnLeft, Gauge),       FIELD(HoldTime, Gauge),           FIELD(HoldDist, Gauge),
    FIELD(HoldEntry, Gauge),          FIELD(HoldInProgress, Library),   FIELD(HoldStage, Clear),
    FIELD(HdgTurn, Gauge),            FIELD(CmdHdg, Gauge),             FIELD(Radios, Gauge),
    FIELD(TakeoffHour, Gauge),        FIELD(TakeoffMinute, Gauge),      FIELD(ElapsedHours, Gauge),
    FIELD(ElapsedMinutes, Gauge),     FIELD(LclEtaHour, Gauge),         FIELD(LclEtaMinute, Gauge),
    FIELD(LclOffset, Gauge),          FIELD(DestDist, Gauge),           FIELD(DestWpt, Gauge),
    FIELD(DestIsAlternate, Gauge),    FIELD(EmptyWeight, Gauge),        FIELD(PaxCount, Gauge),
    FIELD(CargoWeight, Gauge),        FIELD(ZeroFuelWeight, Gauge),     FIELD(GrossWeight, Gauge),
    FIELD(LandingWeight, Gauge),      FIELD(DepartureFuel, Gauge),      FIELD(AlternateFuel, Gauge),
    FIELD(HoldFuel, Gauge),           FIELD(ExtraFuel, Gauge),          FIELD(PlanGroundSpeed, Gauge),
    FIELD(EstGroundSpeed, Gauge),     FIELD(EngineCount, Gauge),        FIELD(EngineFlow, Gauge),
    FIELD(TotalFuelFlow, Gauge),      FIELD(EstFuelFlow, Gauge),        FIELD(FuelOnBoard, Sampling),
    FIELD(FuelUsed, Gauge),           FIELD(FuelRequired, Gauge),       FIELD(FuelOverhead, Gauge),
    FIELD(TotalReserves, Gauge),      FIELD(FuelExcess, Gauge),         FIELD(GndNmPerLb, Gauge),
    FIELD(AirNmPerLb, Gauge),         FIELD(EnduranceHours, Gauge),     FIELD(EnduranceMinutes, Gauge),
    FIELD(Range, Gauge),              FIELD(OvhdEnduranceHours, Gauge), FIELD(OvhdEnduranceMinutes, Gauge),
    FIELD(OvhdRange, Gauge),          FIELD(ApCoupled, Library),        FIELD(ApLateralValue, Library),
    FIELD(ApVerticalValue1, Library), FIELD(ApVerticalValue2, Library), FIELD(ColorIndex, Gauge),
};
#undef FIELD

// The fields of a WptRecord; the gauge may write the owned ones in the library's plan records.
struct RecordField {
    const char *name;
    size_t offset, size;
    bool planOwned;
};

#define RECORD_FIELD(name, owned) {#name, offsetof(WptRecord, name), sizeof(WptRecord::name), owned}
const RecordField RecordFields[] = {
    RECORD_FIELD(Name, false),       RECORD_FIELD(Type, false),       RECORD_FIELD(Class, false),
    RECORD_FIELD(Ident, false),      RECORD_FIELD(Lat, false),        RECORD_FIELD(Lon, false),
    RECORD_FIELD(MagVar, false),     RECORD_FIELD(ListIndex, false),  RECORD_FIELD(FromPpos, true),
    RECORD_FIELD(Course, false),     RECORD_FIELD(LegDist, false),    RECORD_FIELD(AltConstraint, true),
    {"bytes 84..87", 84, 4, false},  RECORD_FIELD(VnavValue, true),   RECORD_FIELD(EteHours, false),
    RECORD_FIELD(EteMinutes, false), RECORD_FIELD(EtaHour, false),    RECORD_FIELD(EtaMinute, false),
    RECORD_FIELD(Prev, false),       RECORD_FIELD(Next, false),
};
#undef RECORD_FIELD
// clang-format on

// A library record as last seen.
struct RecordCopy {
    const WptRecord *record;
    WptRecord bytes;
    bool plan;
};

// The state of the check; plain file state, as the wrappers are plain functions.
NavData shadow;                   // NavData as of the last check
std::vector<RecordCopy> records;  // the library's plan and list records as of the last check
std::vector<RwyRecord> runways;   // the runway list (NavData.RwyList) as of the last check
std::vector<NameRecord> names;    // the name list (NavData.NameList) as of the last check
bool inTick;                      // the step running is a tick
int32_t samplingRole;             // NavData.SamplingOn when that tick began
std::string step = "install";     // the step running, for the messages
std::vector<std::string> trail;   // the steps before it
std::set<std::string> reported;   // one failure per field and page
std::vector<std::string> failures;

// clang-format off
const char *const PageNames[PAGE_COUNT] = {
    "none", "CREDIT", "WPT INFO", "INIT", "MESSAGE", "FPL", "DATA", "NAV", "VNAV", "DTO",
    "TUNE", "PERF", "FUEL", "MANEUVER", "HDG", "HOLDING", "FPL MENU", "DEPARTURE", "ARRIVAL",
    "LOAD", "FPL SAVE", "LIST MENU", "LIST WPTS", "AIRWAYS VIA", "AIRWAYS TO", "RWY INFO",
    "POWER OFF", "NAV LEG", "DEFINE WPT",
};
// clang-format on

template <typename T>
T ValueAt(const NavData &block, size_t offset)
{
    T value;
    memcpy(&value, reinterpret_cast<const char *>(&block) + offset, sizeof value);
    return value;
}

bool Allowed(const Field &field, const NavData &now)
{
    switch (field.rule) {
    case Library: return false;
    case Gauge: return true;
    case Sampling: return inTick && (samplingRole == 0 || samplingRole == 1);
    case Clear: return ValueAt<int32_t>(now, field.offset) == 0;
    case Clamp: {
        double before = ValueAt<double>(shadow, field.offset), after = ValueAt<double>(now, field.offset);
        return fabs(before) > 99.9 && fabs(after) == 99.9 && (after > 0) == (before > 0);
    }
    case Role: {
        int32_t before = ValueAt<int32_t>(shadow, field.offset), after = ValueAt<int32_t>(now, field.offset);
        return after == 0 || (before == 0 && after == 1);
    }
    }
    return false;
}

void Report(const std::string &what)
{
    std::string key = what + " on page " + std::to_string(Page.CurrentPage);
    if (!reported.insert(key).second) return;
    std::string message = key + ", at step '" + step + "' after:";
    for (const std::string &earlier : trail) message += " [" + earlier + "]";
    failures.push_back(message);
}

void TakeCopy()
{
    const NavData &nav = fake::Data();
    memcpy(&shadow, &nav, sizeof shadow);
    records.clear();
    for (int i = 0; i < fake::PlanCount(); i++) records.push_back({fake::PlanAt(i), *fake::PlanAt(i), true});
    int listed = 0;
    for (const WptRecord *r = nav.FoundWpts; r != nullptr && listed < fake::LIST_LIMIT; r = r->Next, listed++)
        records.push_back({r, *r, false});
    runways.clear();
    for (const RwyRecord *r = nav.RwyList; r != nullptr && runways.size() < fake::LIST_LIMIT; r = r->Next)
        runways.push_back(*r);
    names.clear();
    for (const NameRecord *r = nav.NameList; r != nullptr && names.size() < fake::LIST_LIMIT; r = r->Next)
        names.push_back(*r);
}

// Whether the records of a list still hold the bytes copied (walked from the same head,
// which only the library changes).
template <typename Record>
bool ListUnchanged(const Record *head, const std::vector<Record> &copies)
{
    const Record *r = head;
    for (const Record &copy : copies) {
        if (r == nullptr || memcmp(r, &copy, sizeof copy) != 0) return false;
        r = copy.Next;
    }
    return true;
}

// Judges every byte changed since the last copy as the gauge's, then takes a new copy.
void Check()
{
    const NavData &nav = fake::Data();
    if (memcmp(&shadow, &nav, sizeof shadow) != 0) {
        const char *now = reinterpret_cast<const char *>(&nav),
                   *then = reinterpret_cast<const char *>(&shadow);
        size_t covered = 0;
        for (const Field &field : Fields) {
            if (field.offset > covered && memcmp(now + covered, then + covered, field.offset - covered) != 0)
                Report("unnamed NavData bytes " + std::to_string(covered) + ".." +
                       std::to_string(field.offset - 1) + " changed");
            if (memcmp(now + field.offset, then + field.offset, field.size) != 0 && !Allowed(field, nav))
                Report(std::string("NavData.") + field.name + " changed");
            covered = field.offset + field.size;
        }
        if (covered < sizeof nav && memcmp(now + covered, then + covered, sizeof nav - covered) != 0)
            Report("unnamed NavData bytes after ColorIndex changed");
    }
    if (!ListUnchanged<RwyRecord>(shadow.RwyList, runways)) Report("a record of the runway list changed");
    if (!ListUnchanged<NameRecord>(shadow.NameList, names)) Report("a record of the name list changed");
    for (const RecordCopy &copy : records) {
        const char *now = reinterpret_cast<const char *>(copy.record);
        const char *then = reinterpret_cast<const char *>(&copy.bytes);
        for (const RecordField &field : RecordFields) {
            if (memcmp(now + field.offset, then + field.offset, field.size) == 0 ||
                (copy.plan && field.planOwned))
                continue;
            Report(std::string(copy.plan ? "plan record " : "search-list record ") + copy.bytes.Ident + ": " +
                   field.name + " changed");
        }
    }
    TakeCopy();
}

// ---- every entry point wrapped: check the gauge's writes, call the fake, copy its result

#define INDEX_OF(ret, name, params) Index_##name,
enum { ZELK_ENTRY_POINTS(INDEX_OF) IndexCount };
#undef INDEX_OF

void *originals[IndexCount];

// Checks on entry, copies on return (also when the wrapped call returns a value).
struct LibraryCall {
    LibraryCall() { Check(); }
    ~LibraryCall() { TakeCopy(); }
};

template <int Index, typename Fn>
struct Wrapper;

template <int Index, typename Ret, typename... Args>
struct Wrapper<Index, Ret (*)(Args...)> {
    static Ret Call(Args... args)
    {
        LibraryCall call;
        return reinterpret_cast<Ret (*)(Args...)>(originals[Index])(args...);
    }
};

void WrapEntryPoints()
{
#define WRAP(ret, name, params)                                                                              \
    originals[Index_##name] = fake::EntryPoint(#name);                                                       \
    fake::OverrideEntryPoint(#name, reinterpret_cast<void *>(&Wrapper<Index_##name, name##_fn>::Call));
    ZELK_ENTRY_POINTS(WRAP)
#undef WRAP
}

}  // namespace

namespace ownership {

void Start()
{
    WrapEntryPoints();
    reported.clear();
    failures.clear();
    trail.clear();
    step = "start";
    inTick = false;
    TakeCopy();
}

void Accept()
{
    TakeCopy();
}

void BeginStep(const std::string &what, bool tick)
{
    step = what;
    inTick = tick;
    samplingRole = fake::Data().SamplingOn;
}

void EndStep()
{
    Check();
    inTick = false;
    trail.push_back(step);
    if (trail.size() > 12) trail.erase(trail.begin());
}

const std::vector<std::string> &Failures()
{
    return failures;
}

const char *PageName(int page)
{
    return page >= 0 && page < PAGE_COUNT ? PageNames[page] : "?";
}

}  // namespace ownership
