/*
 * Counts heap allocations per thread, so two readings of the counter around an action show what
 * that action allocated on its own thread.
 */
#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;

}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers bring an allocator of their own, which calls this.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++allocations;
}
#else
void* operator new(std::size_t size) {
    ++allocations;
    // For zero bytes malloc may return null, which would pass for a failure here.
    if (void* block = std::malloc(size > 0 ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#endif

std::size_t AllocationsSoFar() {
    return allocations;
}
