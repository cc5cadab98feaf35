// heap_meter.cpp - HeapMeter of heap_meter.h, and the malloc family that keeps its counts.
#include "heap_meter.h"

#include <malloc.h>

#include "tests/support/libc_allocator.h"

namespace {

size_t inUse;  // usable bytes of the blocks in use
size_t peak;   // the most inUse came to since HeapMeter::Start

void *Taken(void *block)
{
    if (block != nullptr) {
        // The usable size can be read back from the block itself, so Given subtracts exactly what
        // was added here and no size need be stored.
        inUse += malloc_usable_size(block);
        if (inUse > peak) peak = inUse;
    }
    return block;
}

void Given(void *block)
{
    if (block != nullptr) inUse -= malloc_usable_size(block);
}

size_t HeldBytes()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double Mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

}  // namespace

void HeapMeter::Start()
{
    heldAtStart_ = HeldBytes();
    peak = inUse;
}

HeapFigures HeapMeter::Stop() const
{
    // Converted before subtracting, since a stretch may free more than it allocates and the
    // unsigned difference would wrap.
    double held = static_cast<double>(HeldBytes()) - static_cast<double>(heldAtStart_);
    // Never below zero, as Taken keeps peak at or above inUse. With inUse 10 at Start, 50 at most
    // and 30 now, above is 20.
    double above = static_cast<double>(peak - inUse);
    return {Mib(held), Mib(held + above)};
}

extern "C" {
void *malloc(size_t size)
{
    return Taken(__libc_malloc(size));
}
void *calloc(size_t count, size_t size)
{
    return Taken(__libc_calloc(count, size));
}
void *realloc(void *pointer, size_t size)
{
    // Must precede the call, which may release the old block and leave its size unreadable.
    Given(pointer);
    void *block = __libc_realloc(pointer, size);
    // A null result for size 0 means the block was freed, so its bytes stay subtracted.
    if (block == nullptr && pointer != nullptr && size != 0) {  // failed: the old block stays
        Taken(pointer);
        return nullptr;
    }
    return Taken(block);
}
void *memalign(size_t alignment, size_t size)
{
    return Taken(__libc_memalign(alignment, size));
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return Taken(__libc_memalign(alignment, size));
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    *out = Taken(__libc_memalign(alignment, size));
    return *out != nullptr ? 0 : 12;
}
void free(void *pointer)
{
    Given(pointer);
    __libc_free(pointer);
}
}
