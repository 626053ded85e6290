/*
 * Counts allocations from construction to destruction and divides the growth by iterations times
 * items, so it must end after the loop does.
 */
#include "Allocations.h"

#include "support/AllocationCount.h"

AllocationCounter::AllocationCounter(benchmark::State& state, std::size_t itemsPerIteration)
    : state_(state), itemsPerIteration_(itemsPerIteration), before_(AllocationsSoFar()) {}

AllocationCounter::~AllocationCounter() {
    const auto made = static_cast<double>(AllocationsSoFar() - before_);
    state_.counters["allocations"] = made / static_cast<double>(state_.iterations() * itemsPerIteration_);
}
