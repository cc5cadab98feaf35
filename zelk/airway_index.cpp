// airway_index.cpp - AirwayIndex of airway_index.h.
#include "zelk/airway_index.h"

#include <string.h>

#include "zelk/geo.h"
#include "zelk/ident_hash.h"
#include "zelk/text.h"

namespace zelk {

namespace {

// The hash of a name cut to the index's key length.
uint32_t NameHash(const char *name)
{
    // Names that agree in their first NameKeyLength characters get the same hash, so a name cut
    // for display lands in the same chain as its full form.
    char key[AirwayIndex::NameKeyLength + 1];
    CopyField(key, sizeof key, std::string_view(name, strnlen(name, AirwayIndex::NameKeyLength)));
    return HashIdent(key);
}

}  // namespace

void AirwayIndex::Table::Add(uint32_t hash, uint32_t airway, uint32_t point)
{
    entries.push_back({hash, airway, point, NoEntry});
}

void AirwayIndex::Table::Link()
{
    LinkChains(entries, buckets, NoEntry);
}

uint32_t AirwayIndex::Table::First(uint32_t hash) const
{
    // The mask picks a bucket only if their number is a power of two: with 8 buckets, hash 13 goes
    // to 13 & 7 = 5. A table not yet linked has no buckets and reads as an empty chain.
    return buckets.empty() ? NoEntry : buckets[hash & static_cast<uint32_t>(buckets.size() - 1)];
}

void AirwayIndex::Build(const std::vector<DbAirway> &airways)
{
    // Starting from empty tables keeps a rebuild from adding to the entries of the previous one.
    names_ = Table();
    points_ = Table();
    size_t pointCount = 0;
    for (const DbAirway &a : airways) pointCount += a.points.size();
    names_.entries.reserve(airways.size());
    points_.entries.reserve(pointCount);
    for (uint32_t a = 0; a < airways.size(); a++) {
        names_.Add(NameHash(airways[a].name), a, 0);
        const std::vector<DbProcPoint> &points = airways[a].points;
        for (uint32_t k = 0; k < points.size(); k++) points_.Add(HashIdent(points[k].ident), a, k);
    }
    names_.Link();
    points_.Link();
}

void AirwayIndex::Named(const std::vector<DbAirway> &airways, const char *name, size_t width,
                        std::vector<uint32_t> *out) const
{
    uint32_t hash = NameHash(name);
    for (uint32_t e = names_.First(hash); e != NoEntry; e = names_.entries[e].next) {
        const Entry &entry = names_.entries[e];
        // A width under NameKeyLength would miss airways, since names equal over that width could
        // still differ in hash.
        if (entry.hash == hash && strncmp(airways[entry.airway].name, name, width) == 0)
            out->push_back(entry.airway);
    }
}

void AirwayIndex::Through(const std::vector<DbAirway> &airways, const char *ident, double lat, double lon,
                          double maxNm, std::vector<uint32_t> *out) const
{
    uint32_t hash = HashIdent(ident);
    size_t first = out->size();
    for (uint32_t e = points_.First(hash); e != NoEntry; e = points_.entries[e].next) {
        const Entry &entry = points_.entries[e];
        // Chains run in table order, so an airway's entries follow one another and comparing with
        // the last result is enough to drop repeats. The size check keeps a result already in
        // `out` before the call from counting as a repeat.
        if (entry.hash != hash || (out->size() > first && out->back() == entry.airway)) continue;
        // The stored positions are valid only for the table given to Build.
        const DbProcPoint &p = airways[entry.airway].points[entry.point];
        if (strcmp(p.ident, ident) == 0 && DistanceNm(lat, lon, p.lat, p.lon) <= maxNm)
            out->push_back(entry.airway);
    }
}

}  // namespace zelk
