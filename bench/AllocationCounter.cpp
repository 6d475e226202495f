/*
 * Replaces the plain global operator new and delete, counting requests and leaving the memory work
 * to malloc and free. While tracing is on, operator new also passes the size to record(), which
 * groups requests by call stack in a fixed table. printWhere() sorts and prints that table without
 * taking the busy flag, so recording has to be over before it is called.
 */
#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

std::atomic<uint64_t> lh::bench::allocations{0};
std::atomic<bool> lh::bench::tracing{false};

namespace {

// Fixed tables: recording must not allocate, or it would count itself.
constexpr int kDepth = 24;
constexpr int kStacks = 4096;
struct Stack {
  void* frames[kDepth];
  int depth = 0;
  uint64_t hash = 0;
  uint64_t count = 0;
  uint64_t bytes = 0;
};
Stack stacks[kStacks];
thread_local bool inside = false;
std::atomic_flag busy = ATOMIC_FLAG_INIT;  // one recording thread at a time

// Kept out of line: the stack is read from here, less this frame and operator new's.
__attribute__((noinline)) void record(std::size_t n) {
  void* frames[kDepth + 2];
  const int depth = backtrace(frames, kDepth + 2) - 2;  // less this function and operator new
  if (depth <= 0) return;
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i + 2])) * 1099511628211ull;
  // The search starts at the hash's slot and walks past other stacks, wrapping from slot 4095 to
  // 0. A zero count marks a free slot. When every slot belongs to another stack, the request goes
  // unrecorded but stays in the total.
  for (int probe = 0; probe < kStacks; ++probe) {
    Stack& s = stacks[(hash + probe) % kStacks];
    if (s.count == 0) {
      s.hash = hash;
      s.depth = depth;
      std::memcpy(s.frames, frames + 2, sizeof(void*) * depth);
    } else if (s.hash != hash) {
      continue;
    }
    ++s.count;
    s.bytes += n;
    return;
  }
}

}  // namespace

bool lh::bench::traceWanted() {
  const char* v = std::getenv("LH_ALLOC_TRACE");
  return v && *v && *v != '0';
}

void lh::bench::printWhere(std::FILE* out, int count) {
  Stack* order[kStacks];
  int used = 0;
  for (Stack& s : stacks)
    if (s.count) order[used++] = &s;
  std::sort(order, order + used, [](const Stack* a, const Stack* b) { return a->count > b->count; });
  for (int i = 0; i < std::min(used, count); ++i) {
    std::fprintf(out, "%llu allocations, %llu bytes:", static_cast<unsigned long long>(order[i]->count),
                 static_cast<unsigned long long>(order[i]->bytes));
    for (int f = 0; f < order[i]->depth; ++f) {
      Dl_info info{}, self{};
      uintptr_t at = reinterpret_cast<uintptr_t>(order[i]->frames[f]);
      if (!dladdr(order[i]->frames[f], &info) || !info.dli_fbase) {
        std::fprintf(out, " ?%#lx", static_cast<unsigned long>(at));
        continue;
      }
      // A return address lies just after the call, so one less lands inside it. With a base of
      // 0x1000, a return address of 0x1235 prints as 0x234.
      at -= reinterpret_cast<uintptr_t>(info.dli_fbase) + 1;  // the call, not the return
      dladdr(reinterpret_cast<void*>(&lh::bench::printWhere), &self);
      if (info.dli_fbase == self.dli_fbase) {
        std::fprintf(out, " %#lx", static_cast<unsigned long>(at));
      } else {
        const char* slash = std::strrchr(info.dli_fname, '/');
        std::fprintf(out, " %s+%#lx", slash ? slash + 1 : info.dli_fname, static_cast<unsigned long>(at));
      }
    }
    std::fprintf(out, "\n");
  }
}

void* operator new(std::size_t n) {
  ++lh::bench::allocations;
  if (lh::bench::tracing.load(std::memory_order_relaxed) && !inside) {
    // backtrace() may itself allocate on first use. This per-thread flag sends such a nested
    // request straight to malloc; otherwise it would wait forever for busy, which its own thread
    // holds.
    inside = true;
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    record(n);
    busy.clear(std::memory_order_release);
    inside = false;
  }
  // malloc(0) may return null, which would pass for exhausted memory, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
