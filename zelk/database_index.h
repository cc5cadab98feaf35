// database_index.h - the indexes of the waypoint table: the identifier hash and the position
// grids.
//
// IdentIndex holds every waypoint's identifier (an airport's GPS code too, beside its own) in a
// chained hash, each key with what the X-Plane readers match a reference by, so that a look-up
// reads no waypoint that is not the one. PositionIndex holds one grid of 1 x 1 degree cells
// per search set (SearchSet), the waypoints of the set bucketed by cell: the nearest waypoint
// to a place, and those within a radius. A load builds both over its new table (the hash
// while the readers add waypoints, as they look airports and navaids up; the grids once the
// table is complete). Internal to zelk/.
#ifndef ZELK_DATABASE_INDEX_H
#define ZELK_DATABASE_INDEX_H

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "detmath/detmath.h"
#include "zelk/database_records.h"
#include "zelk/geo.h"
#include "zelk/ident_hash.h"

namespace zelk {
namespace loader {

// ---- the identifier hash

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

struct IdentIndex {
    std::vector<Key> keys;          // in table order
    std::vector<uint32_t> buckets;  // the first key of each bucket, NoKey = none

    // Adds `ident` as a key of waypoint number `wpt`, which is (or is about to be) `w`.
    void Add(const char *ident, uint32_t wpt, const DbWpt &w, bool alternate = false);

    // Links the keys into buckets, every chain in table order: after keys are added (a look-up
    // finds only the keys linked) or taken back.
    void Build();

    // Calls visit(key) for every key of `ident` along its hash chain (an airport can have two:
    // its identifier and its GPS code); stops when visit returns false.
    template <class Visit>
    void ForEach(const char *ident, Visit &&visit) const
    {
        if (buckets.empty()) return;
        uint32_t hash = HashIdent(ident);
        uint32_t mask = static_cast<uint32_t>(buckets.size() - 1);
        for (uint32_t k = buckets[hash & mask]; k != NoKey; k = keys[k].next) {
            const Key &key = keys[k];
            if (key.hash == hash && strcmp(key.ident, ident) == 0 && !visit(key)) return;
        }
    }

    // The waypoints of `ident`, each once, appended to `out` in table order.
    void Find(const char *ident, std::vector<uint32_t> *out) const;
};

// ---- the position grids

const int GridBands = 180;  // 1-degree latitude bands, band 0 from 90 S
const int GridCols = 360;   // 1-degree longitude columns, column 0 from 180 W
const int GridCount = 5;    // one grid per SearchSet bit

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

struct PositionIndex {
    Grid grids[GridCount];  // by SearchSet bit

    // The grids of `wpts`, each waypoint in the grid of its search set.
    void Build(const std::vector<DbWpt> &wpts);

    // The waypoint of `sets` nearest to (lat, lon) at any distance, or -1 when there is none;
    // *distanceNm its distance (null allowed).
    int32_t Nearest(double lat, double lon, int sets, double *distanceNm) const;

    // The waypoints of `sets` within radiusNm of (lat, lon), appended unsorted to `out`.
    void Within(double lat, double lon, double radiusNm, int sets, std::vector<DbHit> *out) const;
};

}  // namespace loader
}  // namespace zelk

#endif
