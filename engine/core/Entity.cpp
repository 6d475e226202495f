/*
 * Hands out registry slots, reusing the most recently freed one first, and keeps the copy of the
 * table that resolve reads current.
 */
#include "engine/core/Entity.h"

namespace lh {

std::vector<EntityRegistry::Slot>& EntityRegistry::slots() {
  static std::vector<Slot> s(1);  // slot 0 stays empty
  return s;
}

std::vector<uint32_t>& EntityRegistry::freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}

EntityId EntityRegistry::add(Entity* entity) {
  auto& s = slots();
  auto& f = freeSlots();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.emplace_back();
  }
  s[index].entity = entity;
  // emplace_back may have moved the table, so resolve's pointer must be refreshed before its next
  // use.
  table_ = s.data();
  count_ = static_cast<uint32_t>(s.size());
  return {index, s[index].generation};
}

void EntityRegistry::remove(EntityId id) {
  auto& s = slots();
  if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
  s[id.index].entity = nullptr;
  // Also makes a second remove with the same id do nothing.
  ++s[id.index].generation;
  freeSlots().push_back(id.index);
}

size_t EntityRegistry::liveCount() { return slots().size() - 1 - freeSlots().size(); }

}  // namespace lh
