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
  // The entity, or nullptr when the id is empty or its entity has died.
  static Entity* resolve(EntityId id);
  static bool alive(EntityId id) { return resolve(id) != nullptr; }
  static size_t liveCount();

 private:
  struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeSlots();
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
