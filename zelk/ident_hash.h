// ident_hash.h - the chained hash both of the database's indexes keep (database_index.h,
// airway_index.h): the hash of an identifier, and a table's entries linked into buckets.
// Internal to zelk/.
#ifndef ZELK_IDENT_HASH_H
#define ZELK_IDENT_HASH_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace zelk {

// The hash of an identifier's text (FNV-1a).
inline uint32_t HashIdent(const char *ident)
{
    uint32_t h = 2166136261u;
    for (; *ident != '\0'; ident++) h = (h ^ static_cast<uint8_t>(*ident)) * 16777619u;
    return h;
}

// Links `entries` (each with its `hash` and a `next`) into `buckets`, a power of two of at least
// twice their count: a bucket holds its first entry, an entry the next of its bucket, `none`
// ending a chain. Linked from the back, so that every chain runs in table order.
template <class Entry>
void LinkChains(std::vector<Entry> &entries, std::vector<uint32_t> &buckets, uint32_t none)
{
    size_t size = 16;
    while (size < entries.size() * 2) size <<= 1;
    buckets.assign(size, none);
    for (size_t i = entries.size(); i-- > 0;) {
        uint32_t b = entries[i].hash & static_cast<uint32_t>(size - 1);
        entries[i].next = buckets[b];
        buckets[b] = static_cast<uint32_t>(i);
    }
}

}  // namespace zelk

#endif
