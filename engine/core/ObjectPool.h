#pragma once
// ObjectPool: reuses copies of templates so that a battle creates and destroys nothing.
// spawn() takes an inactive copy of the template (or makes one), places it, then activates it,
// so onEnable already sees the new position. despawn() deactivates a copy and parks it.
// A reused copy keeps the field values of its previous life; components reset their
// per-life state in onEnable or in their set-up.

#include "engine/core/World.h"

#include <unordered_map>
#include <vector>

namespace lh {

class ObjectPool : public WorldSystem {
 public:
  ObjectPool() { order = 50; }

  GameObject* spawn(const GameObject& tmpl, const glm::vec3& position, const glm::quat& rotation,
                    Transform* parent = nullptr);
  GameObject* spawn(const GameObject& tmpl, Transform* parent = nullptr);
  // The same, with `setUp(copy)` called once the copy is placed and before it activates.
  template <class SetUp>
  GameObject* spawn(const GameObject& tmpl, const glm::vec3& position, const glm::quat& rotation, Transform* parent,
                    SetUp&& setUp) {
    GameObject* obj = take(tmpl, parent);
    obj->transform().setPositionAndRotation(position, rotation);
    setUp(*obj);
    obj->setActive(true);
    return obj;
  }
  // Deactivates the copy now. Objects that did not come from the pool are destroyed.
  void despawn(GameObject* object);
  // The same after `seconds` of scaled time; a copy despawned or re-used before then is left alone.
  void despawn(GameObject* object, float seconds);
  // Makes `count` parked copies ahead of need; each component of a copy is prepared
  // (Component::prepare), those that preparing builds included, so the copy's first spawn
  // builds nothing.
  void prewarm(const GameObject& tmpl, int count);
  // Prewarms until at least `count` copies of the template are live or parked.
  void warmTo(const GameObject& tmpl, int count);
  bool isFromPool(const GameObject& object) const;
  size_t parkedCount(const GameObject& tmpl) const;
  size_t liveCount(const GameObject& tmpl) const;
  // Copies of the template made so far, ahead of need or when none was parked.
  size_t madeCount(const GameObject& tmpl) const;
  // The template `copy` was made from; nullptr for an object that is no copy of the pool's
  // or whose template is gone.
  GameObject* templateOf(const GameObject& copy) const;

  void frame(World& world) override;
  void onObjectDestroyed(GameObject& object) override;
  void onSceneUnloading(World& world) override;

 private:
  struct Copy {
    Ref<GameObject> object;
    uint64_t templateKey;
    uint32_t life = 0;  // moves on with each spawn, so late despawns of an old life are ignored
    bool parked = false;
  };
  struct Delayed {
    Ref<GameObject> object;
    uint32_t life;
    double at;  // scaled time
  };
  struct Pool {
    Ref<GameObject> tmpl;
    std::vector<Ref<GameObject>> parked;  // a copy destroyed while parked reads empty
    size_t live = 0;
    size_t made = 0;
  };
  static uint64_t key(EntityId id) { return (uint64_t(id.index) << 32) | id.generation; }
  Pool& poolOf(const GameObject& tmpl);
  void keepRoomFor(Pool& pool);
  GameObject* take(const GameObject& tmpl, Transform* parent);
  Transform& parkingRoot(World& world);

  std::unordered_map<uint64_t, Pool> pools_;    // by template
  std::unordered_map<GameObject*, Copy> copies_;
  std::vector<Delayed> delayed_;
  std::vector<Delayed> due_;  // scratch of frame()
  std::vector<Component*> parts_;     // scratch of prewarm()
  std::vector<Component*> prepared_;  // scratch of prewarm()
  Ref<GameObject> parking_;
};

}  // namespace lh
