// lists.cpp - FoundWpts, RwyList and NameList built from arena records.
#include "zelk/lists.h"

#include <string.h>

#include "zelk/arena.h"
#include "zelk/database.h"
#include "zelk/database_variation.h"
#include "zelk/text.h"

namespace zelk {

namespace {

// Frees a Next-linked list of arena records; returns 1 when `mark` was one of them.
template <class T>
int FreeList(T *first, const void *mark)
{
    int found = 0;
    while (first != nullptr) {
        // Next is read before ArenaDelete, because the record must not be touched once it is
        // freed.
        T *next = first->Next;
        if (first == mark) found = 1;
        ArenaDelete(first);
        first = next;
    }
    return found;
}

// Where NavData keeps the list of each record type: its first record, the record chosen in it,
// its count.
template <class Record>
struct ListFields {
    // References into NavData, so assigning through this struct changes the NavData fields
    // themselves.
    Ptr32<Record> &first, &chosen;
    int32_t &count;
};
// The second parameter is never read: its type alone picks the overload, which is why callers pass
// a null pointer.
ListFields<RwyRecord> FieldsOf(NavData *nav, const RwyRecord *)
{
    return {nav->RwyList, nav->SelRwy, nav->RwyCount};
}
ListFields<NameRecord> FieldsOf(NavData *nav, const NameRecord *)
{
    return {nav->NameList, nav->SelName, nav->NameCount};
}

}  // namespace

// Empties the list. The chosen record is reset only when FreeList met it among the freed ones; a
// choice pointing outside the list survives.
template <class Record>
void ClearList()
{
    ListFields<Record> list = FieldsOf(Nav(), static_cast<const Record *>(nullptr));
    if (FreeList<Record>(list.first, list.chosen)) list.chosen = nullptr;
    list.first = nullptr;
    list.count = 0;
}

// Replaces the list with up to `count` linked records and returns the first. If the arena runs
// out, the shorter list is kept and its count says how many were made; null comes back when there
// are none.
template <class Record>
Record *NewList(int count)
{
    ClearList<Record>();
    ListFields<Record> list = FieldsOf(Nav(), static_cast<const Record *>(nullptr));
    Record *first = nullptr, *last = nullptr;
    int made = 0;
    for (; made < count; made++) {
        // Nothing here writes the last record's Next, so the list's end relies on ArenaNew handing
        // out a null one.
        Record *r = ArenaNew<Record>();
        if (r == nullptr) break;
        if (last != nullptr)
            last->Next = r;
        else
            first = r;
        last = r;
    }
    list.first = first;
    list.count = made;
    return first;
}

// The template bodies are in this .cpp, so another record type needs its own instantiations here
// as well as a FieldsOf overload.
template void ClearList<RwyRecord>();
template void ClearList<NameRecord>();
template RwyRecord *NewList<RwyRecord>(int count);
template NameRecord *NewList<NameRecord>(int count);

void ClearFoundList()
{
    NavData *nav = Nav();
    FreeList<WptRecord>(nav->FoundWpts, nullptr);
    nav->FoundWpts = nullptr;
    nav->CurFoundWpt = nullptr;
    nav->FoundCount = 0;
}

// With 5 old records and a count of 3, three are reused and two freed; with 2 old ones, the third
// comes from the arena. The first record becomes the current one.
WptRecord *NewFoundList(int count)
{
    NavData *nav = Nav();
    // The records of the list before serve again, blanked, as far as they go: a search
    // then costs no arena traffic for them (the gauge copies what it keeps).
    WptRecord *spare = nav->FoundWpts;
    nav->FoundWpts = nullptr;
    nav->CurFoundWpt = nullptr;
    nav->FoundCount = 0;
    WptRecord *first = nullptr, *last = nullptr;
    int made = 0;
    for (; made < count; made++) {
        WptRecord *r = spare;
        if (r != nullptr) {
            // The next spare must be taken first, since the memset wipes Next.
            spare = r->Next;
            memset(r, 0, sizeof *r);
        } else {
            r = ArenaNew<WptRecord>();
        }
        if (r == nullptr) break;
        r->ListIndex = made + 1;
        r->Prev = last;
        if (last != nullptr)
            last->Next = r;
        else
            first = r;
        last = r;
    }
    FreeList<WptRecord>(spare, nullptr);
    nav->FoundWpts = first;
    nav->CurFoundWpt = first;
    nav->FoundCount = made;
    return first;
}

// `index` is not range-checked, so it must be a valid row of Waypoints().
void FillFromDatabase(uint32_t index, WptRecord *record)
{
    const DbWpt &w = Waypoints()[index];
    // The table's identifiers are NUL-padded to the records' width.
    static_assert(sizeof w.ident == sizeof record->Name && sizeof w.ident == sizeof record->Ident,
                  "identifier widths");
    memcpy(record->Name, w.ident, sizeof record->Name);
    memcpy(record->Ident, w.ident, sizeof record->Ident);
    record->Type = w.type;
    record->Class = w.wclass;
    record->Lat = w.lat;
    record->Lon = w.lon;
    record->MagVar = WaypointVariation(w);
    // Stored one up, so row 0 gives 1 and a zero tag is left to mean no table row, as FillPoint
    // writes it.
    uint32_t tag = index + 1;
    memcpy(record->Reserved84, &tag, sizeof tag);
}

void FillPoint(const char *ident, double lat, double lon, WptRecord *record)
{
    CopyField(record->Name, sizeof record->Name, ident);
    CopyField(record->Ident, sizeof record->Ident, ident);
    record->Type = WPT_INTERSECTION;
    record->Class = CLASS_NAVAID;
    record->Lat = lat;
    record->Lon = lon;
    record->MagVar = VariationAt(lat, lon);
    memset(record->Reserved84, 0, sizeof record->Reserved84);
}

void FillProcPoint(const DbProcPoint &point, WptRecord *record)
{
    // A negative `waypoint` means the point has no table row and brings its own identifier and
    // position.
    if (point.waypoint >= 0)
        FillFromDatabase(static_cast<uint32_t>(point.waypoint), record);
    else
        FillPoint(point.ident, point.lat, point.lon, record);
}

// The tag takes the first four bytes of Reserved0 and the kind the two after; NameTag and NameKind
// read the same offsets.
void SetNameTag(NameRecord *record, uint32_t tag, uint16_t kind)
{
    memcpy(record->Reserved0, &tag, 4);
    memcpy(record->Reserved0 + 4, &kind, 2);
}

uint32_t NameTag(const NameRecord *record)
{
    uint32_t tag;
    memcpy(&tag, record->Reserved0, 4);
    return tag;
}

uint16_t NameKind(const NameRecord *record)
{
    uint16_t kind;
    memcpy(&kind, record->Reserved0 + 4, 2);
    return kind;
}

}  // namespace zelk
