#pragma once
// Counts every heap allocation of the benchmark process (the counting operator new lives in
// AllocationCounter.cpp), so a benchmark can show that its steady state allocates nothing.
// With LH_ALLOC_TRACE=1 in the environment, the allocations made while `tracing` is on are
// also recorded by call stack, and printWhere() lists the stacks that allocated most, as
// addresses in the binary (feed them to addr2line -Cfpie BINARY).
#include <atomic>
#include <cstdint>
#include <cstdio>

namespace lh::bench {
extern std::atomic<uint64_t> allocations;
extern std::atomic<bool> tracing;
bool traceWanted();
void printWhere(std::FILE* out, int stacks);
}
