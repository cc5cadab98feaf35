// database_records.h - the records of the navigation database: waypoints (airports, NDBs,
// VORs, intersections), runway ends, procedure parts, airways and ILS, and what a load counts.
//
// Plain records, the same whichever files they were read from (the CSV files of the directory,
// or X-Plane's files: docs/navdb.md maps the rows to them). Every layer of the database uses
// them: the file readers fill them, the indexes point into them (database_index.h,
// airway_index.h, variation.h), the queries hand them out (database.h); what a record tells
// of itself (the runways a procedure part serves, the legs of an airway that may be flown)
// is worked out in database_records.cpp. All positions are radians, latitude + North,
// longitude + West. Internal to zelk/.
#ifndef ZELK_DATABASE_RECORDS_H
#define ZELK_DATABASE_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#include <new>
#include <stdexcept>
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
inline const char *const XpFileNames[XpFileCount] = {
    // ORDER XpFile
    "earth_fix.dat",
    "earth_nav.dat",
    "earth_awy.dat",
    "apt.dat",
};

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
inline const char *const DbFileNames[DbFileCount] = {
    // ORDER DbFile
    "airports.csv", "runways.csv", "airport-frequencies.csv", "navaids.csv",
    "fixes.csv",    "airways.csv", "procedures.csv",          "ils.csv",
};

// Makes room in `table` for `more` elements (estimated before a file is read; -1 when not
// known), so that it is not copied as it grows: a table copied while it grows holds twice its
// size for that moment. Room that the memory left cannot give is left out: it only saves copies.
template <class T>
void Reserve(std::vector<T> &table, long more)
{
    if (more <= 0) return;
    try {
        table.reserve(table.size() + static_cast<size_t>(more));
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) {
    }
}

// ---- what a record tells of itself

// 1 when the part serves `runway` (its runways are ALL, but for exceptRunways, or list it; a
// blank runway is served by every part).
int ProcedureServesRunway(const DbProcedure &part, const char *runway);

// Parses "SID", "STAR", "APPROACH" (or "APP", any case, blanks around); -1 otherwise.
int ParseProcKind(const char *text);

// The index of the first point of `airway` with identifier `ident` within maxNm of (lat, lon),
// or -1.
int AirwayPointIndex(const DbAirway &airway, const char *ident, double lat, double lon, double maxNm);

// 1 when the leg between the adjacent points `from` and `to` of the airway may be flown from
// `from` to `to`; 0 when it is one way the other way or the points are not adjacent.
int AirwayLegFlyable(const DbAirway &airway, size_t from, size_t to);

// The points of the airway that can be flown to from point `at` along its legs, one way
// legs respected: *first .. *last (both include `at`).
void AirwayReachable(const DbAirway &airway, size_t at, size_t *first, size_t *last);

// A found waypoint and its distance.
struct DbHit {
    double distanceNm;
    uint32_t index;
};

}  // namespace zelk

#endif
