// nav_fields.cpp - the tables of named fields of NavData and its records, and the walk along
// a field path.
#include "panelsim/nav_fields.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "panelsim/cp1252.h"

namespace {

// FIELD_WPT is a record embedded in its parent; the _PTR kinds hold the address of a record
// elsewhere, which Walk has to load first.
enum FieldKind { FIELD_I32, FIELD_F64, FIELD_TEXT, FIELD_WPT, FIELD_WPT_PTR, FIELD_RWY_PTR, FIELD_NAME_PTR };
// These values index Tables, so both must keep the same order.
enum RecordKind { RECORD_NAV, RECORD_WPT, RECORD_RWY, RECORD_NAME };

// One named member of a record. Element i of the field lies at offset + i * size from the start of
// its record.
struct Field {
    const char *name;
    size_t offset;
    FieldKind kind;
    int count;  // elements: 1, or the length of an array
    int size;   // bytes of one element
};

// clang-format off
#define I32(R, m) {#m, offsetof(R, m), FIELD_I32, (int)(sizeof(R::m) / 4), 4}
// The element count comes from the member's own size, so one macro serves scalars and arrays: a
// double[4] takes 32 bytes and gives count 4, a single double gives 1.
#define F64(R, m) {#m, offsetof(R, m), FIELD_F64, (int)(sizeof(R::m) / 8), 8}
#define TEXT(R, m) {#m, offsetof(R, m), FIELD_TEXT, 1, (int)sizeof(R::m)}
// For an array of n texts. Here n must be given and must match the declaration, since the size of
// one text is the member's size divided by it.
#define TEXTS(R, m, n) {#m, offsetof(R, m), FIELD_TEXT, n, (int)(sizeof(R::m) / (n))}
// The size is 4 because a reference is stored as a 32-bit address, in a 64-bit build too; Walk
// reads exactly that many bytes.
#define REF(R, m, kind) {#m, offsetof(R, m), kind, 1, 4}
#define WPT(R, m) {#m, offsetof(R, m), FIELD_WPT, 1, (int)sizeof(WptRecord)}

// Prev and Next lead back into this same table, so a path can step along a chain of waypoints, as
// in ToWpt.Next.Next.Ident.
const Field WptFields[] = {
    TEXT(WptRecord, Name),        I32(WptRecord, Type),          I32(WptRecord, Class),
    TEXT(WptRecord, Ident),       F64(WptRecord, Lat),           F64(WptRecord, Lon),
    F64(WptRecord, MagVar),       I32(WptRecord, ListIndex),     I32(WptRecord, FromPpos),
    F64(WptRecord, Course),       F64(WptRecord, LegDist),       I32(WptRecord, AltConstraint),
    F64(WptRecord, VnavValue),    I32(WptRecord, EteHours),      I32(WptRecord, EteMinutes),
    I32(WptRecord, EtaHour),      I32(WptRecord, EtaMinute),     REF(WptRecord, Prev, FIELD_WPT_PTR),
    REF(WptRecord, Next, FIELD_WPT_PTR),
};

const Field RwyFields[] = {
    TEXT(RwyRecord, Designator), I32(RwyRecord, RwyHeading), I32(RwyRecord, Length),
    TEXT(RwyRecord, Surface),    TEXT(RwyRecord, IlsFreq),   TEXT(RwyRecord, IlsIdent),
    REF(RwyRecord, Next, FIELD_RWY_PTR),
};

const Field NameFields[] = {
    TEXT(NameRecord, Name),
    REF(NameRecord, Next, FIELD_NAME_PTR),
};

// The root table, where each path starts. A member can be read by name only if it is listed here,
// and the macros take its name, offset and size from the declaration, so a renamed member fails to
// compile until its entry follows.
const Field NavFields[] = {
    I32(NavData, SimVersion),         I32(NavData, SamplingOn),       I32(NavData, PowerOn),
    I32(NavData, PowerInhibit),       TEXT(NavData, RteName),         REF(NavData, FoundWpts, FIELD_WPT_PTR),
    REF(NavData, CurFoundWpt, FIELD_WPT_PTR), I32(NavData, FoundCount), REF(NavData, RwyList, FIELD_RWY_PTR),
    REF(NavData, SelRwy, FIELD_RWY_PTR), I32(NavData, RwyCount),      REF(NavData, NameList, FIELD_NAME_PTR),
    REF(NavData, SelName, FIELD_NAME_PTR), I32(NavData, NameCount),   TEXT(NavData, DepRwy),
    TEXT(NavData, DepSid),            TEXT(NavData, DepTrans),        TEXT(NavData, ArrRwy),
    TEXT(NavData, ArrStar),           TEXT(NavData, ArrTrans),        F64(NavData, FafDist),
    F64(NavData, AcftLat),            F64(NavData, AcftLon),          REF(NavData, DepartureApt, FIELD_WPT_PTR),
    REF(NavData, ToWpt, FIELD_WPT_PTR), REF(NavData, VnavWpt, FIELD_WPT_PTR), I32(NavData, GuidanceMode),
    F64(NavData, MagVar),             F64(NavData, ToDist),           F64(NavData, Esad),
    F64(NavData, ToBearing),          F64(NavData, CrossTrack),       F64(NavData, DriftAngle),
    F64(NavData, GroundSpeed),        F64(NavData, TrueAirspeed),     F64(NavData, WindSpeed),
    F64(NavData, WindDir),            F64(NavData, IsaDeviation),     F64(NavData, HeadWind),
    F64(NavData, Heading),            F64(NavData, Altitude),         F64(NavData, VnavPposValue),
    F64(NavData, VnavPposDist),       I32(NavData, TgtVs),            I32(NavData, SimHour),
    I32(NavData, SimMinute),          I32(NavData, SimYear),          I32(NavData, SimDay),
    I32(NavData, MsgAlert),           I32(NavData, MsgPending),       TEXTS(NavData, MsgLines, 8),
    WPT(NavData, DtoWpt),             F64(NavData, DtoTrack),         I32(NavData, HoldResume),
    WPT(NavData, HoldFix),            F64(NavData, HoldInbound),      F64(NavData, HoldDir),
    I32(NavData, HoldTurnLeft),       F64(NavData, HoldTime),         F64(NavData, HoldDist),
    I32(NavData, HoldEntry),          I32(NavData, HoldInProgress),   I32(NavData, HoldStage),
    I32(NavData, HdgTurn),            F64(NavData, CmdHdg),           F64(NavData, Radios),
    I32(NavData, TakeoffHour),        I32(NavData, TakeoffMinute),    I32(NavData, ElapsedHours),
    I32(NavData, ElapsedMinutes),     I32(NavData, LclEtaHour),       I32(NavData, LclEtaMinute),
    I32(NavData, LclOffset),          F64(NavData, DestDist),         WPT(NavData, DestWpt),
    I32(NavData, DestIsAlternate),    I32(NavData, EmptyWeight),      I32(NavData, PaxCount),
    I32(NavData, CargoWeight),        I32(NavData, ZeroFuelWeight),   I32(NavData, GrossWeight),
    I32(NavData, LandingWeight),      I32(NavData, DepartureFuel),    I32(NavData, AlternateFuel),
    I32(NavData, HoldFuel),           I32(NavData, ExtraFuel),        I32(NavData, PlanGroundSpeed),
    I32(NavData, EstGroundSpeed),     I32(NavData, EngineCount),      I32(NavData, EngineFlow),
    I32(NavData, TotalFuelFlow),      I32(NavData, EstFuelFlow),      I32(NavData, FuelOnBoard),
    I32(NavData, FuelUsed),           I32(NavData, FuelRequired),     I32(NavData, FuelOverhead),
    I32(NavData, TotalReserves),      I32(NavData, FuelExcess),       F64(NavData, GndNmPerLb),
    F64(NavData, AirNmPerLb),         I32(NavData, EnduranceHours),   I32(NavData, EnduranceMinutes),
    I32(NavData, Range),              I32(NavData, OvhdEnduranceHours), I32(NavData, OvhdEnduranceMinutes),
    I32(NavData, OvhdRange),          I32(NavData, ApCoupled),        F64(NavData, ApLateralValue),
    F64(NavData, ApVerticalValue1),   F64(NavData, ApVerticalValue2), I32(NavData, ColorIndex),
};

#undef I32
#undef F64
#undef TEXT
#undef TEXTS
#undef REF
#undef WPT
// clang-format on

struct Table {
    // Used in error messages only; lookups go by position in Tables.
    const char *recordName;
    const Field *fields;
    size_t count;
};

const Table Tables[] = {
    {"NavData", NavFields, sizeof NavFields / sizeof NavFields[0]},
    {"WptRecord", WptFields, sizeof WptFields / sizeof WptFields[0]},
    {"RwyRecord", RwyFields, sizeof RwyFields / sizeof RwyFields[0]},
    {"NameRecord", NameFields, sizeof NameFields / sizeof NameFields[0]},
};

// Matches the whole name, case included. An empty name matches nothing, so a path ending in a dot,
// such as "ToWpt.", is refused here.
const Field *FindField(RecordKind record, const std::string &name)
{
    const Table &table = Tables[record];
    for (size_t i = 0; i < table.count; i++)
        if (name == table.fields[i].name) return &table.fields[i];
    return nullptr;
}

// The record a field leads to, or -1 for a plain value.
int RecordOf(FieldKind kind)
{
    switch (kind) {
    case FIELD_WPT:
    case FIELD_WPT_PTR: return RECORD_WPT;
    case FIELD_RWY_PTR: return RECORD_RWY;
    case FIELD_NAME_PTR: return RECORD_NAME;
    default: return -1;
    }
}

std::string Text(const uint8_t *bytes, int size)
{
    return Cp1252FieldToUtf8(reinterpret_cast<const char *>(bytes), (size_t)size);
}

// The identifying text of a record: a waypoint's Ident, a runway's Designator, a name's Name.
std::string RecordLabel(int record, const uint8_t *bytes)
{
    switch (record) {
    case RECORD_WPT: return Text(bytes + offsetof(WptRecord, Ident), sizeof(WptRecord::Ident));
    case RECORD_RWY: return Text(bytes + offsetof(RwyRecord, Designator), sizeof(RwyRecord::Designator));
    // Only RECORD_NAME gets here, as RecordOf never yields RECORD_NAV.
    default: return Text(bytes + offsetof(NameRecord, Name), sizeof(NameRecord::Name));
    }
}

// Formats the single element at `bytes`; the caller has already added the index. The numbers are
// copied out with memcpy, so the address need not be aligned.
std::string Value(const Field &field, const uint8_t *bytes)
{
    char text[64];
    switch (field.kind) {
    case FIELD_I32: {
        int32_t value;
        memcpy(&value, bytes, sizeof value);
        snprintf(text, sizeof text, "%d", value);
        return text;
    }
    case FIELD_F64: {
        double value;
        memcpy(&value, bytes, sizeof value);
        snprintf(text, sizeof text, "%.10g", value + 0.0);  // + 0.0 turns -0 into 0
        return text;
    }
    case FIELD_TEXT: return Text(bytes, field.size);
    // Record kinds do not reach this, because Walk sends them to RecordLabel.
    default: return "";
    }
}

// Walks the path. With nav null only the names are checked; otherwise the value is written.
bool Walk(const NavData *nav, const std::string &path, std::string *value, std::string *error)
{
    if (path.empty()) {
        *error = "nav needs a field name";
        return false;
    }
    int record = RECORD_NAV;
    // A null nav makes base null, and a null base is what marks a names-only walk in the steps
    // below.
    const uint8_t *base = reinterpret_cast<const uint8_t *>(nav);
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        bool last = dot == std::string::npos;
        std::string segment = path.substr(start, last ? std::string::npos : dot - start);
        std::string name = segment;
        // -1 means no brackets were written, which is kept apart from an explicit [0].
        long index = -1;
        size_t bracket = segment.find('[');
        if (bracket != std::string::npos) {
            name = segment.substr(0, bracket);
            std::string digits = segment.substr(bracket + 1);
            // `digits` still holds the closing bracket, so the first character that is no digit
            // must be the last one. "3]" passes (position 1 of size 2); "]" is too short, "-1]"
            // stops at position 0 and "1]2]" at position 1 instead of 3.
            if (digits.size() < 2 || digits.back() != ']' ||
                digits.find_first_not_of("0123456789") != digits.size() - 1) {
                *error = "bad index in '" + segment + "' (write Name[N])";
                return false;
            }
            // strtol stops at the bracket. A number too large for a long comes back as LONG_MAX,
            // which the range check below refuses.
            index = strtol(digits.c_str(), nullptr, 10);
        }
        const Field *field = FindField((RecordKind)record, name);
        if (field == nullptr) {
            *error = "no field '" + name + "' in " + Tables[record].recordName;
            return false;
        }
        // Checked before the range so that Altitude[0] is refused too, although 0 would be within
        // a count of 1.
        if (index >= 0 && field->count == 1) {
            *error = name + " is not an array";
            return false;
        }
        if (index >= field->count) {
            *error = name + " has " + std::to_string(field->count) + " elements (0.." +
                     std::to_string(field->count - 1) + ")";
            return false;
        }
        // An array needs an index even at the end of a path, since Value formats one element only.
        if (index < 0 && field->count > 1) {
            *error = name + " is an array of " + std::to_string(field->count) + ": name an element, e.g. " +
                     name + "[0]";
            return false;
        }
        int next = RecordOf(field->kind);
        if (!last && next < 0) {
            *error = name + " is not a record";
            return false;
        }
        // For Radios[3], with 8-byte elements, this is the field's offset plus 24. In a names-only
        // walk it stays null.
        const uint8_t *at =
            base != nullptr ? base + field->offset + (index < 0 ? 0 : index) * field->size : nullptr;
        // An embedded waypoint is skipped here: its bytes already start at `at`, and loading an
        // address from them would read its contents as a pointer.
        if (next >= 0 && at != nullptr && field->kind != FIELD_WPT) {
            uint32_t address;
            memcpy(&address, at, sizeof address);
            // The 32-bit address is widened with zeros, so in a 64-bit process the records must
            // lie in the low 4 GiB.
            at = reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(address));
            if (at == nullptr) {
                // The rest of the path must still name fields.
                std::string rest;
                // The whole path is walked again without data, so a misspelled member fails
                // whether or not the pointer is set. That walk has a null base and cannot come
                // back here, so the recursion is one level deep.
                if (!last && !Walk(nullptr, path, &rest, error)) return false;
                *value = "null";
                return true;
            }
        }
        if (last) {
            // A names-only walk leaves *value untouched.
            if (at != nullptr) *value = next >= 0 ? RecordLabel(next, at) : Value(*field, at);
            return true;
        }
        // Continues inside the record just reached. Each round uses up one segment of the path, so
        // the walk ends even if the records are linked in a circle.
        record = next;
        base = at;
        start = dot + 1;
    }
}

}  // namespace

bool NavFieldValid(const std::string &path, std::string *error)
{
    std::string unused;
    return Walk(nullptr, path, &unused, error);
}

bool NavFieldRead(const NavData *nav, const std::string &path, std::string *value, std::string *error)
{
    // Without this test Walk would take the null as a names-only check and return true with no
    // value written.
    if (nav == nullptr) {
        *error = "no navigation library is loaded";
        return false;
    }
    return Walk(nav, path, value, error);
}
