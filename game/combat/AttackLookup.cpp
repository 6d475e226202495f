/*
 * Resolves what an attack needs by searching the object hierarchy, the content loader or the
 * world. A failed search gives back null, so callers have to test the result. Template alone
 * remembers what it found, in a cache the caller owns.
 */
#include "game/combat/AttackLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "game/units/AudioManager.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/Unit.h"

#include <set>

namespace lh {

IAttackableStrategy* AttackLookup::RangeCheckerOf(const Component& attack) {
  Unit* unit = attack.gameObject().getComponentInParent<Unit>();
  GameObject& root = unit ? unit->Component::gameObject() : attack.gameObject();
  return root.getComponentInChildren<IAttackableStrategy>(true);
}

std::shared_ptr<AttackData> AttackLookup::UnitStatsOf(const Component& attack) {
  Unit* unit = attack.gameObject().getComponentInParent<Unit>();
  if (!unit || !unit->data) return nullptr;
  // This shared_ptr points at the attackData member but shares ownership of the whole record, so
  // the statistics stay alive as long as an attack holds them, and changes to the record show
  // through.
  return std::shared_ptr<AttackData>(unit->data, &unit->data->attackData);
}

GameObject* AttackLookup::Template(World& world, Ref<GameObject>& cache, const std::string& name, const char* who) {
  if (GameObject* t = cache.get()) return t;
  // A broken template would otherwise be reported at every strike.
  static std::set<std::string> reported;
  if (name.empty()) {
    // The "#" keeps a launcher's name apart from a template of the same name, as both kinds of
    // report share one set.
    if (reported.insert(std::string("#") + who).second) log::error("{} has no projectile template: it launches nothing", who);
    return nullptr;
  }
  ContentError error;
  GameObject* t = world.system<ContentLoader>().getTemplate(world, name, &error);
  if (!t) {
    if (reported.insert(name).second)
      log::error("{} cannot load its projectile template \"{}\": {}", who, name, error.text());
    return nullptr;
  }
  // Only a success is cached: a name that failed is tried again on the next call, though not
  // logged again.
  cache = Ref<GameObject>(t);
  return t;
}

AudioManager* AttackLookup::Audio(World& world) { return world.findObjectOfType<AudioManager>(); }

}  // namespace lh
