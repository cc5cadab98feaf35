// arena.cpp - the 32-bit addressable region: a bump area with free lists per block size.
//
// One region of ArenaReserve bytes is reserved at the first allocation (pages are committed
// by the OS as they are touched). A block is rounded up to 8 bytes; a freed block goes on the
// free list of its rounded size (an intrusive singly-linked list through its first word) and
// the next allocation of that size takes it back. Nothing is ever returned to the OS.
#include "zelk/arena.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ZELK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_ASAN 1
#endif
#endif
#if defined(ZELK_ASAN)
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace zelk {

namespace {

const size_t ArenaReserve = size_t(64) << 20;  // address space reserved, committed lazily
const size_t SmallClasses = 512;               // free lists by index for blocks up to 4 KiB

uint8_t *arenaBase;                   // start of the region, null until first use
size_t arenaTop;                      // bytes of the region handed out by the bump
size_t bytesInUse;                    // handed out and not given back
void *smallFree[SmallClasses];        // free lists of blocks of 8 * (index + 1) bytes
std::map<size_t, void *> *largeFree;  // free lists of larger blocks, by rounded size

// The map of larger free lists is made on first use and released when the library is unloaded.
// A block freed by a destructor that runs later still finds a (new) map.
struct LargeFreeOwner {
    ~LargeFreeOwner()
    {
        delete largeFree;
        largeFree = nullptr;
    }
} largeFreeOwner;
bool exhaustedReported;  // the "arena exhausted" line was printed
NavData *navData;        // the NavData block

// Maps the region below 4 GiB, or returns null.
uint8_t *MapRegion(size_t bytes)
{
#if defined(_WIN32)
    // Win32 addresses are 32-bit; reserve and commit (pages are zero-filled on first touch).
    return static_cast<uint8_t *>(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
    int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    void *region = MAP_FAILED;
#if defined(MAP_32BIT)
    region = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags | MAP_32BIT, -1, 0);
#endif
    if (region == MAP_FAILED) {
        // No MAP_32BIT (or it failed): ask for a low address as a hint and check the result.
        region = mmap(reinterpret_cast<void *>(uintptr_t(0x40000000)), bytes, PROT_READ | PROT_WRITE, flags,
                      -1, 0);
    }
    if (region == MAP_FAILED) return nullptr;
    uintptr_t end = reinterpret_cast<uintptr_t>(region) + bytes;
    if (end > uintptr_t(0xFFFFFFFFu)) {
        munmap(region, bytes);
        return nullptr;
    }
    return static_cast<uint8_t *>(region);
#endif
}

bool EnsureRegion()
{
    if (arenaBase != nullptr) return true;
    arenaBase = MapRegion(ArenaReserve);
    if (arenaBase == nullptr) {
        fprintf(stderr, "ZELK: cannot map %zu bytes of 32-bit addressable memory\n", ArenaReserve);
        return false;
    }
    POISON(arenaBase, ArenaReserve);
    return true;
}

size_t RoundUp(size_t bytes)
{
    return bytes == 0 ? 8 : (bytes + 7) & ~size_t(7);
}

void **FreeListOf(size_t rounded)
{
    if (rounded / 8 - 1 < SmallClasses) return &smallFree[rounded / 8 - 1];
    if (largeFree == nullptr) largeFree = new std::map<size_t, void *>;
    return &(*largeFree)[rounded];
}

}  // namespace

void *ArenaAlloc(size_t bytes)
{
    if (!EnsureRegion()) return nullptr;
    size_t rounded = RoundUp(bytes);
    void **freeList = FreeListOf(rounded);
    void *block = *freeList;
    if (block != nullptr) {
        UNPOISON(block, rounded);
        void *next;
        memcpy(&next, block, sizeof next);
        *freeList = next;
    } else {
        if (rounded > ArenaReserve - arenaTop) {
            if (!exhaustedReported) fprintf(stderr, "ZELK: record memory exhausted\n");
            exhaustedReported = true;
            return nullptr;
        }
        block = arenaBase + arenaTop;
        arenaTop += rounded;
        UNPOISON(block, rounded);
    }
    memset(block, 0, rounded);
    bytesInUse += rounded;
    return block;
}

void ArenaFree(void *block, size_t bytes)
{
    if (block == nullptr) return;
    size_t rounded = RoundUp(bytes);
    void **freeList = FreeListOf(rounded);
    memcpy(block, freeList, sizeof(void *));
    *freeList = block;
    POISON(block, rounded);
    bytesInUse -= rounded;
}

NavData *Nav()
{
    if (navData == nullptr) {
        navData = ArenaNew<NavData>();
        if (navData == nullptr) abort();
    }
    return navData;
}

size_t ArenaBytesInUse()
{
    return bytesInUse;
}

size_t ArenaCapacity()
{
    return ArenaReserve;
}

int InArena(const void *address)
{
    const uint8_t *p = static_cast<const uint8_t *>(address);
    return arenaBase != nullptr && p >= arenaBase && p < arenaBase + arenaTop;
}

}  // namespace zelk
