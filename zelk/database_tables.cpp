// database_tables.cpp - what every reader of a database file uses to fill the tables
// (zelk/database_tables.h).
#include "zelk/database_tables.h"

#include <math.h>
#include <string.h>

#include <string>
#include <unordered_map>

#include "detmath/detmath.h"
#include "shell/navdata.h"
#include "zelk/geo.h"
#include "zelk/text.h"

namespace zelk {
namespace loader {

void ReserveWaypoints(Database &d, long rows)
{
    Reserve(d.wpts, rows);
    Reserve(d.idents.keys, rows);
}

DbWpt NewWpt(const char *ident, double lat, double lon, int type, int wclass)
{
    DbWpt w;
    // Text fields no reader fills stay empty strings, which carry meaning: FindLegFix and
    // FindNearbyPoint take an empty area as en-route.
    memset(&w, 0, sizeof w);
    w.lat = lat;
    w.lon = lon;
    w.cosLat = detmath::Cos(lat);
    CopyField(w.ident, sizeof w.ident, ident);
    w.type = static_cast<uint8_t>(type);
    w.wclass = static_cast<uint8_t>(wclass);
    w.magVar = NAN;
    w.elevationFt = NoElevation;
    return w;
}

uint32_t TenthsKhz(double value, double unitsPerTenthKhz)
{
    // Halves round up. An X-Plane VOR frequency of 11030 times 100 gives 1103000, which is 110.30
    // MHz.
    double t = floor(value * unitsPerTenthKhz + 0.5);
    // The range test comes before the cast, which is undefined for a value uint32_t cannot hold; a
    // NaN fails both comparisons and gives 0.
    return (t > 0 && t < 4e9) ? static_cast<uint32_t>(t) : 0;
}

int32_t FindAirportIn(const Database &d, const char *ident)
{
    int32_t byIdent = -1, byGps = -1;
    d.idents.ForEach(ident, [&](const Key &key) {
        if (d.wpts[key.wpt].type != WPT_AIRPORT) return true;
        if (!key.alternate) {
            byIdent = static_cast<int32_t>(key.wpt);
            return false;
        }
        // A GPS code match is only remembered and the walk goes on, since a key with the airport's
        // own identifier may still follow and wins.
        if (byGps < 0) byGps = static_cast<int32_t>(key.wpt);
        return true;
    });
    return byIdent >= 0 ? byIdent : byGps;
}

int32_t MatchIn(const Database &d, const char *ident, double lat, double lon, double maxNm, int type)
{
    std::vector<uint32_t> found;
    d.idents.Find(ident, &found);
    int32_t best = -1;
    // Starting at maxNm makes one comparison serve as both limit and nearest so far; a waypoint
    // exactly at maxNm counts, and of equal distances the later one found wins.
    double bestNm = maxNm;
    for (uint32_t w : found) {
        const DbWpt &o = d.wpts[w];
        if (type >= 0 && o.type != type) continue;
        double nm = DistanceNm(lat, lon, o.lat, o.lon);
        if (nm <= bestNm) {
            bestNm = nm;
            best = static_cast<int32_t>(w);
        }
    }
    return best;
}

void AddPendingDmes(Database &d, const std::vector<DbWpt> &pending, bool besideAnyNavaid)
{
    d.idents.Build();
    std::vector<uint32_t> same;
    std::unordered_map<std::string, std::vector<size_t>> taken;  // pending ones kept, by ident
    for (const DbWpt &w : pending) {
        same.clear();
        d.idents.Find(w.ident, &same);
        bool there = false;
        for (uint32_t s : same) {
            const DbWpt &o = d.wpts[s];
            bool standsFor = besideAnyNavaid ? o.type != WPT_AIRPORT : o.type == WPT_VOR;
            if (standsFor && DistanceNm(o.lat, o.lon, w.lat, w.lon) <= DmeMergeNm) there = true;
        }
        // Compared only with those kept, so order matters: with no other navaid near, three of one
        // identifier in line at 0, 4 and 8 NM leave the first and third, the second being dropped.
        for (size_t s : taken[w.ident]) {
            const DbWpt &o = d.wpts[s];
            if (DistanceNm(o.lat, o.lon, w.lat, w.lon) <= DmeMergeNm) there = true;
        }
        if (there) continue;
        // The size before push_back is the index w is about to get, so both uses must precede it.
        taken[w.ident].push_back(d.wpts.size());
        d.idents.Add(w.ident, static_cast<uint32_t>(d.wpts.size()), w);
        d.wpts.push_back(w);
    }
}

}  // namespace loader
}  // namespace zelk
