#pragma once

#include <cstddef>

/// How often the calling thread has allocated.
std::size_t AllocationsSoFar();

template <class Action>
std::size_t CountAllocations(const Action& action) {
    const std::size_t before = AllocationsSoFar();
    action();
    return AllocationsSoFar() - before;
}
