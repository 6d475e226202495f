/*
 * Runs one battle stage, from gathering its parts to spawning its last enemy. Creation collects
 * the child portals, turret and camera points; the record may arrive before or after that, and
 * past the authored levels it is swapped for a generated one. StartLevel then places a turret
 * copy, warms the pools and starts the SpawnWave coroutine, which passes the open portal to
 * SpawnEnemy and EndLevel through a member. When the waves run out the coroutine sets
 * LevelManager::isEndOfLevel; EndLevel stops it early without setting that flag.
 */
#include "game/battle/Level.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/CameraController.h"
#include "game/battle/CameraPoint.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PoolWarmer.h"
#include "game/battle/Portal.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/units/AudioManager.h"
#include "game/data/GameDataManager.h"
#include "game/units/BattleData.h"
#include "game/units/Turret.h"
#include "game/units/UnitRegistry.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>

namespace lh {

LH_DEFINE_COMPONENT(Level)

namespace {
void logEvent(World& world, const std::string& name) { BattleHooks::fire(BattleHooks::of(world).logEvent, name); }

// The mover of the battle camera, or null (with a warning) when the scene offers none.
CameraMovement* cameraMover(const Level& level) {
  CameraController* controller = CameraController::Instance();
  CameraMovement* mover = controller ? controller->camMove.get() : nullptr;
  if (controller && !mover) log::warn("Level {}: the camera controller is bound to no camera", level.gameObject().name());
  return mover;
}
}  // namespace

// Without a unit manager the count is 0, which SpawnWave reads as a clear field, so waves then
// follow one another without waiting.
int Level::currentEnemyCount() const {
  UnitManager* units = UnitManager::Instance();
  return units ? static_cast<int>(units->enemies().size()) : 0;
}

void Level::awake() {
  GameObject& self = gameObject();
  std::vector<Portal*> found;
  self.getComponentsInChildren(found);
  portals.assign(found.begin(), found.end());
  turret = self.getComponentInChildren<Turret>();
  std::vector<CameraPoint*> points;
  self.getComponentsInChildren(points);
  camPoints.assign(points.begin(), points.end());
  std::vector<CameraPoint*> control;
  std::copy_if(points.begin(), points.end(), std::back_inserter(control),
               [](const CameraPoint* p) { return p->type == CameraPointType::GroundFocus; });
  std::stable_sort(control.begin(), control.end(), [](const CameraPoint* a, const CameraPoint* b) { return a->order < b->order; });
  controlCamPoints.assign(control.begin(), control.end());
  // The marker that shows a point while the level is edited has no place in play.
  for (CameraPoint* p : points)
    if (!p->transform().children().empty()) p->transform().children().front()->gameObject().setActive(false);
  // Set before the call so that a later SetData generates at once; a record that arrived earlier
  // is handled here. Whichever of the two steps comes second does the work.
  created_ = true;
  GenerateIfDue();
}

void Level::SetData(std::shared_ptr<LevelDataDetail> record) {
  data = std::move(record);
  // The mark belongs to the previous record and must go, or GenerateIfDue would skip the new one.
  dataGenerated_ = false;
  if (created_) GenerateIfDue();
}

void Level::GenerateIfDue() {
  // The flag keeps a generated record from being fed back in, which would add the power bonus a
  // second time.
  if (!data || dataGenerated_) return;
  const int progress = BattleData::currentProgress();
  if (progress < GameDataManager::TotalLevel()) return;
  data = CreateLevelRandomLevelData(*data, progress);
  dataGenerated_ = true;
}

void Level::start() {
  // A battle started before this first frame keeps its wave's portal open.
  for (const Ref<Portal>& p : portals)
    if (Portal* live = p.get(); live && live != portal.get()) live->gameObject().setActive(false);
  if (Turret* t = turret.get()) t->gameObject().setActive(false);
  SetDefaultCamPos(data && data->hasCameraScenario);
}

void Level::SetDefaultCamPos(bool isMove) {
  CameraPoint* point = controlCamPoints.empty() ? nullptr : controlCamPoints.front().get();
  if (!point) {
    log::error("Level {} has no ground-focus camera point: the camera stays where it is", gameObject().name());
    return;
  }
  CameraMovement* mover = cameraMover(*this);
  if (!mover) return;
  if (isMove)
    mover->MoveTo(point->transform());
  else
    mover->SetTarget(point->transform());
}

void Level::ChangeCameraPosition() {
  if (controlCamPoints.empty()) {
    log::error("Level {} has no ground-focus camera point to move the camera to", gameObject().name());
    return;
  }
  // The index wraps: with three points it goes 0, 1, 2 and back to 0. The empty check above also
  // keeps the modulo from dividing by zero.
  currentCamIndex = (currentCamIndex + 1) % static_cast<int>(controlCamPoints.size());
  CameraPoint* point = controlCamPoints[static_cast<size_t>(currentCamIndex)].get();
  if (CameraMovement* mover = point ? cameraMover(*this) : nullptr) mover->MoveTo(point->transform());
}

void Level::InitUnitData() {
  if (!data) {
    log::error("Level {} has no record: enemy statistics unchanged", gameObject().name());
    return;
  }
  // Uses the power of the record in place now, so a swap to a generated record has to happen
  // before this call.
  if (UnitRegistry* registry = UnitRegistry::Instance()) registry->InitEnemyUnitData(data->power);
}

void Level::StartLevel(bool isTryAgain) {
  SetTurret();
  if (data) PoolWarmer::warm(world(), *data);
  if (!isTryAgain) BattleHooks::fire(BattleHooks::of(world()).showGameplayUI);
  // An earlier run is stopped first; two wave routines at once would share the portal and the
  // counters and both spawn enemies.
  if (waveRoutineStarted_) stopRoutine(spawnUnitCoro);
  // Counted before the routine starts, because SpawnEnemy divides by this total to report
  // progress.
  totalEnemiesNum = GetTotalEnemiesCount();
  spawnUnitCoro = startRoutine(SpawnWave(data));
  waveRoutineStarted_ = true;
}

void Level::ClearTurret() {
  if (Turret* old = curTurret.get()) world().system<ObjectPool>().despawn(&old->gameObject());
  curTurret.reset();
}

void Level::SetTurret() {
  ObjectPool& pool = world().system<ObjectPool>();
  // The previous turret goes back to the pool first, so a restart does not leave two on the field.
  ClearTurret();
  Turret* tmpl = turret.get();
  if (!tmpl) {
    log::error("Level {} has no turret: the battle cannot be lost", gameObject().name());
    return;
  }
  const Transform& at = tmpl->transform();
  GameObject* copy = pool.spawn(tmpl->gameObject(), at.position(), glm::quat(1, 0, 0, 0), at.parent());
  curTurret = copy ? copy->getComponent<Turret>() : nullptr;
  if (UnitManager* units = UnitManager::Instance()) units->SetupUnitData(curTurret.get(), Team::PLAYER);
}

int Level::GetTotalEnemiesCount() const {
  int total = 0;
  if (data)
    for (const Wave& wave : data->waves)
      for (const UnitsInWave& group : wave.unitsInWave) total += group.count;
  return total;
}

void Level::EndLevel() {
  // Before the first StartLevel there is no routine to stop, and endLevel stays false.
  if (!waveRoutineStarted_) return;
  stopRoutine(spawnUnitCoro);
  endLevel = true;
  if (Portal* open = portal.get()) open->DetroyImmediately();
}

template <class F>
void Level::TryCatchAction(F&& action) {
  // Wraps just the plain steps between waits: a co_await inside the lambda would make the lambda a
  // coroutine of its own. Exceptions not derived from std::exception pass through.
  try {
    action();
  } catch (const std::exception& e) {
    logEvent(world(), std::string("Log error ") + e.what());
  }
}

Routine Level::SpawnWave(std::shared_ptr<LevelDataDetail> level) {
  curUnitCount = 0;
  if (!level) {
    logEvent(world(), "Log Error: wave is null");
    if (GameController* game = GameController::Instance()) game->Reload();
    co_return;
  }
  const std::vector<Wave>& waves = level->waves;  // `level` keeps the record alive
  for (size_t index = 0;; ++index) {
    // Reached after the last wave's spawning, or at once for a record with no waves. A stopped
    // routine does not get here, so an aborted battle does not raise the flag.
    if (index >= waves.size()) {
      // The win now waits only for the last enemy to die.
      if (LevelManager* levels = LevelManager::Instance()) levels->isEndOfLevel = true;
      co_return;
    }
    const Wave& wave = waves[index];
    // A wave opens when its time has passed since the previous one finished spawning, or at
    // once when the field is clear.
    while (timeElapsed <= wave.TimeOcurrence && currentEnemyCount() > 0) {
      // With TimeOcurrence 12 the wave opens once more than 12 game seconds have been added up, or
      // as soon as the enemy list is empty, whichever comes first.
      const float dt = time().deltaTime;
      timeElapsed += dt;
      co_await Seconds(dt);
    }
    // Cleared before the search: if no live portal matches spawnPoint, SpawnEnemy throws for each
    // unit and the failures are logged, instead of enemies coming out of the previous wave's gate.
    portal.reset();
    timeElapsed = 0;
    TryCatchAction([&] {
      for (const Ref<Portal>& p : portals)
        if (Portal* candidate = p.get(); candidate && candidate->id() == wave.spawnPoint) {
          portal = candidate;
          break;
        }
      if (Portal* open = portal.get()) open->ActivePortal();
    });
    TryCatchAction([] {
      if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(UISound::LevelStart, false);
    });
    co_await Seconds(kPortalOpenDelay);
    for (const UnitsInWave& group : wave.unitsInWave)
      for (int i = 0; i < group.count; ++i) {
        // A failed spawn still costs its 0.3 s and the next unit is tried. A group of 20 takes
        // about 6 s either way.
        TryCatchAction([&] { SpawnEnemy(group.unitID); });
        co_await Seconds(kSpawnDelay);
      }
    TryCatchAction([&] {
      if (Portal* open = portal.get()) open->DeactivePortal();
    });
  }
}

void Level::SpawnEnemy(UnitType kind) {
  // Failures are thrown, for TryCatchAction in SpawnWave to log, so the counter and the progress
  // report below are reached only with a unit that exists.
  Portal* gate = portal.get();
  if (!gate) throw std::runtime_error(fmt::format("level {} has no open portal to spawn {} from", gameObject().name(), enumName(kind)));
  const glm::vec3 position = gate->transform().position();
  const glm::quat rotation = LookRotation(-lvDirection);
  Unit* unit = nullptr;
  if (SpawnUnitController* spawner = world().findObjectOfType<SpawnUnitController>()) {
    unit = spawner->SpawnEnemyUnit(kind, position, rotation);
  } else {
    Unit* tmpl = nullptr;
    if (UnitRegistry* registry = UnitRegistry::Instance())
      if (auto it = registry->EnemyUnits.find(kind); it != registry->EnemyUnits.end()) tmpl = it->second.get();
    if (!tmpl) throw std::runtime_error(fmt::format("no enemy template for {}", enumName(kind)));
    ObjectPool& pool = world().system<ObjectPool>();
    GameObject* copy = pool.spawn(tmpl->gameObject(), position, rotation);
    unit = copy ? copy->getComponent<Unit>() : nullptr;
    UnitManager* units = UnitManager::Instance();
    if (!units && copy) {
      pool.despawn(copy);  // nobody would ever count or clear it
      unit = nullptr;
    }
    if (units) units->SetupUnitData(unit, Team::ENEMY);
  }
  if (!unit) throw std::runtime_error(fmt::format("{} could not be spawned", enumName(kind)));
  ++curUnitCount;
  // With 20 planned enemies the fifth spawn reports 5 / 20 = 0.25. Failed spawns are not counted,
  // so after one the value ends below 1.
  if (BattleHooks& hooks = BattleHooks::of(world()); hooks.setSpawnProgress && totalEnemiesNum > 0)
    hooks.setSpawnProgress(static_cast<float>(curUnitCount) / static_cast<float>(totalEnemiesNum));
}

glm::quat Level::LookRotation(const glm::vec3& direction) {
  // Normalizing a near-zero vector would divide by almost nothing and give no usable direction.
  if (glm::length(direction) < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 forward = glm::normalize(direction);
  return glm::rotation(glm::vec3(0, 0, 1), forward);
}

// --- generated levels ----------------------------------------------------------------------

std::shared_ptr<LevelDataDetail> Level::CreateLevelRandomLevelData(const LevelDataDetail& authored,
                                                                   int currentProgress) {
  // A separate record, so the shared authored one keeps its own power. The bonus below divides in
  // integers twice: with 21 levels, progress 50 gives 50 / 21 = 2, then 2 / 2 = 1, while 21 to 41
  // adds nothing.
  auto generated = std::make_shared<LevelDataDetail>();
  // The id must carry over: Map::InitLevel finds the level by comparing it with the id of the
  // current progress.
  generated->id = authored.id;
  generated->hasCameraScenario = authored.hasCameraScenario;
  generated->energy = authored.energy;
  generated->isTakeUnit = false;
  // One more step of power for every two rounds of the maps (42-83: +1, 84-125: +2, ...).
  generated->power = authored.power + static_cast<float>((currentProgress / GameDataManager::TotalLevel()) / 2);
  generated->waves = CreateRandomWaves();
  return generated;
}

std::vector<Wave> Level::CreateRandomWaves() {
  std::vector<Wave> waves;
  Wave first = CreateRandomWave();
  first.TimeOcurrence = 0;
  waves.push_back(std::move(first));
  // The upper bound is exclusive, as the index into vip below relies on: 3 or 4 waves follow the
  // first, 4 or 5 in all.
  const int more = Random::range(3, 5);
  for (int i = 0; i < more; ++i) waves.push_back(CreateRandomWave());
  return waves;
}

Wave Level::CreateRandomWave() {
  Wave wave;
  wave.TimeOcurrence = static_cast<float>(Random::range(10, 20));
  wave.spawnPoint = static_cast<PortalID>(Random::range(0, 3));
  wave.unitsInWave = CreateRandomUnitsInWave();
  return wave;
}

std::vector<UnitsInWave> Level::CreateRandomUnitsInWave() {
  std::vector<UnitsInWave> groups;
  // Groups spawn in list order: 20 to 29 of this kind, then 3 to 5 of one kind drawn from
  // vipEnemyUnits, 23 to 34 enemies in total.
  groups.push_back({UnitType::E_Punching, Random::range(20, 30)});
  const MapConfig* maps = BattleData::mapConfig();
  if (!maps || maps->vipEnemyUnits.empty()) {
    log::error("Config_Map has no vipEnemyUnits: generated waves bring E_Punching only");
    return groups;
  }
  const auto& vip = maps->vipEnemyUnits;
  const UnitType kind = vip[static_cast<size_t>(Random::range(0, static_cast<int>(vip.size())))];
  groups.push_back({kind, Random::range(3, 6)});
  return groups;
}

}  // namespace lh
