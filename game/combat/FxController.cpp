/*
 * Looks a template up by name, spawns a pooled copy and books its return in the same call, so
 * callers need not hand it back. For deaths and placements the template's own particle system sets
 * the lifetime.
 */
#include "game/combat/FxController.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/ContentLoader.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(FxController)

GameObject* FxController::TemplateOf(const std::string& fx) {
  if (fx.empty()) return nullptr;
  ContentError error;
  GameObject* tmpl = world().system<ContentLoader>().getTemplate(world(), fx, &error);
  // The same missing name asked for again in a row stays quiet.
  if (!tmpl && missing_ != fx) {
    missing_ = fx;
    log::warn("Effect template \"{}\" cannot be loaded: {}", fx, error.text());
  }
  return tmpl;
}

float FxController::MainDuration(const std::string& fx) {
  GameObject* tmpl = TemplateOf(fx);
  ParticleSystem* main = tmpl ? tmpl->getComponentInChildren<ParticleSystem>(true) : nullptr;
  return main ? main->duration : kDefaultSeconds;
}

GameObject* FxController::PlayFx(const std::string& fx, const glm::vec3& position, float timeDespawn) {
  GameObject* tmpl = TemplateOf(fx);
  if (!tmpl) return nullptr;
  ObjectPool& pool = world().system<ObjectPool>();
  // A limit of 0 or less counts as 1, which also keeps a negative value from becoming huge in the
  // cast.
  if (pool.liveCount(*tmpl) >= static_cast<size_t>(std::max(1, maxLiveCopies))) return nullptr;
  GameObject* copy = pool.spawn(*tmpl, position, glm::quat(1, 0, 0, 0));
  if (copy) pool.despawn(copy, timeDespawn);
  return copy;
}

}  // namespace lh
