// navdata.h - the records the gauge shares with the navigation unit library.
//
// `NavData` is one block owned by the library; the gauge reads and writes the named fields
// in place. `WptRecord` is the waypoint record of the flight plan and of every list,
// `WptInfos`, `RwyRecord` and `NameRecord` the information and list records. The layout is a
// fixed byte interface: every field sits at its byte offset (checked below), pointers are
// 32-bit addresses into the library's storage (`Ptr32`), texts are NUL-terminated bytes of
// the Windows-1252 code page. Bytes named Reserved belong to the library and are never
// written by the gauge.
#ifndef SHELL_NAVDATA_H
#define SHELL_NAVDATA_H

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

// ---- the values of the fields that hold codes ----

// WptRecord.Type; also the class code of ZELK_FindRegionWpts.
enum WptType {
    WPT_AIRPORT = 0,
    WPT_NDB = 1,
    WPT_VOR = 2,
    WPT_INTERSECTION = 3,
};

// WptRecord.Class. Below 3 an airport with runway information, graded by size by the library;
// 5 a waypoint the pilot defined (DEFINE WPT), which no database holds.
enum WptClass {
    CLASS_LARGE_AIRPORT = 0,
    CLASS_MEDIUM_AIRPORT = 1,
    CLASS_SMALL_AIRPORT = 2,
    CLASS_OTHER_AIRPORT = 3,  // no runway information (heliports, seaplane bases, ...)
    CLASS_NAVAID = 4,         // navaids and intersections
    CLASS_PILOT_DEFINED = 5,
};

inline bool HasRunwayInfo(int32_t wptClass)
{
    return wptClass < CLASS_OTHER_AIRPORT;
}

// NavData.GuidanceMode: what the library guides along. 0 (or another value) = no guidance yet.
enum GuidanceKind {
    GUIDANCE_FLIGHT_PLAN = 1,
    GUIDANCE_HOLDING = 2,
    GUIDANCE_HEADING = 4,
};

// NavData.SamplingOn: who samples the simulator each second. Any other value means another
// unit does (only the library writes one); this unit then neither samples nor changes it.
enum SamplingRole {
    SAMPLING_FREE = 0,
    SAMPLING_THIS_UNIT = 1,
    SAMPLING_OTHER_UNIT = 2,  // what the library writes while another unit samples
};

// NavData.HoldEntry: the entry into the holding the library chose.
enum HoldEntryKind {
    HOLD_ENTRY_DIRECT = 0,
    HOLD_ENTRY_TEARDROP = 1,
    HOLD_ENTRY_PARALLEL = 2,
};

// NavData.HdgTurn: which way heading mode turns to CmdHdg.
enum HeadingTurn {
    HDG_TURN_AUTO = 0,  // the shorter way
    HDG_TURN_LEFT = 1,
    HDG_TURN_RIGHT = 2,
};

// clang-format off
#pragma pack(push, 1)

// A pointer field of a shared record: a 32-bit address, 0 = none. On Win32 it is a plain
// pointer; on 64-bit Linux the library keeps every record it hands out below 4 GiB, and an
// address that does not fit is refused (stored as 0, and an assertion in debug builds).
template <class T>
struct Ptr32 {
    uint32_t address;

    T *get() const { return reinterpret_cast<T *>(static_cast<uintptr_t>(address)); }
    operator T *() const { return get(); }
    T *operator->() const { return get(); }
    Ptr32 &operator=(T *pointer)
    {
        uintptr_t value = reinterpret_cast<uintptr_t>(pointer);
        assert(value <= 0xFFFFFFFFu && "record outside 32-bit addressable memory");
        address = value <= 0xFFFFFFFFu ? static_cast<uint32_t>(value) : 0;
        return *this;
    }
};

// Waypoint record: 120 bytes, passed by value or as a pointer into the library's storage;
// the records of a list or of the flight plan are linked through Prev and Next.
struct WptRecord {
    char           Name[12];              // key text at the start of the record
    int32_t        Type;                  // WptType
    int32_t        Class;                 // WptClass
    char           Ident[12];             // identifier; pages show up to 5 characters
    double         Lat;                   // radians, + = North
    double         Lon;                   // radians, + = West
    double         MagVar;                // variation, degrees, + = West
    int32_t        ListIndex;             // 1-based position in its list
    int32_t        FromPpos;              // nonzero = the leg starts at the present position
    double         Course;                // course of the leg to this waypoint, degrees
    double         LegDist;               // length of that leg, NM
    int32_t        AltConstraint;         // vertical-path altitude, feet, 0 = none
    uint8_t        Reserved84[4];
    double         VnavValue;             // figure entered on a PATH VNAV row, 0 = none
    int32_t        EteHours;              // time en route (ZELK_CalcTime)
    int32_t        EteMinutes;
    int32_t        EtaHour;               // arrival time, UTC
    int32_t        EtaMinute;
    Ptr32<WptRecord> Prev;                // 0 = first
    Ptr32<WptRecord> Next;                // 0 = last
};

// Facility information, returned by value by ZELK_GetWptInfos.
struct WptInfos {
    char Description[26];
    char LatPrefix[4];
    char State[5];
    char LonPrefix[4];
    char Elevation[7];
    char Frequency[7];
};

// Runway list record (ZELK_FindRwys).
struct RwyRecord {
    char           Designator[24];
    int32_t        RwyHeading;
    int32_t        Length;
    char           Surface[2];
    char           IlsFreq[7];
    char           IlsIdent[11];
    Ptr32<RwyRecord> Next;                // 0 = last
};

// Name list record: procedures, transitions, airways, stored routes.
struct NameRecord {
    uint8_t        Reserved0[6];
    char           Name[14];
    Ptr32<NameRecord> Next;               // 0 = last
};

// The shared block. Units: radians (lat + North, lon + West), degrees, NM, knots, feet,
// pounds; variation + West.
struct NavData {
    int32_t        SimVersion;            // simulator version; 2000: area-relative clicks, doubled wind
    uint8_t        Reserved4[8];
    int32_t        SamplingOn;            // SamplingRole: 1 = this unit samples; 0 = nobody; other = someone else
    int32_t        PowerOn;               // nonzero = this unit is powered
    int32_t        PowerInhibit;          // panel power failure (variable 279): nonzero forces the unit off
    uint8_t        Reserved24[4];
    char           RteName[16];           // name of the current route (FPL SAVE)
    uint8_t        Reserved44[1036796];
    Ptr32<WptRecord> FoundWpts;             // last search, region or airway-waypoint list; 0 = none
    Ptr32<WptRecord> CurFoundWpt;           // the list record currently chosen
    int32_t        FoundCount;            // number of records in the FoundWpts list
    Ptr32<RwyRecord> RwyList;               // first runway of the last ZELK_FindRwys
    Ptr32<RwyRecord> SelRwy;                // runway chosen on DEPARTURE or ARRIVAL
    int32_t        RwyCount;              // number of runways in RwyList
    Ptr32<NameRecord> NameList;              // last procedure, transition, airway or route list
    Ptr32<NameRecord> SelName;               // name record chosen (procedure, transition, airway)
    int32_t        NameCount;             // number of records in NameList
    char           DepRwy[4];             // departure runway designator
    char           DepSid[11];            // chosen departure procedure name
    char           DepTrans[6];           // chosen departure transition
    char           ArrRwy[4];             // arrival runway designator
    char           ArrStar[11];           // chosen arrival procedure name
    char           ArrTrans[6];           // chosen arrival transition
    uint8_t        Reserved1036918[2];
    double         FafDist;               // final approach fix distance, NM
    double         AcftLat;               // aircraft latitude, radians
    double         AcftLon;               // aircraft longitude, radians, positive West
    uint8_t        Reserved1036944[16];
    Ptr32<WptRecord> DepartureApt;          // first plan waypoint (departure); 0 = no plan
    Ptr32<WptRecord> ToWpt;                 // active (TO) waypoint; Prev = FROM, Next = NX; 0 = none
    Ptr32<WptRecord> VnavWpt;               // first waypoint of the vertical path
    int32_t        GuidanceMode;          // GuidanceKind: 1 flight plan, 2 holding, 4 heading
    double         MagVar;                // variation at the aircraft, degrees, + = West
    double         ToDist;                // distance to go on the active leg, NM
    double         Esad;                  // still-air distance to the destination, NM
    uint8_t        Reserved1037000[8];
    double         ToBearing;             // bearing to the active waypoint, degrees
    double         CrossTrack;            // cross-track error, NM, negative = left
    double         DriftAngle;            // drift angle, degrees, negative = left
    uint8_t        Reserved1037032[8];
    double         GroundSpeed;           // ground speed, knots
    double         TrueAirspeed;          // true airspeed, knots
    double         WindSpeed;             // wind speed, knots
    double         WindDir;               // wind direction, degrees true
    double         IsaDeviation;          // deviation from ISA, degrees C
    double         HeadWind;              // along-track wind, knots, + = headwind
    double         Heading;               // aircraft heading, degrees magnetic
    double         Altitude;              // aircraft altitude, feet
    double         VnavPposValue;         // PATH VNAV present-position figure
    double         VnavPposDist;          // PATH VNAV present-position distance
    int32_t        TgtVs;                 // target vertical speed, 0 = none
    int32_t        SimHour;               // simulator clock hour (UTC)
    int32_t        SimMinute;             // simulator clock minute
    int32_t        SimYear;               // simulator variable 9
    int32_t        SimDay;                // simulator variable 8
    int32_t        MsgAlert;              // message alert word
    uint8_t        Reserved1037144[4];
    int32_t        MsgPending;            // nonzero = unread messages (MSG annunciator)
    char           MsgLines[8][25];       // eight message texts
    WptRecord      DtoWpt;                // copy of the direct-to target
    double         DtoTrack;              // desired track of the direct-to leg, degrees
    int32_t        HoldResume;            // 1 = resume the plan at the fix
    uint8_t        Reserved1037484[4];
    WptRecord      HoldFix;               // holding fix; empty Ident = none
    double         HoldInbound;           // holding inbound course, degrees
    double         HoldDir;               // reciprocal of HoldInbound, degrees
    int32_t        HoldTurnLeft;          // nonzero = left turns
    uint8_t        Reserved1037628[4];
    double         HoldTime;              // holding leg time, minutes
    double         HoldDist;              // holding leg distance, NM
    int32_t        HoldEntry;             // HoldEntryKind: 0 direct, 1 teardrop, 2 parallel
    int32_t        HoldInProgress;        // nonzero while a holding is being flown
    uint8_t        Reserved1037656[20];
    int32_t        HoldStage;             // the library's holding progress word
    int32_t        HdgTurn;               // HeadingTurn: 0 automatic, 1 left, 2 right
    uint8_t        Reserved1037684[4];
    double         CmdHdg;                // commanded heading, degrees magnetic 1..360, 0 = unset
    double         Radios[30];            // COM, XPDR, NAV1, NAV2, ADF x (act, rcl, mem 1..4)
    int32_t        TakeoffHour;           // take-off time, hour
    int32_t        TakeoffMinute;         // take-off time, minute
    int32_t        ElapsedHours;          // time since take-off, hours
    int32_t        ElapsedMinutes;        // time since take-off, minutes part
    int32_t        LclEtaHour;            // local arrival time, hour
    int32_t        LclEtaMinute;          // local arrival time, minute
    int32_t        LclOffset;             // local offset from UTC, hours, 0 = unset
    uint8_t        Reserved1037964[4];
    double         DestDist;              // distance to the destination, NM
    WptRecord      DestWpt;               // copy of the destination record
    int32_t        DestIsAlternate;       // 1 = DestWpt is a pilot-chosen alternate
    int32_t        EmptyWeight;           // aircraft empty weight
    int32_t        PaxCount;              // passengers
    int32_t        CargoWeight;           // cargo weight
    int32_t        ZeroFuelWeight;        // zero-fuel weight
    int32_t        GrossWeight;           // gross weight
    int32_t        LandingWeight;         // landing weight
    int32_t        DepartureFuel;         // fuel on board at departure
    int32_t        AlternateFuel;         // reserve for the alternate
    int32_t        HoldFuel;              // reserve for holding
    int32_t        ExtraFuel;             // extra reserve
    int32_t        PlanGroundSpeed;       // planning ground speed, knots
    int32_t        EstGroundSpeed;        // pilot estimate, knots, 0 = none
    int32_t        EngineCount;           // number of engines
    int32_t        EngineFlow[4];         // engines 1..4, lb/h
    int32_t        TotalFuelFlow;         // planning fuel flow, lb/h
    int32_t        EstFuelFlow;           // pilot estimate, lb/h, 0 = none
    int32_t        FuelOnBoard;           // fuel on board
    int32_t        FuelUsed;              // fuel used since departure
    int32_t        FuelRequired;          // fuel needed to reach the destination
    int32_t        FuelOverhead;          // fuel expected overhead the destination
    int32_t        TotalReserves;         // sum of the reserves
    int32_t        FuelExcess;            // overhead fuel above the reserves
    double         GndNmPerLb;            // ground nautical miles per pound
    double         AirNmPerLb;            // air nautical miles per pound
    int32_t        EnduranceHours;        // endurance, whole hours
    int32_t        EnduranceMinutes;      // endurance, minutes part
    int32_t        Range;                 // range, NM
    int32_t        OvhdEnduranceHours;    // endurance left overhead, hours
    int32_t        OvhdEnduranceMinutes;  // its minutes part
    int32_t        OvhdRange;             // range left overhead, NM
    int32_t        ApCoupled;             // nonzero = autopilot coupled
    uint8_t        Reserved1038244[4];
    double         ApLateralValue;        // heading sent with key event 66042, degrees magnetic
    double         ApVerticalValue1;      // value sent with key event 66124
    double         ApVerticalValue2;      // value sent with key event 66036
    int32_t        ColorIndex;            // line colour, 0..8
};

#pragma pack(pop)
// clang-format on

static_assert(sizeof(WptRecord) == 120, "WptRecord size");
static_assert(offsetof(WptRecord, Type) == 12, "WptRecord.Type");
static_assert(offsetof(WptRecord, Class) == 16, "WptRecord.Class");
static_assert(offsetof(WptRecord, Ident) == 20, "WptRecord.Ident");
static_assert(offsetof(WptRecord, Lat) == 32, "WptRecord.Lat");
static_assert(offsetof(WptRecord, Lon) == 40, "WptRecord.Lon");
static_assert(offsetof(WptRecord, MagVar) == 48, "WptRecord.MagVar");
static_assert(offsetof(WptRecord, ListIndex) == 56, "WptRecord.ListIndex");
static_assert(offsetof(WptRecord, FromPpos) == 60, "WptRecord.FromPpos");
static_assert(offsetof(WptRecord, Course) == 64, "WptRecord.Course");
static_assert(offsetof(WptRecord, LegDist) == 72, "WptRecord.LegDist");
static_assert(offsetof(WptRecord, AltConstraint) == 80, "WptRecord.AltConstraint");
static_assert(offsetof(WptRecord, VnavValue) == 88, "WptRecord.VnavValue");
static_assert(offsetof(WptRecord, EteHours) == 96, "WptRecord.EteHours");
static_assert(offsetof(WptRecord, EteMinutes) == 100, "WptRecord.EteMinutes");
static_assert(offsetof(WptRecord, EtaHour) == 104, "WptRecord.EtaHour");
static_assert(offsetof(WptRecord, EtaMinute) == 108, "WptRecord.EtaMinute");
static_assert(offsetof(WptRecord, Prev) == 112, "WptRecord.Prev");
static_assert(offsetof(WptRecord, Next) == 116, "WptRecord.Next");

static_assert(sizeof(WptInfos) == 53, "WptInfos size");
static_assert(offsetof(WptInfos, LatPrefix) == 26, "WptInfos.LatPrefix");
static_assert(offsetof(WptInfos, State) == 30, "WptInfos.State");
static_assert(offsetof(WptInfos, LonPrefix) == 35, "WptInfos.LonPrefix");
static_assert(offsetof(WptInfos, Elevation) == 39, "WptInfos.Elevation");
static_assert(offsetof(WptInfos, Frequency) == 46, "WptInfos.Frequency");

static_assert(offsetof(RwyRecord, RwyHeading) == 24, "RwyRecord.RwyHeading");
static_assert(offsetof(RwyRecord, Length) == 28, "RwyRecord.Length");
static_assert(offsetof(RwyRecord, Surface) == 32, "RwyRecord.Surface");
static_assert(offsetof(RwyRecord, IlsFreq) == 34, "RwyRecord.IlsFreq");
static_assert(offsetof(RwyRecord, IlsIdent) == 41, "RwyRecord.IlsIdent");
static_assert(offsetof(RwyRecord, Next) == 52, "RwyRecord.Next");

static_assert(offsetof(NameRecord, Name) == 6, "NameRecord.Name");
static_assert(offsetof(NameRecord, Next) == 20, "NameRecord.Next");

static_assert(sizeof(NavData) == 1038276, "NavData size");
static_assert(offsetof(NavData, SimVersion) == 0, "NavData.SimVersion");
static_assert(offsetof(NavData, SamplingOn) == 12, "NavData.SamplingOn");
static_assert(offsetof(NavData, PowerOn) == 16, "NavData.PowerOn");
static_assert(offsetof(NavData, PowerInhibit) == 20, "NavData.PowerInhibit");
static_assert(offsetof(NavData, RteName) == 28, "NavData.RteName");
static_assert(offsetof(NavData, FoundWpts) == 1036840, "NavData.FoundWpts");
static_assert(offsetof(NavData, CurFoundWpt) == 1036844, "NavData.CurFoundWpt");
static_assert(offsetof(NavData, FoundCount) == 1036848, "NavData.FoundCount");
static_assert(offsetof(NavData, RwyList) == 1036852, "NavData.RwyList");
static_assert(offsetof(NavData, SelRwy) == 1036856, "NavData.SelRwy");
static_assert(offsetof(NavData, RwyCount) == 1036860, "NavData.RwyCount");
static_assert(offsetof(NavData, NameList) == 1036864, "NavData.NameList");
static_assert(offsetof(NavData, SelName) == 1036868, "NavData.SelName");
static_assert(offsetof(NavData, NameCount) == 1036872, "NavData.NameCount");
static_assert(offsetof(NavData, DepRwy) == 1036876, "NavData.DepRwy");
static_assert(offsetof(NavData, DepSid) == 1036880, "NavData.DepSid");
static_assert(offsetof(NavData, DepTrans) == 1036891, "NavData.DepTrans");
static_assert(offsetof(NavData, ArrRwy) == 1036897, "NavData.ArrRwy");
static_assert(offsetof(NavData, ArrStar) == 1036901, "NavData.ArrStar");
static_assert(offsetof(NavData, ArrTrans) == 1036912, "NavData.ArrTrans");
static_assert(offsetof(NavData, FafDist) == 1036920, "NavData.FafDist");
static_assert(offsetof(NavData, AcftLat) == 1036928, "NavData.AcftLat");
static_assert(offsetof(NavData, AcftLon) == 1036936, "NavData.AcftLon");
static_assert(offsetof(NavData, DepartureApt) == 1036960, "NavData.DepartureApt");
static_assert(offsetof(NavData, ToWpt) == 1036964, "NavData.ToWpt");
static_assert(offsetof(NavData, VnavWpt) == 1036968, "NavData.VnavWpt");
static_assert(offsetof(NavData, GuidanceMode) == 1036972, "NavData.GuidanceMode");
static_assert(offsetof(NavData, MagVar) == 1036976, "NavData.MagVar");
static_assert(offsetof(NavData, ToDist) == 1036984, "NavData.ToDist");
static_assert(offsetof(NavData, Esad) == 1036992, "NavData.Esad");
static_assert(offsetof(NavData, ToBearing) == 1037008, "NavData.ToBearing");
static_assert(offsetof(NavData, CrossTrack) == 1037016, "NavData.CrossTrack");
static_assert(offsetof(NavData, DriftAngle) == 1037024, "NavData.DriftAngle");
static_assert(offsetof(NavData, GroundSpeed) == 1037040, "NavData.GroundSpeed");
static_assert(offsetof(NavData, TrueAirspeed) == 1037048, "NavData.TrueAirspeed");
static_assert(offsetof(NavData, WindSpeed) == 1037056, "NavData.WindSpeed");
static_assert(offsetof(NavData, WindDir) == 1037064, "NavData.WindDir");
static_assert(offsetof(NavData, IsaDeviation) == 1037072, "NavData.IsaDeviation");
static_assert(offsetof(NavData, HeadWind) == 1037080, "NavData.HeadWind");
static_assert(offsetof(NavData, Heading) == 1037088, "NavData.Heading");
static_assert(offsetof(NavData, Altitude) == 1037096, "NavData.Altitude");
static_assert(offsetof(NavData, VnavPposValue) == 1037104, "NavData.VnavPposValue");
static_assert(offsetof(NavData, VnavPposDist) == 1037112, "NavData.VnavPposDist");
static_assert(offsetof(NavData, TgtVs) == 1037120, "NavData.TgtVs");
static_assert(offsetof(NavData, SimHour) == 1037124, "NavData.SimHour");
static_assert(offsetof(NavData, SimMinute) == 1037128, "NavData.SimMinute");
static_assert(offsetof(NavData, SimYear) == 1037132, "NavData.SimYear");
static_assert(offsetof(NavData, SimDay) == 1037136, "NavData.SimDay");
static_assert(offsetof(NavData, MsgAlert) == 1037140, "NavData.MsgAlert");
static_assert(offsetof(NavData, MsgPending) == 1037148, "NavData.MsgPending");
static_assert(offsetof(NavData, MsgLines) == 1037152, "NavData.MsgLines");
static_assert(offsetof(NavData, DtoWpt) == 1037352, "NavData.DtoWpt");
static_assert(offsetof(NavData, DtoTrack) == 1037472, "NavData.DtoTrack");
static_assert(offsetof(NavData, HoldResume) == 1037480, "NavData.HoldResume");
static_assert(offsetof(NavData, HoldFix) == 1037488, "NavData.HoldFix");
static_assert(offsetof(NavData, HoldInbound) == 1037608, "NavData.HoldInbound");
static_assert(offsetof(NavData, HoldDir) == 1037616, "NavData.HoldDir");
static_assert(offsetof(NavData, HoldTurnLeft) == 1037624, "NavData.HoldTurnLeft");
static_assert(offsetof(NavData, HoldTime) == 1037632, "NavData.HoldTime");
static_assert(offsetof(NavData, HoldDist) == 1037640, "NavData.HoldDist");
static_assert(offsetof(NavData, HoldEntry) == 1037648, "NavData.HoldEntry");
static_assert(offsetof(NavData, HoldInProgress) == 1037652, "NavData.HoldInProgress");
static_assert(offsetof(NavData, HoldStage) == 1037676, "NavData.HoldStage");
static_assert(offsetof(NavData, HdgTurn) == 1037680, "NavData.HdgTurn");
static_assert(offsetof(NavData, CmdHdg) == 1037688, "NavData.CmdHdg");
static_assert(offsetof(NavData, Radios) == 1037696, "NavData.Radios");
static_assert(offsetof(NavData, TakeoffHour) == 1037936, "NavData.TakeoffHour");
static_assert(offsetof(NavData, TakeoffMinute) == 1037940, "NavData.TakeoffMinute");
static_assert(offsetof(NavData, ElapsedHours) == 1037944, "NavData.ElapsedHours");
static_assert(offsetof(NavData, ElapsedMinutes) == 1037948, "NavData.ElapsedMinutes");
static_assert(offsetof(NavData, LclEtaHour) == 1037952, "NavData.LclEtaHour");
static_assert(offsetof(NavData, LclEtaMinute) == 1037956, "NavData.LclEtaMinute");
static_assert(offsetof(NavData, LclOffset) == 1037960, "NavData.LclOffset");
static_assert(offsetof(NavData, DestDist) == 1037968, "NavData.DestDist");
static_assert(offsetof(NavData, DestWpt) == 1037976, "NavData.DestWpt");
static_assert(offsetof(NavData, DestIsAlternate) == 1038096, "NavData.DestIsAlternate");
static_assert(offsetof(NavData, EmptyWeight) == 1038100, "NavData.EmptyWeight");
static_assert(offsetof(NavData, PaxCount) == 1038104, "NavData.PaxCount");
static_assert(offsetof(NavData, CargoWeight) == 1038108, "NavData.CargoWeight");
static_assert(offsetof(NavData, ZeroFuelWeight) == 1038112, "NavData.ZeroFuelWeight");
static_assert(offsetof(NavData, GrossWeight) == 1038116, "NavData.GrossWeight");
static_assert(offsetof(NavData, LandingWeight) == 1038120, "NavData.LandingWeight");
static_assert(offsetof(NavData, DepartureFuel) == 1038124, "NavData.DepartureFuel");
static_assert(offsetof(NavData, AlternateFuel) == 1038128, "NavData.AlternateFuel");
static_assert(offsetof(NavData, HoldFuel) == 1038132, "NavData.HoldFuel");
static_assert(offsetof(NavData, ExtraFuel) == 1038136, "NavData.ExtraFuel");
static_assert(offsetof(NavData, PlanGroundSpeed) == 1038140, "NavData.PlanGroundSpeed");
static_assert(offsetof(NavData, EstGroundSpeed) == 1038144, "NavData.EstGroundSpeed");
static_assert(offsetof(NavData, EngineCount) == 1038148, "NavData.EngineCount");
static_assert(offsetof(NavData, EngineFlow) == 1038152, "NavData.EngineFlow");
static_assert(offsetof(NavData, TotalFuelFlow) == 1038168, "NavData.TotalFuelFlow");
static_assert(offsetof(NavData, EstFuelFlow) == 1038172, "NavData.EstFuelFlow");
static_assert(offsetof(NavData, FuelOnBoard) == 1038176, "NavData.FuelOnBoard");
static_assert(offsetof(NavData, FuelUsed) == 1038180, "NavData.FuelUsed");
static_assert(offsetof(NavData, FuelRequired) == 1038184, "NavData.FuelRequired");
static_assert(offsetof(NavData, FuelOverhead) == 1038188, "NavData.FuelOverhead");
static_assert(offsetof(NavData, TotalReserves) == 1038192, "NavData.TotalReserves");
static_assert(offsetof(NavData, FuelExcess) == 1038196, "NavData.FuelExcess");
static_assert(offsetof(NavData, GndNmPerLb) == 1038200, "NavData.GndNmPerLb");
static_assert(offsetof(NavData, AirNmPerLb) == 1038208, "NavData.AirNmPerLb");
static_assert(offsetof(NavData, EnduranceHours) == 1038216, "NavData.EnduranceHours");
static_assert(offsetof(NavData, EnduranceMinutes) == 1038220, "NavData.EnduranceMinutes");
static_assert(offsetof(NavData, Range) == 1038224, "NavData.Range");
static_assert(offsetof(NavData, OvhdEnduranceHours) == 1038228, "NavData.OvhdEnduranceHours");
static_assert(offsetof(NavData, OvhdEnduranceMinutes) == 1038232, "NavData.OvhdEnduranceMinutes");
static_assert(offsetof(NavData, OvhdRange) == 1038236, "NavData.OvhdRange");
static_assert(offsetof(NavData, ApCoupled) == 1038240, "NavData.ApCoupled");
static_assert(offsetof(NavData, ApLateralValue) == 1038248, "NavData.ApLateralValue");
static_assert(offsetof(NavData, ApVerticalValue1) == 1038256, "NavData.ApVerticalValue1");
static_assert(offsetof(NavData, ApVerticalValue2) == 1038264, "NavData.ApVerticalValue2");
static_assert(offsetof(NavData, ColorIndex) == 1038272, "NavData.ColorIndex");

// The record `steps` places after `first` along the Next links of a library list (WptRecord,
// RwyRecord, NameRecord); null when the list ends first, `first` itself for 0 or fewer steps.
template <class Record>
Record *StepAlongNext(Record *first, int64_t steps)
{
    Record *record = first;
    for (int64_t i = 0; i < steps && record != nullptr; i++) record = record->Next;
    return record;
}

template <class Record>
Record *StepAlongNext(Ptr32<Record> first, int64_t steps)
{
    return StepAlongNext(first.get(), steps);
}

#endif
