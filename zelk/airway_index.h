// airway_index.h - the airways by name and by point, built with the airway table at each load.
//
// A route string or file names its airways ("J5"), the AIRWAYS pages ask for the airways
// through a waypoint: with the world's 20,000 airway pieces and 200,000 airway points a scan of
// the table for each costs milliseconds. The index answers both from two hashes: names (cut to
// NameKeyLength, the pages' width, so that a name cut for the screen finds its airway too) to
// their airways, and point identifiers to the airways and places they lie at, each in table
// order. Everything here is internal to zelk/.
#ifndef ZELK_AIRWAY_INDEX_H
#define ZELK_AIRWAY_INDEX_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "zelk/database_records.h"

namespace zelk {

class AirwayIndex {
  public:
    static constexpr size_t NameKeyLength = 13;  // names are hashed by this many characters at most

    // Indexes `airways` (the index refers to it: build it again when the table changes).
    void Build(const std::vector<DbAirway> &airways);

    // Appends the airways whose name cut to `width` characters (NameKeyLength or more) is
    // `name` cut to `width`, in table order.
    void Named(const std::vector<DbAirway> &airways, const char *name, size_t width,
               std::vector<uint32_t> *out) const;

    // Appends the airways with a point of identifier `ident` within maxNm of (lat, lon), in
    // table order, each once.
    void Through(const std::vector<DbAirway> &airways, const char *ident, double lat, double lon,
                 double maxNm, std::vector<uint32_t> *out) const;

  private:
    // A chained hash of texts: an entry per airway (names) or airway point (points).
    struct Entry {
        uint32_t hash;
        uint32_t airway, point;
        uint32_t next;  // the next entry of its bucket; NoEntry = the end
    };
    struct Table {
        std::vector<Entry> entries;  // in table order
        std::vector<uint32_t> buckets;
        void Add(uint32_t hash, uint32_t airway, uint32_t point);
        void Link();  // the buckets, every chain in table order
        uint32_t First(uint32_t hash) const;
    };
    static constexpr uint32_t NoEntry = 0xFFFFFFFFu;
    Table names_, points_;
};

}  // namespace zelk

#endif
