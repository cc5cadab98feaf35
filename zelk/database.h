// database.h - the navigation database the library has loaded, and its queries.
//
// The model: one table of waypoints (airports, NDBs, VORs, intersections) with a hash index
// on the identifier and one position grid (1 x 1 degree cells) per search class; runways by
// airport; procedure parts (SID, STAR, approach: one part per airport, kind, procedure,
// transition and runway set, points in sequence order); airways (points in sequence order);
// ILS by airport and runway (the records: database_records.h). The tables come from the CSV
// files of the directory or, where the directory's folder `xplane` offers them, from X-Plane's
// files (fixes, navaids and ILS, airways, and procedures read per airport on first use). The
// directory format and the record mapping are in docs/navdb.md. A load reads the files
// (database_csv.h, database_xplane.h, database_apt.h, database_xplane_airways.h) into new
// tables (database_tables.h), builds their indexes (database_index.h, airway_index.h) and
// variation field (variation.h) and swaps them in whole. The variation of a place is asked for
// through database_variation.h. All positions are radians, latitude + North, longitude + West.
// Everything here is internal to zelk/; the flight-plan and guidance files call it too.
#ifndef ZELK_DATABASE_H
#define ZELK_DATABASE_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "shell/navdata.h"
#include "zelk/database_records.h"

namespace zelk {

class VariationField;

// Replaces the database with the one in directory `dir`. Returns 1 when the directory was
// read (bad rows skipped, one summary line on stderr when there were any, and one line per
// X-Plane file with bad rows or a warning), 0 when it is missing or unreadable (the database
// is then empty; one line on stderr). Any earlier record index (the DbWpt numbers below) is
// invalid afterwards.
int LoadDatabase(const char *dir);

// Loads the default database once if none was loaded (ZELK_DB, MODULES/navdb, data/navdb,
// see docs/navdb.md). Every query below calls it.
void EnsureDatabase();

// The variation field of the loaded database, built from its navaids at the load
// (variation.h); database_variation.h asks it.
const VariationField &DatabaseVariation();

const LoadStats &LastLoadStats();
const std::string &DatabaseDir();

// The waypoint table; indexes are stable until the next LoadDatabase.
const std::vector<DbWpt> &Waypoints();
const std::vector<DbRunway> &Runways();
const std::vector<DbProcedure> &Procedures();  // the parts of procedures.csv (empty when the
                                               // procedures come from CIFP files: FindProcedures)
const std::vector<DbAirway> &Airways();
const std::vector<DbIls> &IlsList();

// Waypoints whose identifier (or an airport's alternative code) is `ident` exactly (upper
// case), appended to `out` in table order.
void FindIdent(const char *ident, std::vector<uint32_t> *out);

// The waypoint of `sets` nearest to (lat, lon) at any distance, or -1 when there is none;
// *distanceNm its distance (null allowed).
int32_t FindNearest(double lat, double lon, int sets, double *distanceNm);

// The waypoints of `sets` within radiusNm of (lat, lon), appended unsorted to `out`.
void FindWithin(double lat, double lon, double radiusNm, int sets, std::vector<DbHit> *out);

// The waypoint with identifier `ident` nearest to (lat, lon) within maxNm (any type when
// `type` is -1), or -1.
int32_t MatchWaypoint(const char *ident, double lat, double lon, double maxNm, int type);

// The database waypoint a record stands for (as handed out by the library, or a copy), or
// -1 (pilot-defined, unknown identifier, or nothing of its type within 10 NM).
int32_t ResolveRecord(const WptRecord &record);

// The procedure parts of `airport` of `kind`, in file order (X-Plane: the airport's CIFP file,
// read on its first use; the parts of a procedure in the order they are flown). The parts stay
// valid until the next LoadDatabase.
void FindProcedures(const char *airport, int kind, std::vector<const DbProcedure *> *out);

// The airways with a point of identifier `ident` within maxNm of (lat, lon), in file order
// (indexes into Airways()), each once.
void FindAirwaysThrough(const char *ident, double lat, double lon, double maxNm, std::vector<uint32_t> *out);

// The airways whose name cut to `width` characters (13, the pages' width, or more; the whole
// name with sizeof DbAirway::name) is `name` cut to `width`, in file order.
void FindAirwaysNamed(const char *name, size_t width, std::vector<uint32_t> *out);

// The ILS of an airport's runway, or null.
const DbIls *FindIls(const char *airport, const char *runway);

}  // namespace zelk

#endif
