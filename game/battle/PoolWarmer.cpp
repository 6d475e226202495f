#include "game/battle/PoolWarmer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/ContentLoader.h"
#include "game/data/LevelDataDetail.h"
#include "game/units/BombBarrie.h"
#include "game/units/Unit.h"
#include "game/units/UnitRegistry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace lh {

namespace {

// Copies of each template that the full field (kFieldUnits live units, every kind of both
// sides, the turret holding) kept out at once at its peak, measured with bench_field: the shots
// fly on for seconds when they miss, the hit numbers rise for a second, the effects play out.
struct Reserve {
  const char* name;
  int atFullField;
};
constexpr Reserve kReserves[] = {
    {"Shot_EnemyBullet", 773}, {"Shot_EnemyRocket", 447}, {"Fx_DamageNumber", 282},
    {"Shot_EnemyGrenade", 110}, {"Fx_UnitDie", 32},        {"Fx_Explosion", 32},     {"Ammo_Rocket", 28},
    {"Shot_MachineGunBullet", 16}, {"Ammo_Bullet", 13},  {"Ammo_Grenade", 7},      {"Fx_UnitSpawn", 2},
    {"Ammo_FuelBomb", 1},      {"Shot_TankShell", 2},
};
// Peaks come in bursts (a volley of a whole crowd at once): a little over the measured peak.
constexpr float kHeadroom = 1.25f;
constexpr size_t kBodiesPerUnit = 2;

// Enemies of each kind the level's waves send.
std::map<UnitType, int> enemiesOf(const LevelDataDetail& level) {
  std::map<UnitType, int> byKind;
  for (const Wave& wave : level.waves)
    for (const UnitsInWave& group : wave.unitsInWave) byKind[group.unitID] += group.count;
  return byKind;
}

}  // namespace

std::vector<std::string> PoolWarmer::reservedTemplates() {
  std::vector<std::string> names;
  for (const Reserve& r : kReserves) names.push_back(r.name);
  return names;
}

void PoolWarmer::warm(World& world, const LevelDataDetail& level) {
  const auto began = std::chrono::steady_clock::now();
  ObjectPool& pool = world.system<ObjectPool>();
  const std::map<UnitType, int> enemies = enemiesOf(level);
  const int enemyShare = kFieldUnits - kSquadUnits;
  if (UnitRegistry* registry = UnitRegistry::Instance())
    for (const auto& [kind, count] : enemies)
      if (auto it = registry->EnemyUnits.find(kind); it != registry->EnemyUnits.end() && it->second)
        pool.warmTo(it->second->gameObject(), std::min(count, enemyShare));
  // A bomb barrier's blast is a copy of its kind's bomb, and stays out for two seconds after it
  // goes off: a crowd can bring down a whole row of barriers within them (a held 100-unit field
  // had 66 blasts out at once), so there is room for the player's half of a full field.
  constexpr int kBlasts = kFieldUnits / 2;
  std::vector<const GameObject*> blasts;
  if (UnitRegistry* registry = UnitRegistry::Instance())
    for (const auto& [kind, unit] : registry->PlayerUnits)
      if (const GameObject* blast = unit ? BombBarrie::BlastOf(unit->gameObject()) : nullptr) {
        pool.warmTo(*blast, kBlasts);
        blasts.push_back(blast);
      }
  ContentLoader& loader = world.system<ContentLoader>();
  // Every live copy with a rigid body holds a body of the physics world: room for the shots
  // and for a full field of units (a unit has a body or two), taken once.
  size_t bodies = static_cast<size_t>(kFieldUnits) * kBodiesPerUnit;
  std::vector<Rigidbody*> found;
  for (const Reserve& r : kReserves) {
    ContentError error;
    GameObject* tmpl = loader.getTemplate(world, r.name, &error);
    if (!tmpl) {
      log::error("The battle cannot warm its pool of {}: {}", r.name, error.text());
      continue;
    }
    const int copies = static_cast<int>(std::ceil(static_cast<float>(r.atFullField) * kHeadroom));
    pool.warmTo(*tmpl, copies);
    found.clear();
    tmpl->getComponentsInChildren(found, true);
    bodies += found.size() * static_cast<size_t>(copies);
  }
  for (const GameObject* blast : blasts) {
    found.clear();
    blast->getComponentsInChildren(found, true);
    bodies += found.size() * static_cast<size_t>(kBlasts);
  }
  world.system<PhysicsSystem>().physics().reserveBodies(bodies);
  // And the navigation's room for a full field of walking units, twice over: a slot is freed
  // only once its unit has left, while the next is already coming in.
  world.system<NavSystem>().nav().reserveAgents(static_cast<size_t>(kFieldUnits) * 2);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  log::info("Pools warmed for the battle in {:.1f} ms", ms);
}

}  // namespace lh
