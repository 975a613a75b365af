// Replaces the allocation entry points of the C library with counting ones
// that forward to glibc's own allocator. Nothing else changes: free stays
// glibc's.
#include "alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<uint64_t> allocations{0};

void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

uint64_t HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

extern "C" {

void *malloc(size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}

void *realloc(void *p, size_t size) noexcept {
    Count();
    return __libc_realloc(p, size);
}

void *aligned_alloc(size_t alignment, size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **out, size_t alignment, size_t size) noexcept {
    Count();
    void *p = __libc_memalign(alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
