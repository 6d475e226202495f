/*
 * Turns the state of a running battle into pointer presses and button taps. beginBattle lays out a
 * grid of spots before the turret and clears the battle's counters; with no level there are no
 * spots, and the bot taps nothing. beforeFrame goes ahead of a frame: it lifts an earlier press,
 * or else tries a booster, or else presses on the next spot with a kind the energy can pay for.
 * afterFrame follows a dropped nuke once the frame is over, so that its kills can be counted.
 * Waiting times are measured on the world's clock.
 */
#include "game/startup/AutoplayBot.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/combat/Grenade.h"
#include "game/combat/Nuke.h"
#include "game/interface/BoosterItemUI.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitDataDetail.h"
#include "engine/render/RenderScene.h"
#include "game/startup/Autoplay.h"
#include "game/units/BattleData.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
constexpr float kNearestRow = 3;   // world units in front of the turret
// With kRowSpacing at 2 the rows stand 3, 5, 7 and 9 units out; five columns make 20 spots.
constexpr int kRows = 4;
constexpr int kColumns = 5;        // across the lane, centred on the turret
constexpr float kJitter = 0.3f;    // world units a spot may stray, from the seed

// Null as soon as one link is missing: no manager, no map, or no level on the map.
Level* currentLevel() {
  LevelManager* levels = LevelManager::Instance();
  Map* map = levels ? levels->map() : nullptr;
  return map ? map->curLv.get() : nullptr;
}

// The cost comes from the spawner's template unit. -1 means there is no template or its data is no
// player record, and beforeFrame then passes the kind over; a cost of 0 is still payable.
int costOf(const SpawnUnitController& spawner, UnitType kind) {
  auto it = spawner.units().find(kind);
  Unit* tmpl = it == spawner.units().end() ? nullptr : it->second.get();
  auto* record = tmpl ? dynamic_cast<const PlayerUnitDataDetail*>(tmpl->data.get()) : nullptr;
  return record ? record->energyCost : -1;
}

// Heights are dropped, so an enemy standing higher or lower than the turret is not taken for a
// farther one.
float flatDistance(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0;
  return glm::length(a - b);
}

int stockOf(BoosterType kind) {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (!profile) return 0;
  const auto& stock = profile->UserData().obtainBoosters;
  auto it = stock.find(kind);
  return it == stock.end() ? 0 : it->second;
}

// Enemies alive within `radius` of the point in the middle of the main camera's view, on the
// plane of the turret's footing (the field is flat; a plain intersection leaves the physics
// world untouched, so the bot's looking changes nothing in the battle).
int enemiesUnderAim(World& world, const UnitManager& units, const glm::vec3& footing, float radius) {
  Camera* camera = RenderScene::of(world).mainCamera();
  if (!camera) return 0;
  const Ray ray = camera->screenPointToRay({camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f});
  // A ray level with the ground would make the division below blow up.
  if (std::abs(ray.direction.y) < 1e-6f) return 0;
  // Distance along the ray to the plane: 10 above the footing with direction.y at -0.5 gives t =
  // 20. Zero or less means the plane is not in front of the camera.
  const float t = (footing.y - ray.origin.y) / ray.direction.y;
  if (t <= 0) return 0;
  const glm::vec3 aim = ray.origin + t * ray.direction;
  int n = 0;
  for (const Ref<Unit>& ref : units.enemies())
    if (Unit* e = ref.get(); e && e->TakeDamageObject() && e->TakeDamageObject()->Health() > 0 &&
                             flatDistance(e->transform().position(), aim) <= radius)
      ++n;
  return n;
}

// An inactive object or a missing body counts as dead too, not just spent health.
bool dead(Unit& u) {
  BodyPart* body = u.TakeDamageObject();
  return !u.gameObject().activeInHierarchy() || !body || body->Health() <= 0;
}
}  // namespace

// rng_ is not seeded again and taps_ is not cleared: both run on from battle to battle, so a later
// battle's jitter depends on the draws made before it.
void AutoplayBot::beginBattle(World& /*world*/) {
  spots_.clear();
  nextSpot_ = 0;
  nextKind_ = 0;
  nextTapAt_ = 0;
  nextBoosterAt_ = 0;
  boostersUsed_ = 0;
  boosterKills_ = 0;
  bomb_.reset();
  underBomb_.clear();
  blastAt_ = -1;
  Level* level = currentLevel();
  if (!level) return;
  glm::vec3 origin = level->transform().position();
  // The standing turret is the first choice of origin, then the level's turret template, then the
  // level's own position.
  if (Turret* turret = level->curTurret.get()) origin = turret->transform().position();
  else if (Turret* tmpl = level->turret.get()) origin = tmpl->transform().position();
  glm::vec3 forward = level->lvDirection;
  forward.y = 0;
  // A direction with no flat part cannot be normalized, so +z stands in for it. With forward at
  // +z, right comes out as +x.
  forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < kColumns; ++i) {
      // Centre first, then out to the sides alternately: 0, +1, -1, +2, -2.
      const int side = (i + 1) / 2 * (i % 2 ? 1 : -1);
      glm::vec3 spot = origin + forward * (kNearestRow + kRowSpacing * static_cast<float>(row)) +
                       right * (kRowSpacing * static_cast<float>(side));
      // A spot strays at most 0.3 along each axis, so neighbours 2 apart keep at least 1.4 between
      // them.
      spot += right * jitter(rng_) + forward * jitter(rng_);
      spots_.push_back(spot);
    }
}

void AutoplayBot::beforeFrame(World& world) {
  Input& input = Input::of(world);
  input.beginFrame();
  // The release comes before the checks below, so a finger put down is lifted even if the battle
  // ended or the bot was disabled in between.
  if (down_) {
    input.pointerUp(input.pointerPosition());
    down_ = false;
    return;
  }
  if (!enabled || spots_.empty()) return;
  GameController* game = GameController::Instance();
  if (!game || game->GameState() != GameState::Playing) return;
  if (world.clock().time < nextTapAt_) return;
  SpawnUnitController* spawner = SpawnUnitController::Instance();
  EnergyManager* energy = EnergyManager::Instance();
  PlayerProfile* profile = PlayerProfile::Instance();
  Camera* camera = RenderScene::of(world).mainCamera();
  if (!spawner || !energy || !profile || !camera) return;
  // A booster tap uses up the turn: no unit is placed in the same frame.
  if (useBooster(world)) return;
  const std::vector<UnitType>& squad = profile->UserData().equippedUnits;
  if (squad.empty()) return;
  // The next kind of the squad, in turn, that the energy can pay for.
  UnitType kind = UnitType::Count;
  // Takes turns through the squad. With three kinds and nextKind_ at 2 the order is 2, 0, 1; if 0
  // is the first affordable one, nextKind_ becomes 1.
  for (size_t n = 0; n < squad.size(); ++n) {
    const UnitType candidate = squad[(nextKind_ + n) % squad.size()];
    const int cost = costOf(*spawner, candidate);
    if (cost >= 0 && cost <= energy->CurrentEnergy()) {
      kind = candidate;
      nextKind_ = (nextKind_ + n + 1) % squad.size();
      break;
    }
  }
  if (kind == UnitType::Count) return;
  // The spot is used up even when it is out of view. nextTapAt_ stays as it was then, so the next
  // frame can go straight on to the following spot.
  const glm::vec3 spot = spots_[nextSpot_++ % spots_.size()];
  if (!camera->isVisible(spot)) return;
  spawner->unitSpawn = kind;
  const glm::vec3 screen = camera->worldToScreenPoint(spot);
  input.pointerDown({screen.x, screen.y});
  down_ = true;
  ++taps_;
  nextTapAt_ = world.clock().time + kTapInterval;
}

bool AutoplayBot::useBooster(World& world) {
  if (world.clock().time < nextBoosterAt_) return false;
  Level* level = currentLevel();
  Turret* turret = level ? level->curTurret.get() : nullptr;
  UnitManager* units = UnitManager::Instance();
  if (!turret || !turret->data || turret->data->health <= 0 || !turret->TakeDamageObject() || !units) return false;
  const glm::vec3 at = turret->transform().position();
  int crowd = 0;
  for (const Ref<Unit>& ref : units->enemies())
    if (Unit* e = ref.get(); e && !dead(*e) && flatDistance(e->transform().position(), at) <= kCrowdRadius) ++crowd;
  // data->health serves as the full health: a turret of 200 is in trouble below 100. Four enemies
  // within 6 units are enough whatever its health.
  const bool badly = turret->TakeDamageObject()->Health() < kTroubleHealth * turret->data->health || crowd >= kTroubleCrowd;
  if (!badly) return false;
  // The nuke's button first (it clears the crowd), then the free unit's.
  for (const char* button : {"KitBooster", "UnitBooster"}) {
    GameObject* o = world.findObject(button);
    BoosterItemUI* item = o ? o->getComponent<BoosterItemUI>() : nullptr;
    if (!item || !item->data) continue;
    const BoosterType kind = item->data->id;
    const int before = stockOf(kind);
    if (before <= 0) continue;
    // Null when the kit is no nuke; the crowd test is then skipped.
    auto* nuke = dynamic_cast<Nuke*>(Kit::Find(world, item->data->kit));
    // The nuke falls on the middle of the view: worth it only on a crowd there.
    if (nuke && enemiesUnderAim(world, *units, at, nuke->BlastRadius()) < kNukeCrowd) continue;
    if (!Autoplay::tap(world, button)) continue;
    // Set before the stock is compared, so a tap that spent nothing also waits out the interval
    // and is not repeated on every frame.
    nextBoosterAt_ = world.clock().time + kBoosterInterval;
    if (stockOf(kind) >= before) return true;  // the tap took, nothing was spent
    ++boostersUsed_;
    followBooster(world, kind);
    return true;
  }
  return false;
}

// Finds the button again by kind, as a replay comes here without useBooster. A booster that is no
// nuke, or a nuke with nothing dropped, leaves whatever bomb was being followed.
void AutoplayBot::followBooster(World& world, BoosterType kind) {
  for (const char* button : {"KitBooster", "UnitBooster"}) {
    GameObject* o = world.findObject(button);
    BoosterItemUI* item = o ? o->getComponent<BoosterItemUI>() : nullptr;
    if (!item || !item->data || item->data->id != kind) continue;
    auto* nuke = dynamic_cast<Nuke*>(Kit::Find(world, item->data->kit));
    if (!nuke || !nuke->dropped) return;
    bomb_ = nuke->dropped;
    bombRadius_ = nuke->BlastRadius();
    underBomb_.clear();
    blastAt_ = -1;
    return;
  }
}

void AutoplayBot::afterFrame(World& world) {
  GameObject* bomb = bomb_.get();
  if (!bomb) return;
  auto* grenade = bomb->getComponent<Grenade>();
  const bool blown = !grenade || grenade->exploded() || !bomb->activeInHierarchy();
  if (!blown) {
    // Who stands under the bomb now; the blast comes during a frame, so the last look before it counts.
    underBomb_.clear();
    if (UnitManager* units = UnitManager::Instance())
      for (const Ref<Unit>& ref : units->enemies())
        if (Unit* e = ref.get(); e && !dead(*e) && flatDistance(e->transform().position(), bomb->transform().position()) <= bombRadius_)
          underBomb_.push_back(ref);
    return;
  }
  // Set on the first frame that sees the blast and then kept, so the window is measured from
  // there.
  if (blastAt_ < 0) blastAt_ = world.clock().time;
  // Looks again on each frame of the window, about 15 at 60 frames a second, to catch deaths that
  // show late. An enemy is erased once counted, so it counts once; a reference that no longer
  // resolves counts as a kill.
  for (auto it = underBomb_.begin(); it != underBomb_.end();) {
    Unit* e = it->get();
    if (!e || dead(*e)) {
      ++boosterKills_;
      it = underBomb_.erase(it);
    } else {
      ++it;
    }
  }
  if (world.clock().time - blastAt_ >= kBlastSeconds) {
    bomb_.reset();
    underBomb_.clear();
  }
}

}  // namespace lh
