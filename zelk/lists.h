// lists.h - the lists the library hands the gauge through NavData, built in the arena.
//
// Three lists, each replaced whole by the next query of its kind: FoundWpts (WptRecords
// linked through Prev and Next, ListIndex from 1, FoundCount, CurFoundWpt on the first),
// RwyList (RwyRecords linked through Next, RwyCount), NameList (NameRecords linked through
// Next, NameCount). Replacing a list frees its records and clears NavData.CurFoundWpt,
// SelRwy or SelName when it pointed into the old list (the plan part reads the texts
// DepSid, DepTrans, ArrStar, ArrTrans, DepRwy, ArrRwy, not the stale pointers).
#ifndef ZELK_LISTS_H
#define ZELK_LISTS_H

#include <stdint.h>

#include "shell/navdata.h"

namespace zelk {

// Frees the FoundWpts list and makes a new one of `count` zeroed, linked records with their
// ListIndex set; FoundCount and CurFoundWpt (first record) follow. Returns the first record
// (null for count 0). When the arena runs out the list is shorter: the count is that of
// the records made.
WptRecord *NewFoundList(int count);

// The FoundWpts list emptied (FoundWpts, CurFoundWpt 0, FoundCount 0).
void ClearFoundList();

// Fills `record` from database waypoint `index` (zelk/database.h): Name = Ident, Type, Class,
// Ident, Lat, Lon, MagVar (published or interpolated), the database index in the library's
// bytes 84..87. The list fields (ListIndex, Prev, Next) are kept.
void FillFromDatabase(uint32_t index, WptRecord *record);

// Fills `record` for a point that is not a database waypoint (Type 3, Class 4, variation
// interpolated). The list fields are kept.
void FillPoint(const char *ident, double lat, double lon, WptRecord *record);

// Fills `record` for a point of a procedure or an airway (zelk/database_records.h): from its database
// waypoint when it has one, else as FillPoint does.
struct DbProcPoint;
void FillProcPoint(const DbProcPoint &point, WptRecord *record);

// The RwyList or the NameList, by its record type (RwyRecord, NameRecord): replaced by
// `count` zeroed, linked records, RwyCount or NameCount following; or emptied.
template <class Record>
Record *NewList(int count);
template <class Record>
void ClearList();

// A name record's library bytes 0..5: a tag (e.g. an index into a database table + 1) and
// a kind, so that a chosen record (SelName) leads back to what it names.
void SetNameTag(NameRecord *record, uint32_t tag, uint16_t kind);
uint32_t NameTag(const NameRecord *record);
uint16_t NameKind(const NameRecord *record);

// Kinds of name lists (NameKind).
enum NameListKind { NamesProcedures = 1, NamesTransitions = 2, NamesAirways = 3, NamesRoutes = 4 };

}  // namespace zelk

#endif
