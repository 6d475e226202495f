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
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitDataDetail.h"
#include "engine/render/RenderScene.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
constexpr float kNearestRow = 3;   // world units in front of the turret
constexpr int kRows = 4;
constexpr int kColumns = 5;        // across the lane, centred on the turret
constexpr float kJitter = 0.3f;    // world units a spot may stray, from the seed

Level* currentLevel() {
  LevelManager* levels = LevelManager::Instance();
  Map* map = levels ? levels->map() : nullptr;
  return map ? map->curLv.get() : nullptr;
}

int costOf(const SpawnUnitController& spawner, UnitType kind) {
  auto it = spawner.units().find(kind);
  Unit* tmpl = it == spawner.units().end() ? nullptr : it->second.get();
  auto* record = tmpl ? dynamic_cast<const PlayerUnitDataDetail*>(tmpl->data.get()) : nullptr;
  return record ? record->energyCost : -1;
}
}  // namespace

void AutoplayBot::beginBattle(World& /*world*/) {
  spots_.clear();
  nextSpot_ = 0;
  nextKind_ = 0;
  nextTapAt_ = 0;
  Level* level = currentLevel();
  if (!level) return;
  glm::vec3 origin = level->transform().position();
  if (Turret* turret = level->curTurret.get()) origin = turret->transform().position();
  else if (Turret* tmpl = level->turret.get()) origin = tmpl->transform().position();
  glm::vec3 forward = level->lvDirection;
  forward.y = 0;
  forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < kColumns; ++i) {
      // Centre first, then out to the sides alternately: 0, +1, -1, +2, -2.
      const int side = (i + 1) / 2 * (i % 2 ? 1 : -1);
      glm::vec3 spot = origin + forward * (kNearestRow + kRowSpacing * static_cast<float>(row)) +
                       right * (kRowSpacing * static_cast<float>(side));
      spot += right * jitter(rng_) + forward * jitter(rng_);
      spots_.push_back(spot);
    }
}

void AutoplayBot::beforeFrame(World& world) {
  Input& input = Input::of(world);
  input.beginFrame();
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
  const std::vector<UnitType>& squad = profile->UserData().equippedUnits;
  if (squad.empty()) return;
  // The next kind of the squad, in turn, that the energy can pay for.
  UnitType kind = UnitType::Count;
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
  const glm::vec3 spot = spots_[nextSpot_++ % spots_.size()];
  if (!camera->isVisible(spot)) return;
  spawner->unitSpawn = kind;
  const glm::vec3 screen = camera->worldToScreenPoint(spot);
  input.pointerDown({screen.x, screen.y});
  down_ = true;
  ++taps_;
  nextTapAt_ = world.clock().time + kTapInterval;
}

}  // namespace lh
