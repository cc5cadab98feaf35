// database_index.cpp - the identifier hash and the position grids (zelk/database_index.h).
#include "zelk/database_index.h"

#include <algorithm>

#include "shell/navdata.h"
#include "zelk/text.h"

namespace zelk {
namespace loader {

void IdentIndex::Add(const char *ident, uint32_t wpt, const DbWpt &w, bool alternate)
{
    Key k;
    CopyField(k.ident, sizeof k.ident, ident);
    k.hash = HashIdent(k.ident);
    k.wpt = wpt;
    k.next = NoKey;
    k.alternate = alternate;
    k.type = w.type;
    memcpy(k.region, w.region, sizeof k.region);
    k.enRoute = w.area[0] == '\0';
    keys.push_back(k);
}

void IdentIndex::Build()
{
    LinkChains(keys, buckets, NoKey);
}

void IdentIndex::Find(const char *ident, std::vector<uint32_t> *out) const
{
    ForEach(ident, [out](const Key &key) {
        if (std::find(out->begin(), out->end(), key.wpt) == out->end()) out->push_back(key.wpt);
        return true;
    });
}

void PositionIndex::Build(const std::vector<DbWpt> &wpts)
{
    std::vector<uint32_t> members[GridCount], cells[GridCount];
    Reserve(members[4], static_cast<long>(wpts.size()));  // the fixes: most of the table
    Reserve(cells[4], static_cast<long>(wpts.size()));
    for (uint32_t i = 0; i < wpts.size(); i++) {
        const DbWpt &w = wpts[i];
        int set = w.type == WPT_NDB                ? 2
                  : w.type == WPT_VOR              ? 3
                  : w.type == WPT_INTERSECTION     ? 4
                  : w.wclass < CLASS_OTHER_AIRPORT ? 0
                                                   : 1;
        members[set].push_back(i);
        cells[set].push_back(Grid::Cell(w));
    }
    for (int g = 0; g < GridCount; g++) grids[g].Build(wpts, members[g], cells[g]);
}

// Boxes of doubling radius around the place until the nearest found lies within the radius;
// each cell is visited once (a box's cells that the box before held are not visited again, and
// every entry of a visited cell is compared, not only those within the radius). An entry whose
// latitude alone puts it farther than the nearest so far is passed over without its sines.
int32_t PositionIndex::Nearest(double lat, double lon, int sets, double *distanceNm) const
{
    int32_t best = -1;
    double bestH = 2;
    double cosLat = detmath::Cos(lat);
    Grid::Box before = {0, -1, 0, -1};  // none
    for (double radius = 32;; radius *= 2) {
        bool whole = radius >= Pi * EarthRadiusNm;
        Grid::Box box = Grid::BoxAround(lat, cosLat, lon, whole ? Pi * EarthRadiusNm : radius);
        Grid::ForEachCell(box, &before, [&](size_t cell) {
            for (int g = 0; g < GridCount; g++) {
                if ((sets & (1 << g)) == 0) continue;
                grids[g].VisitCell(cell, [&](const GridEntry &e) {
                    // h >= sin^2(dlat / 2) >= (x - x^3 / 6)^2 for x = |dlat| / 2 (at most pi / 2).
                    double x = fabs(e.lat - lat) / 2, low = x - x * x * x / 6;
                    if (low * low * (1 - 1e-12) > bestH) return;
                    double h = HaversineTerm(lat, cosLat, lon, e.lat, e.cosLat, e.lon);
                    if (h < bestH || (h == bestH && static_cast<int32_t>(e.index) < best)) {
                        bestH = h;
                        best = static_cast<int32_t>(e.index);
                    }
                });
            }
        });
        before = box;
        if ((best >= 0 && bestH <= NmToHaversine(radius)) || whole) break;
    }
    if (distanceNm) *distanceNm = best >= 0 ? HaversineToNm(bestH) : 0;
    return best;
}

void PositionIndex::Within(double lat, double lon, double radiusNm, int sets, std::vector<DbHit> *out) const
{
    for (int g = 0; g < GridCount; g++) {
        if ((sets & (1 << g)) == 0) continue;
        grids[g].Scan(lat, lon, radiusNm, [&](const GridEntry &e, double h) {
            out->push_back({HaversineToNm(h), e.index});
        });
    }
}

}  // namespace loader
}  // namespace zelk
