/*
 * Stores shape pairs in a linear-probing hash table keyed by both indices. Within a step, touch
 * and keep stamp a pair with the step number; sweepUnseen then turns slots with another stamp into
 * tombstones. A lookup walks past tombstones and ends at an empty slot, so touch grows the table
 * before live and dead slots fill more than half of it.
 */
#include "engine/physics/TriggerPairTable.h"

#include <algorithm>
#include <bit>

namespace lh {

TriggerPairTable::Slot* TriggerPairTable::find(uint64_t key) {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = home(key);; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (s.key == key) return &s;
    if (s.key == 0) return nullptr;
  }
}

void TriggerPairTable::rehash(size_t capacity) {
  capacity = std::bit_ceil(std::max<size_t>(capacity, 16));
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  // home() keeps the top bits of its product: capacity 16 gives shift 60 and homes 0 to 15.
  shift_ = 64 - std::countr_zero(capacity);
  count_ = dead_ = 0;
  const size_t mask = capacity - 1;
  for (const Slot& s : old) {
    if (s.key == 0 || s.key == kDead) continue;
    size_t i = home(s.key);
    while (slots_[i].key != 0) i = (i + 1) & mask;
    slots_[i] = s;
    ++count_;
  }
}

bool TriggerPairTable::touch(const Pair& p, uint32_t step) {
  const uint64_t key = keyOf(p);
  if (Slot* s = find(key)) {
    s->seen = step;
    if (s->pair.serialA == p.serialA && s->pair.serialB == p.serialB) return false;
    s->pair = p;  // a shape came back between two steps: a new contact
    return true;
  }
  // With 8 live pairs in 16 slots, 9 * 2 exceeds 16, so rehash(36) makes 64 slots and drops the
  // tombstones.
  if ((count_ + dead_ + 1) * 2 > slots_.size()) rehash((count_ + 1) * 4);
  const size_t mask = slots_.size() - 1;
  size_t i = home(key);
  while (slots_[i].key != 0 && slots_[i].key != kDead) i = (i + 1) & mask;
  if (slots_[i].key == kDead) --dead_;
  slots_[i] = Slot{key, p, step};
  ++count_;
  return true;
}

bool TriggerPairTable::keep(const Pair& p, uint32_t step) {
  Slot* s = find(keyOf(p));
  if (!s || s->pair.serialA != p.serialA || s->pair.serialB != p.serialB) return false;
  s->seen = step;
  return true;
}

void TriggerPairTable::clear() {
  slots_.clear();
  count_ = dead_ = 0;
  shift_ = 64;
}

}  // namespace lh
