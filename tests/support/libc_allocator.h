// libc_allocator.h - the C library's own malloc family (glibc's __libc_* entry points), for the
// programs that define malloc and friends themselves to count what is allocated (the heap
// test's counting allocator, the library benchmark's heap meter) and forward each call here.
#ifndef TESTS_SUPPORT_LIBC_ALLOCATOR_H
#define TESTS_SUPPORT_LIBC_ALLOCATOR_H

#include <stddef.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

#endif
