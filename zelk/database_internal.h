// database_internal.h - the tables a load builds, shared by the two readers of a database.
//
// database.cpp reads the CSV files and answers the queries of database.h; database_xplane.cpp
// reads X-Plane's navigation files (the folder `xplane` of the database directory) into the
// same tables. A load builds a new Database aside and swaps it in whole. The helpers below
// are the ones both readers use; everything here is internal to those two files and their
// tests.
#ifndef ZELK_DATABASE_INTERNAL_H
#define ZELK_DATABASE_INTERNAL_H

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "detmath/detmath.h"
#include "zelk/airway_index.h"
#include "zelk/database.h"
#include "zelk/geo.h"
#include "zelk/variation.h"
#include "zelk/xplane_dat.h"

namespace zelk {
namespace loader {

const int GridBands = 180;    // 1-degree latitude bands, band 0 from 90 S
const int GridCols = 360;     // 1-degree longitude columns, column 0 from 180 W
const int GridCount = 5;      // one grid per SearchSet bit
const double DmeMergeNm = 5;  // a DME or TACAN this close to a VOR of its ident is that VOR's

struct GridEntry {
    double lat, lon, cosLat;
    uint32_t index;
};

// Waypoints of one search set bucketed by cell (compressed rows: cellStart[cell] ..
// cellStart[cell + 1] index `entries`).
struct Grid {
    std::vector<uint32_t> cellStart;
    std::vector<GridEntry> entries;

    static int Band(double lat)
    {
        int b = static_cast<int>(floor(lat * DegPerRad + 90.0));
        return b < 0 ? 0 : (b >= GridBands ? GridBands - 1 : b);
    }
    static int Col(double lonWest)
    {
        double east = -lonWest * DegPerRad + 180.0;
        long c = static_cast<long>(floor(east));
        if (c < 0 || c >= GridCols) c = ((c % GridCols) + GridCols) % GridCols;  // off the usual range
        return static_cast<int>(c);
    }
    static uint32_t Cell(const DbWpt &w)
    {
        return static_cast<uint32_t>(Band(w.lat) * GridCols + Col(w.lon));
    }

    // The grid of `members`, whose cells (Cell) are `cells`, one for each.
    void Build(const std::vector<DbWpt> &wpts, const std::vector<uint32_t> &members,
               const std::vector<uint32_t> &cells)
    {
        cellStart.assign(GridBands * GridCols + 1, 0);
        entries.resize(members.size());
        for (uint32_t c : cells) cellStart[c + 1]++;
        for (size_t c = 1; c < cellStart.size(); c++) cellStart[c] += cellStart[c - 1];
        std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
        for (size_t i = 0; i < members.size(); i++) {
            uint32_t m = members[i];
            const DbWpt &w = wpts[m];
            GridEntry &e = entries[fill[cells[i]]++];
            e.lat = w.lat;
            e.lon = w.lon;
            e.cosLat = w.cosLat;
            e.index = m;
        }
    }

    // The cells that hold every point within radiusNm of (lat, lon) (cosLat its latitude's
    // cosine): bands b0..b1, columns c0..c1 (unwrapped: a column k is cell column k mod
    // GridCols; c1 - c0 + 1 = GridCols for whole bands).
    struct Box {
        int b0, b1, c0, c1;
    };
    static Box BoxAround(double lat, double cosLat, double lon, double radiusNm)
    {
        Box box = {0, GridBands - 1, 0, GridCols - 1};
        double a = radiusNm / EarthRadiusNm;
        if (a >= Pi / 2) return box;
        box.b0 = Band(lat - a);
        box.b1 = Band(lat + a);
        double s = cosLat > 1e-12 ? detmath::Sin(a) / cosLat : 2;
        if (lat + a < Pi / 2 && lat - a > -Pi / 2 && s < 1) {
            double dLonDeg = detmath::Asin(s) * DegPerRad;
            double east = -lon * DegPerRad + 180.0;
            box.c0 = static_cast<int>(floor(east - dLonDeg));
            box.c1 = static_cast<int>(floor(east + dLonDeg));
            if (box.c1 - box.c0 + 1 >= GridCols) box.c0 = 0, box.c1 = GridCols - 1;
        }
        return box;
    }
    static int Wrapped(int k) { return ((k % GridCols) + GridCols) % GridCols; }

    // Calls visit(cell) for every cell of `box` that is not in `skip` (null: none skipped), a
    // cell being band x GridCols + column.
    template <class Visit>
    static void ForEachCell(const Box &box, const Box *skip, Visit &&visit)
    {
        int width = box.c1 - box.c0 + 1, skipWidth = skip != nullptr ? skip->c1 - skip->c0 + 1 : 0;
        int skipStart = skip != nullptr ? Wrapped(skip->c0) : 0;
        for (int b = box.b0; b <= box.b1; b++) {
            bool skipBand = skip != nullptr && b >= skip->b0 && b <= skip->b1;
            if (skipBand && skipWidth >= GridCols) continue;
            size_t row = static_cast<size_t>(b) * GridCols;
            int c = Wrapped(box.c0), fromSkip = Wrapped(c - skipStart);  // columns past skip's first
            for (int k = 0; k < width; k++) {
                if (!skipBand || fromSkip >= skipWidth) visit(row + static_cast<size_t>(c));
                if (++c == GridCols) c = 0;
                if (++fromSkip == GridCols) fromSkip = 0;
            }
        }
    }

    // Calls visit(entry) for every entry of `cell`.
    template <class Visit>
    void VisitCell(size_t cell, Visit &&visit) const
    {
        if (entries.empty()) return;
        for (uint32_t i = cellStart[cell]; i < cellStart[cell + 1]; i++) visit(entries[i]);
    }

    // Calls visit(entry, h) for every entry within radiusNm (h = haversine term).
    template <class Visit>
    void Scan(double lat, double lon, double radiusNm, Visit &&visit) const
    {
        double hMax = NmToHaversine(radiusNm);
        double cosLat = detmath::Cos(lat);
        if (entries.empty()) return;
        ForEachCell(BoxAround(lat, cosLat, lon, radiusNm), nullptr, [&](size_t cell) {
            VisitCell(cell, [&](const GridEntry &e) {
                double h = HaversineTerm(lat, cosLat, lon, e.lat, e.cosLat, e.lon);
                if (h <= hMax) visit(e, h);
            });
        });
    }
};

// A waypoint's identifier in the hash, with what the X-Plane readers match a reference by
// (type, region, en route or not), so that a look-up reads no waypoint that is not the one.
struct Key {
    char ident[12];  // NUL-padded
    uint32_t hash;   // HashIdent(ident), compared before the text
    uint32_t wpt;
    uint32_t next;   // next key of the same bucket, NoKey = end
    bool alternate;  // an airport's GPS code beside its identifier in the file
    uint8_t type;    // the waypoint's WptType
    char region[3];  // its DbWpt.region
    bool enRoute;    // its DbWpt.area is ""
};
const uint32_t NoKey = 0xFFFFFFFFu;

// The X-Plane files a database directory offers (database_xplane.cpp finds them): each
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
    std::vector<Key> keys;
    std::vector<uint32_t> buckets;
    Grid grids[GridCount];     // by SearchSet bit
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

// The helpers database.cpp defines for both readers.
uint32_t HashIdent(const char *ident);
// Adds `ident` as a key of waypoint number `wpt`, which is (or is about to be) `w`.
void AddKey(Database &d, const char *ident, uint32_t wpt, const DbWpt &w, bool alternate = false);
void BuildHash(Database &d);
void FindIdentIn(const Database &d, const char *ident, std::vector<uint32_t> *out);

// Calls visit(key) for every key of `ident` along its hash chain (an airport can have two: its
// identifier and its GPS code); stops when visit returns false.
template <class Visit>
void ForEachKeyOf(const Database &d, const char *ident, Visit &&visit)
{
    if (d.buckets.empty()) return;
    uint32_t hash = HashIdent(ident);
    uint32_t mask = static_cast<uint32_t>(d.buckets.size() - 1);
    for (uint32_t k = d.buckets[hash & mask]; k != NoKey; k = d.keys[k].next) {
        const Key &key = d.keys[k];
        if (key.hash == hash && strcmp(key.ident, ident) == 0 && !visit(key)) return;
    }
}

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

// Reserve for the waypoint and key tables.
void ReserveWaypoints(Database &d, long rows);

int32_t FindAirportIn(const Database &d, const char *ident);
DbWpt NewWpt(const char *ident, double lat, double lon, int type, int wclass);
uint32_t TenthsKhz(double value, double unitsPerTenthKhz);
// The DMEs and TACANs held back while their file was read: each one joins the navaids unless
// a navaid of its identifier within DmeMergeNm already stands for it (a VOR, or with
// `besideAnyNavaid` any navaid) or another held-back one was added there. Builds the
// identifier hash first, for its look-ups.
void AddPendingDmes(Database &d, const std::vector<DbWpt> &pending, bool besideAnyNavaid);
double VariationIn(const Database &d, double lat, double lon);  // VariationField::At

// What database_xplane.cpp and database_apt.cpp add to a load, in the order LoadDatabase calls
// it. A loader returns false when no file of its kind was read (none there, or every one
// refused: one line each), and the CSV table is then read.
void FindXplaneFolder(Database &d);          // fills d.xplane
bool LoadXplaneAirports(Database &d);        // apt.dat: airports, runways, frequencies
bool LoadXplaneNavaids(Database &d);         // earth_nav.dat: navaids and localizers
bool LoadXplaneFixes(Database &d);           // earth_fix.dat
void FinishXplaneLocalizers(Database &d);    // their magnetic courses, after the variations
bool LoadXplaneAirways(Database &d);         // earth_awy.dat, after fixes and navaids
void ReportXplaneCycles(const Database &d);  // one line when the files are of different cycles

// Reads one kind of X-Plane file: the candidates of `which` in layer order, each opened and
// its version checked against `known` (0-terminated), then read(file, &rows, &bad). A file
// that cannot be read, is empty, is of another version or has more bad rows than good ones
// is refused: what it added to the tables is taken back, one line names it and what is read
// instead (the next layer's file or the CSV table). Returns true with the file's counts in
// d.stats when one was read.
bool ReadXplaneFile(Database &d, XpFile which, const int *known,
                    const std::function<void(DatFile &file, long *rows, long *bad)> &read);
// The procedures of `airport`, its CIFP file read on first use.
const AirportProcedures &XplaneProcedures(Database &d, const char *airport);

}  // namespace loader
}  // namespace zelk

#endif
