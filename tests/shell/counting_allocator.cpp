// counting_allocator.cpp - malloc and operator new that count every allocation.
//
// Linked into the heap test only: the program's malloc family forwards to the C library's
// own entry points (__libc_malloc and friends) and counts each call, so a test can show that
// the gauge allocates nothing after install.
#include <stddef.h>

#include <new>

#include "tests/support/libc_allocator.h"

static long allocations;

long HeapAllocationsCount()
{
    return allocations;
}

extern "C" {
void *malloc(size_t size)
{
    allocations++;
    return __libc_malloc(size);
}
void *calloc(size_t count, size_t size)
{
    allocations++;
    return __libc_calloc(count, size);
}
void *realloc(void *pointer, size_t size)
{
    allocations++;
    return __libc_realloc(pointer, size);
}
void *memalign(size_t alignment, size_t size)
{
    allocations++;
    return __libc_memalign(alignment, size);
}
void *aligned_alloc(size_t alignment, size_t size)
{
    allocations++;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    allocations++;
    *out = __libc_memalign(alignment, size);
    return *out != nullptr ? 0 : 12;
}
void free(void *pointer)
{
    __libc_free(pointer);
}
}
