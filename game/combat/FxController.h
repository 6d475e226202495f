#pragma once
// FxController: the battle's pooled particle bursts: a unit dying, a unit being placed, an
// explosion. Each burst is a copy of an effect template taken from the pool where it happens
// and handed back once it has played. A scene service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"

#include <glm/vec3.hpp>

#include <string>

namespace lh {

struct DamageInfo;

class FxController : public Singleton<FxController> {
  LH_COMPONENT(FxController, Component)
 public:
  static constexpr float kDefaultSeconds = 1;  // how long a burst without a particle system is kept

  std::string fxUnitDie = "Fx_UnitDie";      // effect template played at a unit's death
  std::string fxUnitSpawn = "Fx_UnitSpawn";  // effect template played at a placement
  // Copies of one effect playing at once, at least 1. Past that a new burst is left out: a
  // crowd of overlapping bursts reads the same to the eye and costs the drawing dearly.
  int maxLiveCopies = 32;

  static void describe(FieldTable<FxController>& f) {
    f.field("fxUnitDie", &FxController::fxUnitDie).names("template")
        .field("fxUnitSpawn", &FxController::fxUnitSpawn).names("template")
        .field("maxLiveCopies", &FxController::maxLiveCopies);
  }

  // A copy of the template `fx` at `position` (no rotation, no parent), back to the pool after
  // `timeDespawn` game seconds. nullptr (logged once per name) when there is no such template;
  // nullptr, quietly, when maxLiveCopies of it are already playing.
  GameObject* PlayFx(const std::string& fx, const glm::vec3& position, float timeDespawn);
  GameObject* PlayFxDie(const glm::vec3& position) { return PlayFx(fxUnitDie, position, MainDuration(fxUnitDie)); }
  GameObject* PlayFxSpawn(const glm::vec3& position) {
    return PlayFx(fxUnitSpawn, position, MainDuration(fxUnitSpawn));
  }
  // Hits show no burst of their own.
  void PlayFxHit(const glm::vec3& /*position*/, const DamageInfo* /*damageInfo*/) {}

  // Seconds the template's main particle system plays (its cycle), or kDefaultSeconds.
  float MainDuration(const std::string& fx);

 private:
  GameObject* TemplateOf(const std::string& fx);
  std::string missing_;  // the last template name found missing, so it is logged once
};

}  // namespace lh
