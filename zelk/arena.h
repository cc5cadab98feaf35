// arena.h - the 32-bit addressable memory of the ZELK library and its NavData block.
//
// The gauge sees the library's records through 32-bit pointer fields (Ptr32), so NavData and
// every record the library hands out (list records, flight-plan records) live in one region
// below 4 GiB: on 64-bit Linux an mmap with MAP_32BIT, on Win32 ordinary memory. Blocks are
// zeroed on allocation and go back to a free list of their size when freed; under ASan a freed
// block is poisoned so a stale record pointer shows at once. Internal to zelk/ (not exported).
#ifndef ZELK_ARENA_H
#define ZELK_ARENA_H

#include <stddef.h>

#include "shell/navdata.h"

namespace zelk {

// The NavData block, zeroed at its first use and kept until the library is unloaded. Never
// null (the first block of the arena; a library that cannot map it aborts with a message).
NavData *Nav();

// A zeroed block of `bytes` (8-byte aligned) in 32-bit addressable memory; nullptr when the
// arena is exhausted (a line on stderr says so once).
void *ArenaAlloc(size_t bytes);

// Gives back a block from ArenaAlloc of the same `bytes`; null is ignored.
void ArenaFree(void *block, size_t bytes);

// Typed forms for the shared records (WptRecord, RwyRecord, NameRecord, ...).
template <class T>
T *ArenaNew()
{
    return static_cast<T *>(ArenaAlloc(sizeof(T)));
}
template <class T>
void ArenaDelete(T *record)
{
    ArenaFree(record, sizeof(T));
}

// Bytes handed out and not given back (NavData included), and the arena's capacity.
size_t ArenaBytesInUse();
size_t ArenaCapacity();

// Nonzero when `address` lies inside the arena (tests, asserts).
int InArena(const void *address);

}  // namespace zelk

#endif
