// database_xplane_airways.cpp - earth_awy.dat in the database's airway table.
//
// Each segment names its two points by identifier, region and type among the en-route fixes
// and navaids (version 640: by identifier and position, a point no fix or navaid is near being
// a point of its own); its names (joined by '-') each get the segment. The segments are then
// chained into pieces (xplane_airways.h), each piece one DbAirway. A file of 160,000 segments
// asks the identifier hash 320,000 times, each look-up two reads far apart in memory (the
// bucket, then the key): the rows are therefore resolved in batches, the buckets of a whole
// batch fetched first, then its keys, then compared, so that the batch waits for memory about
// once instead of once per look-up.
#include "zelk/database_xplane_airways.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "zelk/database_tables.h"
#include "zelk/database_xplane_folder.h"
#include "zelk/ident_hash.h"
#include "zelk/text.h"
#include "zelk/xplane_airways.h"
#include "zelk/xplane_dat.h"
#include "zelk/xplane_rows.h"

namespace zelk {
namespace loader {

namespace {

const int AwyVersions[] = {1101, 1100, 640, 0};  // the versions read (0-terminated)
const uint32_t OwnPointBase = 0x80000000u;       // airway points of their own (version 640)
const size_t BatchRows = 64;                     // rows resolved together

// An en-route fix or navaid a segment names.
struct EnRouteRef {
    char ident[12];
    char region[3];
    uint8_t type;   // WptType
    uint32_t hash;  // HashIdent(ident)
    int64_t found;  // the waypoint, -1 = none; or a point of its own (OwnPointBase + n)
    bool resolved;  // found is final (a version 640 point, resolved as it was read)
};

// One segment row read, its points still to be found.
struct PendingRow {
    EnRouteRef ends[2];
    uint8_t direction;     // AirwayDirection
    size_t names, length;  // its names in the batch's text
};

void Prefetch(const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Finds every unresolved end of the rows: the first en-route waypoint of its identifier,
// type and region in table order, as a look-up one by one would. The buckets of all of them
// are asked for first, then the first keys of their chains, then the chains are walked.
void ResolveEnds(const Database &d, PendingRow *rows, size_t count)
{
    if (d.idents.buckets.empty()) return;
    uint32_t mask = static_cast<uint32_t>(d.idents.buckets.size() - 1);
    uint32_t heads[BatchRows][2];
    for (size_t i = 0; i < count; i++)
        for (const EnRouteRef &end : rows[i].ends)
            if (!end.resolved) Prefetch(&d.idents.buckets[end.hash & mask]);
    for (size_t i = 0; i < count; i++) {
        for (int p = 0; p < 2; p++) {
            const EnRouteRef &end = rows[i].ends[p];
            heads[i][p] = end.resolved ? NoKey : d.idents.buckets[end.hash & mask];
            if (heads[i][p] != NoKey) Prefetch(&d.idents.keys[heads[i][p]]);
        }
    }
    for (size_t i = 0; i < count; i++) {
        for (int p = 0; p < 2; p++) {
            EnRouteRef &end = rows[i].ends[p];
            if (end.resolved) continue;
            end.found = -1;
            for (uint32_t k = heads[i][p]; k != NoKey; k = d.idents.keys[k].next) {
                const Key &key = d.idents.keys[k];
                if (key.hash == end.hash && key.type == end.type && key.enRoute &&
                    memcmp(key.ident, end.ident, sizeof key.ident) == 0 &&
                    memcmp(key.region, end.region, sizeof key.region) == 0) {
                    end.found = key.wpt;
                    break;
                }
            }
        }
    }
}

// The en-route fix or navaid of `ident` nearest to (lat, lon) within a mile: how the older
// airway files name their points. -1 when there is none.
int32_t FindNearbyPoint(const Database &d, const char *ident, double lat, double lon)
{
    const double MaxNm = 1.0;
    int32_t best = -1;
    double bestNm = MaxNm;
    d.idents.ForEach(ident, [&](const Key &key) {
        const DbWpt &w = d.wpts[key.wpt];
        if (w.type == WPT_AIRPORT || w.area[0] != '\0') return true;
        double nm = DistanceNm(lat, lon, w.lat, w.lon);
        if (nm < bestNm || (best < 0 && nm <= bestNm)) {
            best = static_cast<int32_t>(key.wpt);
            bestNm = nm;
        }
        return true;
    });
    return best;
}

// The airway names numbered in the order first met: a table of open addressing over their
// text (a file names the same few thousand airways 160,000 times).
class NameNumbers {
  public:
    void Clear()
    {
        slots_.assign(1024, Slot());
        count_ = 0;
    }
    // The number of `name` (an identifier of at most 15 characters); *added when it is new.
    uint32_t Of(const char *name, bool *added)
    {
        if (count_ * 2 >= slots_.size()) Grow();
        Slot key;
        CopyField(key.name, sizeof key.name, name);
        key.hash = HashIdent(key.name);
        Slot &slot = Find(key);
        *added = !slot.used;
        if (*added) {
            slot = key;
            slot.used = true;
            slot.number = count_++;
        }
        return slot.number;
    }

  private:
    struct Slot {
        char name[16] = {};
        uint32_t hash = 0, number = 0;
        bool used = false;
    };
    Slot &Find(const Slot &key)
    {
        size_t mask = slots_.size() - 1;
        size_t at = key.hash & mask;
        while (slots_[at].used && (slots_[at].hash != key.hash || memcmp(slots_[at].name, key.name, 16) != 0))
            at = (at + 1) & mask;
        return slots_[at];
    }
    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot &s : old)
            if (s.used) Find(s) = s;
    }
    std::vector<Slot> slots_;
    uint32_t count_ = 0;
};

// What the file's rows give: the names, the segments, the points of their own.
class AirwayRows {
  public:
    explicit AirwayRows(const Database &d) : d_(d) {}

    void Clear()
    {
        nameNumbers_.Clear();
        names.clear();
        segments.clear();
        ownPoints.clear();
        ownNumbers_.clear();
        batch_.clear();
        batchNames_.clear();
    }

    // Takes a row that reads; Flush resolves it.
    void Take(const XpAwyRow &r)
    {
        PendingRow row;
        for (int p = 0; p < 2; p++) {
            EnRouteRef &end = row.ends[p];
            CopyField(end.ident, sizeof end.ident, r.ident[p]);  // NUL-padded, as the keys are
            CopyField(end.region, sizeof end.region, r.region[p]);
            end.type = 0;
            end.hash = 0;
            end.resolved = r.type[p] == 0;
            if (end.resolved) {  // version 640: by position
                end.found = FindNearbyPoint(d_, end.ident, r.lat[p], r.lon[p]);
                if (end.found < 0) end.found = OwnPoint(end.ident, r.lat[p], r.lon[p]);
                continue;
            }
            end.type = static_cast<uint8_t>(r.type[p] == XpAwyFix   ? WPT_INTERSECTION
                                            : r.type[p] == XpAwyNdb ? WPT_NDB
                                                                    : WPT_VOR);
            end.hash = HashIdent(end.ident);
            end.found = -1;
        }
        row.direction = static_cast<uint8_t>(r.direction == 'F'   ? AirwayForwardOnly
                                             : r.direction == 'B' ? AirwayBackwardOnly
                                                                  : AirwayBothWays);
        row.names = batchNames_.size();
        row.length = r.names.size();
        batchNames_.append(r.names.data(), r.names.size());
        batch_.push_back(row);
    }

    bool BatchFull() const { return batch_.size() == BatchRows; }

    // Resolves the rows taken since the last call, in their order; counts them.
    void Flush(long *rows, long *bad)
    {
        ResolveEnds(d_, batch_.data(), batch_.size());
        for (const PendingRow &row : batch_) {
            if (AddSegments(row))
                ++*rows;
            else
                ++*bad;  // unreadable, or a point the fixes and navaids do not have
        }
        batch_.clear();
        batchNames_.clear();
    }

    std::vector<std::string> names;       // by number
    std::vector<AirwaySegment> segments;  // one per segment and name
    std::vector<DbProcPoint> ownPoints;   // by number - OwnPointBase

  private:
    // Version 640 names its points by identifier and position: one that no fix or navaid of
    // its identifier is near is a point of its own (as in airways.csv), numbered from
    // OwnPointBase, one number per identifier and position.
    int64_t OwnPoint(const char *ident, double lat, double lon)
    {
        char key[64];
        snprintf(key, sizeof key, "%s %.7f %.7f", ident, lat, lon);
        auto it = ownNumbers_.emplace(key, static_cast<uint32_t>(OwnPointBase + ownPoints.size())).first;
        if (it->second == OwnPointBase + ownPoints.size()) {
            DbProcPoint point;
            memset(&point, 0, sizeof point);
            CopyField(point.ident, sizeof point.ident, ident);
            point.lat = lat;
            point.lon = lon;
            point.waypoint = -1;
            ownPoints.push_back(point);
        }
        return static_cast<int64_t>(it->second);
    }

    // The segments of a row whose ends were looked up: one per name (split at '-': "V27-V4" is
    // on both); false when a point is missing, a name does not read or the ends are one point.
    bool AddSegments(const PendingRow &row)
    {
        if (row.ends[0].found < 0 || row.ends[1].found < 0) return false;
        std::string_view text(batchNames_.data() + row.names, row.length);
        rowNames_.clear();
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('-', start);
            if (end == std::string_view::npos) end = text.size();
            char name[16];
            if (end > start) {
                if (!ToIdent(text.substr(start, end - start), name, sizeof name)) return false;
                bool added;
                uint32_t number = nameNumbers_.Of(name, &added);
                if (added) names.push_back(name);
                rowNames_.push_back(number);
            }
            start = end + 1;
        }
        if (rowNames_.empty() || row.ends[0].found == row.ends[1].found) return false;
        for (uint32_t name : rowNames_)
            segments.push_back({name, static_cast<uint32_t>(row.ends[0].found),
                                static_cast<uint32_t>(row.ends[1].found), row.direction});
        return true;
    }

    const Database &d_;
    NameNumbers nameNumbers_;
    std::unordered_map<std::string, uint32_t> ownNumbers_;
    std::vector<PendingRow> batch_;
    std::string batchNames_;  // the names of the batch's rows, one after the other
    std::vector<uint32_t> rowNames_;
};

}  // namespace

bool LoadXplaneAirways(Database &d)
{
    AirwayRows taken(d);
    bool read = ReadXplaneFile(d, XpAirways, AwyVersions, [&](DatFile &file, long *rows, long *bad) {
        taken.Clear();
        long expected = EstimateRows(file);  // and some rows give a segment to two names
        Reserve(taken.segments, expected + expected / 8);
        XpAwyRow r;
        while (DatNextRow(file)) {
            if (!ParseAwyRow(file, &r)) {
                ++*bad;
                continue;
            }
            taken.Take(r);
            if (taken.BatchFull()) taken.Flush(rows, bad);
        }
        taken.Flush(rows, bad);
    });
    if (!read) return false;
    std::vector<AirwayPiece> pieces;
    ChainAirways(std::move(taken.segments), &pieces);
    d.airways.reserve(d.airways.size() + pieces.size());
    for (const AirwayPiece &piece : pieces) {
        DbAirway airway;
        CopyField(airway.name, sizeof airway.name, taken.names[piece.name]);
        airway.points.reserve(piece.points.size());
        for (size_t k = 0; k < piece.points.size(); k++) {
            uint32_t index = piece.points[k];
            if (k + 4 < piece.points.size() && piece.points[k + 4] < OwnPointBase)
                Prefetch(&d.wpts[piece.points[k + 4]]);
            if (index >= OwnPointBase) {
                airway.points.push_back(taken.ownPoints[index - OwnPointBase]);
                continue;
            }
            const DbWpt &w = d.wpts[index];
            DbProcPoint point;
            memset(&point, 0, sizeof point);
            memcpy(point.ident, w.ident, sizeof point.ident);
            point.lat = w.lat;
            point.lon = w.lon;
            point.waypoint = static_cast<int32_t>(index);
            airway.points.push_back(point);
        }
        for (uint8_t direction : piece.legDirection) {
            if (direction != AirwayBothWays) {
                airway.legDirection = piece.legDirection;
                break;
            }
        }
        d.airways.push_back(std::move(airway));
    }
    return true;
}

}  // namespace loader
}  // namespace zelk
