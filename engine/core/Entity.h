#pragma once
// Entity: anything a weak reference can point at (scene objects and their components).
// Every live entity owns one slot of the process-wide registry; a slot's generation moves
// on when the entity dies, so old references to it read as empty from then on.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh {

struct EntityId {
  uint32_t index = 0;       // slot in the registry; 0 is never used, so {} is "nothing"
  uint32_t generation = 0;  // matches the slot's generation while the entity lives

  bool isNull() const { return index == 0; }
  friend bool operator==(EntityId a, EntityId b) = default;
};

class Entity;

// Slot map of live entities. Main thread only, like the rest of the scene.
class EntityRegistry {
 public:
  static EntityId add(Entity* entity);
  static void remove(EntityId id);
  // The entity, or nullptr when the id is empty or its entity has died. Every weak reference
  // is read through here, thousands of times a frame: inline, on a plain copy of the table's
  // place and size.
  static Entity* resolve(EntityId id) {
    if (id.index == 0 || id.index >= count_) return nullptr;
    const Slot& slot = table_[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
  }
  static bool alive(EntityId id) { return resolve(id) != nullptr; }
  static size_t liveCount();

 private:
  struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeSlots();

  // slots().data() and size(), kept as the table grows (zero before the first entity).
  static inline const Slot* table_ = nullptr;
  static inline uint32_t count_ = 0;
};

class Entity {
 public:
  Entity() : id_(EntityRegistry::add(this)) {}
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() { EntityRegistry::remove(id_); }

  EntityId id() const { return id_; }

 private:
  EntityId id_;
};

}  // namespace lh
