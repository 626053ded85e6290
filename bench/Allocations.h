#pragma once

#include <cstddef>

#include <benchmark/benchmark.h>

/// Reports, as the counter "allocations", how often the benchmark's thread called `operator new` for each item while
/// this object lived.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state, std::size_t itemsPerIteration = 1);
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter();

private:
    benchmark::State& state_;
    std::size_t itemsPerIteration_;
    std::size_t before_;
};
