#include "Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;

}  // namespace

// The sanitizers bring an allocator of their own; figures are taken from release builds.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
void* operator new(std::size_t size) {
    ++allocations;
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

AllocationCounter::AllocationCounter(benchmark::State& state, std::size_t itemsPerIteration)
    : state_(state), itemsPerIteration_(itemsPerIteration), before_(allocations) {}

AllocationCounter::~AllocationCounter() {
    const auto made = static_cast<double>(allocations - before_);
    state_.counters["allocations"] = made / static_cast<double>(state_.iterations() * itemsPerIteration_);
}
