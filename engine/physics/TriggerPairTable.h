#pragma once
// TriggerPairTable: the pairs of shapes that touched at the last physics step, so that the next
// step can tell a new contact (enter) from an ended one (leave). A pair remembers the enable
// serial of both shapes: a shape switched off and on again between two steps is a new partner.
// Open addressing with linear probing; nothing is allocated while the number of pairs is steady.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh {

class TriggerPairTable {
 public:
  struct Pair {
    uint32_t a = 0, b = 0;              // shape indices, a < b
    uint32_t serialA = 0, serialB = 0;  // enable serials when the contact began
  };

  // Records that the pair touches at `step`; true when the contact is new.
  bool touch(const Pair& p, uint32_t step);
  // Keeps a pair that touched before and could not have changed; false when it was absent.
  bool keep(const Pair& p, uint32_t step);
  // f(pair) for every pair not touched at `step`; those pairs are forgotten.
  template <class F>
  void sweepUnseen(uint32_t step, F&& f);
  size_t size() const { return count_; }
  void clear();

 private:
  struct Slot {
    uint64_t key = 0;  // 0 = empty, kDead = removed
    Pair pair;
    uint32_t seen = 0;
  };
  static constexpr uint64_t kDead = ~0ull;
  static uint64_t keyOf(const Pair& p) {
    return (static_cast<uint64_t>(p.a + 1) << 32) | static_cast<uint64_t>(p.b + 1);
  }
  size_t home(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  Slot* find(uint64_t key);
  void rehash(size_t capacity);

  std::vector<Slot> slots_;
  size_t count_ = 0, dead_ = 0;
  int shift_ = 64;
};

template <class F>
void TriggerPairTable::sweepUnseen(uint32_t step, F&& f) {
  for (Slot& s : slots_) {
    if (s.key == 0 || s.key == kDead || s.seen == step) continue;
    const Pair p = s.pair;
    s.key = kDead;
    --count_;
    ++dead_;
    f(p);
  }
  if (dead_ * 4 > slots_.size()) rehash(slots_.size());
}

}  // namespace lh
