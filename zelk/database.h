// database.h - the navigation database: reading a directory, the indexes, the queries.
//
// The model: one table of waypoints (airports, NDBs, VORs, intersections) with a hash index
// on the identifier and one position grid (1 x 1 degree cells) per search class; runways by
// airport; procedure parts (SID, STAR, approach: one part per airport, kind, procedure,
// transition and runway set, points in sequence order); airways (points in sequence order);
// ILS by airport and runway. The tables come from the CSV files of the directory or, where the
// directory's folder `xplane` offers them, from X-Plane's files (fixes, navaids and ILS,
// airways, and procedures read per airport on first use). The directory format and the
// record mapping are in docs/navdb.md. All positions are radians, latitude + North, longitude + West.
// Everything here is internal to zelk/; the flight-plan and guidance files call it too.
#ifndef ZELK_DATABASE_H
#define ZELK_DATABASE_H

#include <stdint.h>

#include <string>
#include <vector>

#include "shell/navdata.h"

namespace zelk {

// WptRecord.Type and Class values: WptType and WptClass (shell/navdata.h). The library grades
// airports with runways in the database by size (Class 0..2); Class 3 is every other airport
// (heliports, seaplane bases, no runway rows), 4 navaids and intersections.

// Search sets for the position queries (bit mask).
enum SearchSet {
    SetAirports = 1,       // airports with runways (Class below 3)
    SetOtherAirports = 2,  // Class 3 airports
    SetNdbs = 4,
    SetVors = 8,
    SetFixes = 16,
    SetNearest = SetAirports | SetNdbs | SetVors | SetFixes  // ZELK_GetNearestWpt of no WptType
};

const int32_t NoElevation = INT32_MIN;

struct DbWpt {
    double lat, lon;       // radians, + North, + West
    double cosLat;         // of lat, for the distances of the searches
    char ident[12];        // upper-case identifier, NUL-padded (NewWpt)
    char name[26];         // screen text (upper-case ASCII), cut to 25
    char state[5];         // region code for WptInfos.State ("WA", "BC", "US")
    uint8_t type;          // WptType
    uint8_t wclass;        // WptClass
    char region[3];        // ICAO region of an X-Plane fix or navaid ("K1"); "" otherwise
    char area[8];          // X-Plane terminal fix or navaid: its airport ("KSEA"); "" = en route
    char icaoCode[8];      // an airport's ICAO (GPS) code where it is not its identifier; "" otherwise
    float magVar;          // published variation, degrees + West; NaN = none
    float variation;       // the variation records carry: magVar, else interpolated at load
    int32_t elevationFt;   // NoElevation = unknown
    uint32_t frequency;    // tenths of kHz: VOR 1168000 (116.80 MHz), NDB 3620 (362 kHz),
                           // airport: its ATIS (1181000); 0 = none
    uint32_t firstRunway;  // airports: first of runwayCount entries of Runways()
    uint32_t runwayCount;
};

struct DbRunway {        // one runway end: OurAirports' rows give two ends each
    char designator[8];  // "16L"
    char surface;        // 'A' asphalt, 'C' concrete, 'G' grass, 'S' gravel, 'D' dirt,
                         // 'W' water, 'U' other or unknown
    int32_t lengthFt;    // 0 = unknown
    double trueHeading;  // degrees true; NaN = unknown
};

enum ProcKind { ProcSid = 0, ProcStar = 1, ProcApproach = 2 };

struct DbProcPoint {
    char ident[12];
    double lat, lon;     // radians
    int32_t altitudeFt;  // 0 = none
    int32_t waypoint;    // the database waypoint of that ident at that place, or -1
};

// One procedure part: the points of one (airport, kind, procedure, transition, runways)
// group of procedures.csv, in sequence order. transition "" = the common part.
// X-Plane procedures become parts the same way: a runway transition or a common route is a
// part with transition "" and its runways; an en-route or approach transition is a named part
// serving ALL. A part that serves ALL may leave out the runways that a more specific part of
// the same segment serves (exceptRunways), so that exactly one part of each segment serves a
// runway.
struct DbProcedure {
    char airport[12];
    int32_t kind;  // ProcKind
    char procedure[16];
    char transition[16];
    std::vector<std::string> runways;  // designators; empty = ALL
    std::vector<DbProcPoint> points;
    std::vector<std::string> exceptRunways;  // with runways ALL: not these; empty = none
};

// Which way a leg of an airway may be flown (DbAirway.legDirection).
enum AirwayDirection { AirwayBothWays = 0, AirwayForwardOnly = 1, AirwayBackwardOnly = 2 };

// All rows of one airway name of airways.csv, in sequence order; or one piece of an X-Plane
// airway: its segments chained in order (an airway in several pieces, or with a branch, is one
// DbAirway per piece, all of the same name).
struct DbAirway {
    char name[16];
    std::vector<DbProcPoint> points;    // altitudeFt unused
    std::vector<uint8_t> legDirection;  // per leg points[i] -> points[i + 1] (AirwayDirection);
                                        // empty = every leg both ways
};

struct DbIls {
    char airport[12];
    char runway[8];
    char ident[12];
    uint32_t frequency;  // tenths of kHz (1103000 = 110.30 MHz)
    double courseDeg;    // magnetic: as in ils.csv; of an X-Plane localizer its magnetic
                         // course (1150, 1200), else its true bearing made magnetic
};

// The X-Plane files read in place of fixes.csv, navaids.csv with ils.csv, airways.csv, and
// airports.csv with runways.csv and airport-frequencies.csv.
enum XpFile { XpFixes, XpNavaids, XpAirways, XpAirports, XpFileCount };
extern const char *const XpFileNames[XpFileCount];  // "earth_fix.dat", ..., "apt.dat"

// What the last load read: rows used and bad rows skipped per file (order of DbFile).
enum DbFile {
    FileAirports,
    FileRunways,
    FileFrequencies,
    FileNavaids,
    FileFixes,
    FileAirways,
    FileProcedures,
    FileIls,
    DbFileCount
};
struct LoadStats {
    int ok;                      // 1 = the directory was read
    long rows[DbFileCount];      // rows taken
    long bad[DbFileCount];       // rows skipped as bad
    long badTotal;               // of the CSV and the X-Plane files
    long xpRows[XpFileCount];    // X-Plane rows taken (by XpFile); 0 when the file was not read
    long xpBad[XpFileCount];     // X-Plane rows skipped as bad (of the file read; a refused one's
                                 // rows are not counted)
    int xpVersion[XpFileCount];  // the version of the file read; 0 = none read
};
extern const char *const DbFileNames[DbFileCount];

// Replaces the database with the one in directory `dir`. Returns 1 when the directory was
// read (bad rows skipped, one summary line on stderr when there were any, and one line per
// X-Plane file with bad rows or a warning), 0 when it is
// missing or unreadable (the database is then empty; one line on stderr). Any earlier
// record index (the DbWpt numbers below) is invalid afterwards.
int LoadDatabase(const char *dir);

// Loads the default database once if none was loaded (ZELK_DB, MODULES/navdb, data/navdb,
// see docs/navdb.md). Every query below calls it.
void EnsureDatabase();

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

// A found waypoint and its distance.
struct DbHit {
    double distanceNm;
    uint32_t index;
};

// The waypoints of `sets` within radiusNm of (lat, lon), appended unsorted to `out`.
void FindWithin(double lat, double lon, double radiusNm, int sets, std::vector<DbHit> *out);

// The waypoint with identifier `ident` nearest to (lat, lon) within maxNm (any type when
// `type` is -1), or -1.
int32_t MatchWaypoint(const char *ident, double lat, double lon, double maxNm, int type);

// The database waypoint a record stands for (as handed out by the library, or a copy), or
// -1 (pilot-defined, unknown identifier, or nothing of its type within 10 NM).
int32_t ResolveRecord(const WptRecord &record);

// Variation at (lat, lon), degrees + West: inverse-distance-squared interpolation of the
// published variations of the nearest 4 navaids; 0 when the database has none.
double VariationAt(double lat, double lon);

// The variation of a waypoint: its published one, else the one interpolated at load on the
// variation grid (zelk/variation.h), which stays within a few tenths of a degree of
// VariationAt there.
double WaypointVariation(const DbWpt &wpt);

// The procedure parts of `airport` of `kind`, in file order (X-Plane: the airport's CIFP file,
// read on its first use; the parts of a procedure in the order they are flown). The parts stay
// valid until the next LoadDatabase.
void FindProcedures(const char *airport, int kind, std::vector<const DbProcedure *> *out);

// 1 when the part serves `runway` (its runways are ALL, but for exceptRunways, or list it; a
// blank runway is served by every part).
int ProcedureServesRunway(const DbProcedure &part, const char *runway);

// Parses "SID", "STAR", "APPROACH" (or "APP", any case, blanks around); -1 otherwise.
int ParseProcKind(const char *text);

// The index of the first point of `airway` with identifier `ident` within maxNm of (lat, lon),
// or -1.
int AirwayPointIndex(const DbAirway &airway, const char *ident, double lat, double lon, double maxNm);

// The airways with a point of identifier `ident` within maxNm of (lat, lon), in file order
// (indexes into Airways()), each once.
void FindAirwaysThrough(const char *ident, double lat, double lon, double maxNm, std::vector<uint32_t> *out);

// The airways whose name cut to `width` characters (13, the pages' width, or more; the whole
// name with sizeof DbAirway::name) is `name` cut to `width`, in file order.
void FindAirwaysNamed(const char *name, size_t width, std::vector<uint32_t> *out);

// 1 when the leg between the adjacent points `from` and `to` of the airway may be flown from
// `from` to `to`; 0 when it is one way the other way or the points are not adjacent.
int AirwayLegFlyable(const DbAirway &airway, size_t from, size_t to);

// The points of the airway that can be flown to from point `at` along its legs, one way
// legs respected: *first .. *last (both include `at`).
void AirwayReachable(const DbAirway &airway, size_t at, size_t *first, size_t *last);

// The ILS of an airport's runway, or null.
const DbIls *FindIls(const char *airport, const char *runway);

}  // namespace zelk

#endif
