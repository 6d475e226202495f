#pragma once
// AttackLookup: how an attack finds what it works with: the range checker of the unit it
// belongs to, the unit's own statistics, the projectile template it launches (named in
// content, or handed over by code) and the audio manager its sounds go through.

#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace lh {

class AudioManager;
class Component;
class GameObject;
class IAttackableStrategy;
class World;
struct AttackData;

class AttackLookup {
 public:
  // The first range checker in the subtree of the unit that `attack` belongs to (its own
  // subtree when it belongs to none); nullptr when there is none.
  static IAttackableStrategy* RangeCheckerOf(const Component& attack);
  // The statistics of the nearest unit on `attack`'s object or above, shared with its record;
  // empty when there is no such unit or it has no record yet.
  static std::shared_ptr<AttackData> UnitStatsOf(const Component& attack);
  // The template `cache` holds, else the content template called `name` (kept in `cache`).
  // nullptr when neither exists (logged once per missing name).
  static GameObject* Template(World& world, Ref<GameObject>& cache, const std::string& name, const char* who);
  // The audio manager, if the battle has one (tests and tools may run without sound).
  static AudioManager* Audio(World& world);
};

}  // namespace lh
