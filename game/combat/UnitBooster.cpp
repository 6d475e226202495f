/*
 * Places one free unit behind the turret. Init draws the kind and registers it with the unit
 * registry, and ActiveKit later places that kind through the hooks, so Init must run first. Each
 * missing piece on the way is logged and ends the attempt with nothing placed.
 */
#include "game/combat/UnitBooster.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/units/BattleData.h"
#include "game/units/LookRotation.h"
#include "game/units/Turret.h"
#include "game/units/UnitHooks.h"
#include "game/units/UnitRegistry.h"

#include <glm/geometric.hpp>

namespace lh {

LH_DEFINE_COMPONENT(UnitBooster)

void UnitBooster::Init() {
  const BoosterConfig* config = BattleData::boosterConfig();
  data = config ? config->GetBoosterData(BoosterType::Unit) : nullptr;
  const BoosterUnitData* units = config ? config->units.get() : nullptr;
  if (!units || units->unitIds.empty()) {
    // Count marks that there is nothing to place; ActiveKit tests for it, so a kind from an
    // earlier Init cannot linger.
    curUnit = UnitType::Count;
    return;
  }
  curUnit = units->unitIds[static_cast<size_t>(Random::range(0, static_cast<int>(units->unitIds.size())))];
  if (UnitRegistry* registry = world().findObjectOfType<UnitRegistry>()) registry->InitSupportUnit(curUnit, units->level);
}

void UnitBooster::ActiveKit() {
  if (curUnit == UnitType::Count) {
    log::error("The unit booster has no kind to place: check the booster configuration's unitIds");
    return;
  }
  Turret* turret = world().findObjectOfType<Turret>();
  if (!turret) {
    log::error("The unit booster finds no turret: nothing is placed");
    return;
  }
  UnitHooks& hooks = UnitHooks::of(Component::world());
  const std::optional<glm::vec3> forward = hooks.levelDirection ? hooks.levelDirection() : std::nullopt;
  // Rejects a direction shorter than about 1e-6, which normalize below could not turn into a
  // usable unit vector.
  if (!forward || glm::dot(*forward, *forward) < 1e-12f) {
    log::error("The unit booster has no level direction: nothing is placed");
    return;
  }
  const glm::vec3 d = glm::normalize(*forward);
  // With the turret at z = 10 and the lane running along +z, the unit lands at z = 8.
  const glm::vec3 at = turret->Component::transform().position() - kBehindTurret * d;
  if (!hooks.placeUnit || !hooks.placeUnit(curUnit, at, LookRotation(d)))
    log::error("The unit booster could not place a {}", enumName(curUnit));
}

void UnitBooster::Preview() {
  Component::transform().setLocalPosition({0, 0.5f, 0});
  if (GameObject* m = model.get()) m->setActive(true);
}

}  // namespace lh
