// ownership_test.cpp - the gauge writes no NavData byte outside the fields it owns.
//
// The real gauge runs over the fake library with every entry point wrapped: on entry a wrapper
// compares NavData (and the library's plan and list records) with the copy taken at the last
// check, so every difference is a write of the gauge since then; on return it takes a new
// copy, so the library's own writes are never blamed on the gauge. Each driver step (a key, a
// tick, a page entry) ends with the same check. A changed byte is then judged by its field:
//   Library    never written by the gauge (unnamed bytes included)
//   Gauge      written by the gauge's pages freely
//   Sampling   written only by the timer's aircraft sampling: only during a tick, and only
//              when no other unit holds the sampling role
//   Clear      library words the gauge may only clear (written 0)
//   Clamp      the cross-track error, which the NAV page may only clamp to +-99.9
//   Role       the sampling word: 1 only taken from 0, otherwise only cleared
// In the library's plan records the gauge may write FromPpos, AltConstraint and VnavValue;
// it writes nothing into the search-list records.
#include <math.h>
#include <stddef.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "panelsim/host/panel_host.h"
#include "tests/fuzz/cdu_world.h"
#include "tests/support/gauge_fixture.h"

namespace {

enum Rule { Library, Gauge, Sampling, Clear, Clamp, Role };

struct Field {
    const char *name;
    size_t offset, size;
    Rule rule;
};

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

// A library record as last seen.
struct RecordCopy {
    const WptRecord *record;
    WptRecord bytes;
    bool plan;
};

// The state of the check; plain file state, as the wrappers are plain functions.
NavData shadow;                    // NavData as of the last check
std::vector<RecordCopy> records;   // the library's plan and list records as of the last check
bool inTick;                       // the step running is a tick
int32_t samplingRole;              // NavData.SamplingOn when that tick began
std::string step = "install";      // the step running, for the messages
std::vector<std::string> trail;    // the steps before it
std::set<std::string> reported;    // one failure per field and page
std::vector<std::string> failures;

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
}

// Judges every byte changed since the last copy as the gauge's, then takes a new copy.
void Check()
{
    const NavData &nav = fake::Data();
    if (memcmp(&shadow, &nav, sizeof shadow) != 0) {
        const char *now = reinterpret_cast<const char *>(&nav), *then = reinterpret_cast<const char *>(&shadow);
        size_t covered = 0;
        for (const Field &field : Fields) {
            if (field.offset > covered && memcmp(now + covered, then + covered, field.offset - covered) != 0)
                Report("unnamed NavData bytes " + std::to_string(covered) + ".." + std::to_string(field.offset - 1) +
                       " changed");
            if (memcmp(now + field.offset, then + field.offset, field.size) != 0 && !Allowed(field, nav))
                Report(std::string("NavData.") + field.name + " changed");
            covered = field.offset + field.size;
        }
        if (covered < sizeof nav && memcmp(now + covered, then + covered, sizeof nav - covered) != 0)
            Report("unnamed NavData bytes after ColorIndex changed");
    }
    for (const RecordCopy &copy : records) {
        const char *now = reinterpret_cast<const char *>(copy.record);
        const char *then = reinterpret_cast<const char *>(&copy.bytes);
        for (const RecordField &field : RecordFields) {
            if (memcmp(now + field.offset, then + field.offset, field.size) == 0 || (copy.plan && field.planOwned))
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
#define WRAP(ret, name, params)                                                             \
    originals[Index_##name] = fake::EntryPoint(#name);                                      \
    fake::OverrideEntryPoint(#name, reinterpret_cast<void *>(&Wrapper<Index_##name, name##_fn>::Call));
    ZELK_ENTRY_POINTS(WRAP)
#undef WRAP
}

// ---- the fixture

const char *const PageNames[PAGE_COUNT] = {
    "none", "CREDIT", "WPT INFO", "INIT", "MESSAGE", "FPL", "DATA", "NAV", "VNAV", "DTO",
    "TUNE", "PERF", "FUEL", "MANEUVER", "HDG", "HOLDING", "FPL MENU", "DEPARTURE", "ARRIVAL",
    "LOAD", "FPL SAVE", "LIST MENU", "LIST WPTS", "AIRWAYS VIA", "AIRWAYS TO", "RWY INFO",
    "POWER OFF", "NAV LEG", "DEFINE WPT",
};

class NavDataOwnership : public GaugeTest {
protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        cduworld::Build();
        WrapEntryPoints();
        // The simulator's state, so that sampling writes show.
        panelhost::SetVar(6, 14);
        panelhost::SetVar(7, 25);
        panelhost::SetVar(8, 180);
        panelhost::SetVar(9, 1998);
        panelhost::SetVar(81, 123.0);
        panelhost::SetVar(71, 47.45 / 8.998425275576774e-06);
        panelhost::SetVar(73, 1500);
        panelhost::SetVar(82, 340);
        panelhost::SetVar(343, 20);
        panelhost::SetVar(344, 270);
        panelhost::SetVar(341, 5);
        panelhost::SetVar(303, 1000);
        reported.clear();
        failures.clear();
        trail.clear();
        inTick = false;
    }

    void TearDown() override
    {
        for (const std::string &failure : failures) ADD_FAILURE() << failure;
        GaugeTest::TearDown();
    }

    // Installs with the library's words set first, so that only the gauge's writes show.
    void InstallChecked(bool powered)
    {
        nav().PowerOn = powered;
        nav().SimVersion = 0;  // what Install() sets
        TakeCopy();
        Run("install", [&] { Install(powered); }, false);
    }

    template <typename Fn>
    void Run(const std::string &what, Fn action, bool tick)
    {
        step = what;
        inTick = tick;
        samplingRole = fake::Data().SamplingOn;
        action();
        Check();
        inTick = false;
        trail.push_back(what);
        if (trail.size() > 12) trail.erase(trail.begin());
    }

    void Key(int code)
    {
        Run(std::string(KeyTable[code].name) + " on " + PageNames[Page.CurrentPage], [&] { Press(code); }, false);
    }
    void Keys(std::initializer_list<int> codes)
    {
        for (int code : codes) Key(code);
    }
    void Text(const char *text)
    {
        Run(std::string("typing ") + text + " on " + PageNames[Page.CurrentPage], [&] { Type(text); }, false);
    }
    void Second()
    {
        Run(std::string("tick on ") + PageNames[Page.CurrentPage], [&] { Tick(); }, true);
    }
    void Enter(int page)
    {
        Run(std::string("EnterPage ") + PageNames[page], [&] { EnterPage(page); }, false);
    }

    // Every page entered; on each every line-select key with the kinds of entry the pages
    // take, then the paging keys.
    void EveryPage()
    {
        static const char *const entries[] = {"1", "2", "KSEA", "SEA", "250", "-5", "12345", "N4730"};
        for (int page = PAGE_CREDIT; page < PAGE_COUNT; page++) {
            for (int lsk = KEY_L1; lsk <= KEY_R5; lsk++) {
                for (const char *entry : entries) {
                    if (Page.CurrentPage != page) Enter(page);
                    if (Page.CurrentPage == PAGE_NONE) Key(KEY_ONOFF);
                    Key(lsk);
                    Text(entry);
                    Key(KEY_ENTER);
                    Key(lsk);
                    Second();
                }
            }
            Enter(page);
            Keys({KEY_NEXT, KEY_NEXT, KEY_PREV, KEY_BACK, KEY_MSG});
            Second();
        }
    }

    // A long run of keys chosen by a fixed generator: mostly entries and line-select keys,
    // with page keys, ENTER, BACK, ticks and (unless left out) the power key among them.
    void Wander(int steps, unsigned *seed, bool powerKey = true)
    {
        for (int i = 0; i < steps; i++) {
            *seed = *seed * 1103515245u + 12345u;
            unsigned pick = (*seed >> 8) % 100, choice = *seed >> 16;
            if (pick < 30) Key(KEY_0 + (int)(choice % 10));
            else if (pick < 45) Key(KEY_A + (int)(choice % 26));
            else if (pick < 65) Key(KEY_L1 + (int)(choice % 10));
            else if (pick < 77) Key(KEY_DATA + (int)(choice % 12));
            else if (pick < 85) Key(KEY_ENTER);
            else if (pick < 88) Key(KEY_BACK);
            else if (pick < 89) Key(KEY_PLUSMINUS);
            else if (pick < 90 && powerKey) Key(KEY_ONOFF);
            else Second();
        }
    }
};

TEST_F(NavDataOwnership, EveryPageWritesOnlyItsFields)
{
    InstallChecked(false);
    Key(KEY_ONOFF);
    for (int i = 0; i < 4; i++) Second();
    EveryPage();
    unsigned seed = 1;
    Wander(20000, &seed);
}

TEST_F(NavDataOwnership, InstalledWhilePoweredAndAfterPowerCycles)
{
    unsigned seed = 7;
    InstallChecked(true);
    Wander(5000, &seed);
    Run("kill", [&] { Kill(); }, false);
    InstallChecked(true);
    Wander(5000, &seed);
}

// Another unit holds the sampling role: nothing is sampled and the word stays until power-off.
TEST_F(NavDataOwnership, AnotherUnitSamplingIsLeftAlone)
{
    nav().SamplingOn = 2;
    InstallChecked(true);
    unsigned seed = 100;
    for (int i = 0; i < 5000; i++) {
        if (Page.CurrentPage == PAGE_POWER_OFF) Key(KEY_NAV);  // stays powered
        Wander(1, &seed, false);
        ASSERT_NE(nav().PowerOn, 0) << "after " << step;
        ASSERT_EQ(nav().SamplingOn, 2) << "after " << step;
    }
}

}  // namespace
