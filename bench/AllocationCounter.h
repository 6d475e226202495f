#pragma once
// Counts every heap allocation of the benchmark process (the counting operator new lives in
// AllocationCounter.cpp), so a benchmark can show that its steady state allocates nothing.
#include <atomic>
#include <cstdint>

namespace lh::bench {
extern std::atomic<uint64_t> allocations;
}
