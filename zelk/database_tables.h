// database_tables.h - the tables one load builds, and what every reader of a database file
// uses to fill them.
//
// A load (database.cpp) builds a new Database aside, has the readers fill its tables (the CSV
// files: database_csv.h; X-Plane's: database_xplane.h, database_apt.h,
// database_xplane_airways.h), builds its indexes and its variation field, and swaps it in
// whole. The bookkeeping of the load (closed airports, airport ids, localizers waiting for the
// variation) lives here too, and is cleared when the load is done. Internal to the database's
// files and their tests.
#ifndef ZELK_DATABASE_TABLES_H
#define ZELK_DATABASE_TABLES_H

#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "zelk/airway_index.h"
#include "zelk/database_index.h"
#include "zelk/database_records.h"
#include "zelk/variation.h"

namespace zelk {
namespace loader {

// The X-Plane files a database directory offers (FindXplaneFolder finds them): each
// file in every layer that has it, and the CIFP folders in layer order.
struct XplaneFolder {
    std::vector<std::string> candidates[XpFileCount];  // by XpFile, in layer order (NAME or NAME.gz)
    std::string files[XpFileCount];     // the file read, by XpFile; "" = none (the CSV table is read)
    std::string cycles[XpFileCount];    // their data cycles ("2401"), as the headers say
    std::vector<std::string> cifpDirs;  // CIFP folders, the first holding an airport's file wins;
                                        // empty = procedures come from procedures.csv
};

// The procedures of one airport's CIFP file, read on first use (empty without a file).
typedef std::vector<DbProcedure> AirportProcedures;

// An X-Plane localizer whose magnetic course is worked out once the variations are known.
struct PendingCourse {
    uint32_t ils;     // index into Database::ils
    double lat, lon;  // radians, the localizer
    double trueDeg;   // its true bearing from the file
};

// An airport's "id" in airports.csv (OurAirports' own number for it) and its waypoint, -1 for a
// closed airport.
struct AirportId {
    long id;
    int32_t wpt;
};

struct Database {
    std::vector<DbWpt> wpts;
    std::vector<DbRunway> runways;
    std::vector<DbProcedure> procedures;
    std::vector<DbAirway> airways;
    AirwayIndex airwayIndex;  // of `airways`, built when they are complete
    std::vector<DbIls> ils;
    IdentIndex idents;         // of `wpts`, built as the readers add them
    PositionIndex positions;   // of `wpts`, built when they are complete
    VariationField variation;  // from the navaids with a published variation
    LoadStats stats;
    std::string dir;
    std::unordered_set<std::string> closedAirports;  // while loading: their rows are skipped, not bad
    std::vector<AirportId> airportIds;               // while loading; sorted by id at the first lookup
    bool airportIdsSorted = false;
    XplaneFolder xplane;
    std::vector<PendingCourse> pendingCourses;                       // while loading
    std::map<std::string, std::unique_ptr<AirportProcedures>> cifp;  // by airport, as read
};

// ---- what the readers share

const double DmeMergeNm = 5;  // a DME or TACAN this close to a VOR of its ident is that VOR's

// Reserve for the waypoint table and its keys.
void ReserveWaypoints(Database &d, long rows);

// A waypoint record with its position's cosine, no variation of its own and no elevation.
DbWpt NewWpt(const char *ident, double lat, double lon, int type, int wclass);

// A frequency in the records' tenths of kHz: `value` times unitsPerTenthKhz, rounded; 0 when
// that is not above 0 or beyond 4e9.
uint32_t TenthsKhz(double value, double unitsPerTenthKhz);

// The airport that the rows of the other files mean by `ident`: the one with that identifier,
// else the first with it as its GPS code (another airport's GPS code can be an identifier of
// its own). -1 when there is none.
int32_t FindAirportIn(const Database &d, const char *ident);

// The waypoint with identifier `ident` nearest to (lat, lon) within maxNm (any type when
// `type` is -1), or -1.
int32_t MatchIn(const Database &d, const char *ident, double lat, double lon, double maxNm, int type);

// The DMEs and TACANs held back while their file was read: each one joins the navaids unless
// a navaid of its identifier within DmeMergeNm already stands for it (a VOR, or with
// `besideAnyNavaid` any navaid) or another held-back one was added there. Builds the
// identifier hash first, for its look-ups.
void AddPendingDmes(Database &d, const std::vector<DbWpt> &pending, bool besideAnyNavaid);

}  // namespace loader
}  // namespace zelk

#endif
