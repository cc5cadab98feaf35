// arena_test.cpp - the 32-bit arena: NavData, records below 4 GiB, free lists.
#include <gtest/gtest.h>
#include <stdint.h>

#include "zelk/arena.h"

namespace {

// The sum is made in uintptr_t, so a block that starts below the limit but runs past it fails too,
// provided pointers are 64 bits wide.
bool Below4GiB(const void *p, size_t bytes)
{
    return reinterpret_cast<uintptr_t>(p) + bytes <= uintptr_t(0xFFFFFFFFu);
}

TEST(Arena, NavDataIsOneZeroedBlockBelow4GiB)
{
    NavData *nav = zelk::Nav();
    ASSERT_NE(nav, nullptr);
    EXPECT_GE(sizeof(NavData), 1038276u);
    EXPECT_TRUE(Below4GiB(nav, sizeof(NavData)));
    EXPECT_EQ(nav, zelk::Nav());
    EXPECT_TRUE(zelk::InArena(nav));
}

TEST(Arena, RecordsAreZeroedAlignedAndReused)
{
    WptRecord *a = zelk::ArenaNew<WptRecord>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Below4GiB(a, sizeof *a));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(a);
    for (size_t i = 0; i < sizeof *a; i++) ASSERT_EQ(bytes[i], 0) << i;
    // A nonzero value goes in before the block is freed. Otherwise the zero check on b could pass
    // on bytes that were never written, without showing that a reused block is cleared.
    a->Lat = 1.5;
    size_t used = zelk::ArenaBytesInUse();
    zelk::ArenaDelete(a);
    // The count falls by exactly the record's size, so bytes in use include no header or padding
    // for this type.
    EXPECT_EQ(zelk::ArenaBytesInUse(), used - sizeof(WptRecord));
    WptRecord *b = zelk::ArenaNew<WptRecord>();
    EXPECT_EQ(b, a);         // the freed block of that size comes back
    EXPECT_EQ(b->Lat, 0.0);  // zeroed again
    zelk::ArenaDelete(b);
    zelk::ArenaFree(nullptr, 12);  // ignored
}

TEST(Arena, PtrFieldsHoldArenaAddresses)
{
    WptRecord *a = zelk::ArenaNew<WptRecord>();
    WptRecord *b = zelk::ArenaNew<WptRecord>();
    a->Next = b;
    b->Prev = a;
    EXPECT_EQ(a->Next.get(), b);
    EXPECT_EQ(b->Prev.get(), a);
    zelk::ArenaDelete(a);
    zelk::ArenaDelete(b);
}

TEST(Arena, RefusesWhenExhausted)
{
    // One byte more than the whole capacity cannot fit, whatever earlier tests left allocated.
    // Refusal is a null pointer.
    EXPECT_EQ(zelk::ArenaAlloc(zelk::ArenaCapacity() + 1), nullptr);
}

}  // namespace
