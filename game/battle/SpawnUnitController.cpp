/*
 * While play runs, each frame casts a ray from the pointer and, where it meets the map, charges
 * energy for the selected kind, works out its facing, takes a copy from the pool and notes the
 * placement in the battle journal. In a replay the journal's touches stand in for the pointer but
 * go through the same SpawnUnit, so cost and facing are worked out again. prevPosSpawn, prevUnit1
 * and prevUnit2 link the placements of one touch until ForgetTouch clears them. Enemies use the
 * same pool, with no charge, grow-in or journal entry.
 */
#include "game/battle/SpawnUnitController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelManager.h"
#include "game/battle/UnitManager.h"
#include "game/battle/Vibration.h"
#include "game/combat/FxController.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitDataDetail.h"
#include "game/units/AudioManager.h"
#include "game/units/BattleData.h"
#include "game/units/Unit.h"
#include "game/units/UnitRegistry.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lh {

LH_DEFINE_COMPONENT(SpawnUnitController)

namespace {
constexpr glm::vec3 kUp{0, 1, 0};

void notice(World& world, const char* text) { BattleHooks::fire(BattleHooks::of(world).notice, std::string(text)); }

// Component-wise a / b, keeping a's value where b is 0.
glm::vec3 divide(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 out = a;
  for (int i = 0; i < 3; ++i)
    if (b[i] != 0) out[i] = a[i] / b[i];
  return out;
}
}  // namespace

// The three template pointers start here, so a lookup made before start(), or in a scene without a
// registry, ends as not found instead of reading through null.
const SpawnUnitController::UnitMap& SpawnUnitController::emptyMap() {
  static const UnitMap none;
  return none;
}

void SpawnUnitController::start() {
  if (UnitRegistry* registry = UnitRegistry::Instance()) {
    units_ = &registry->AllUnits;
    playerUnits_ = &registry->PlayerUnits;
    enemyUnits_ = &registry->EnemyUnits;
  }
  if (!source) source = gameObject().getComponent<AudioSource>();
}

// The camera found is kept in mainCamera, so the scene is searched again only while that reference
// gives null.
Camera* SpawnUnitController::MainCamera() {
  if (Camera* cam = mainCamera.get()) return cam;
  for (Camera* cam : world().findObjectsOfType<Camera>())
    if (cam->gameObject().compareTag("MainCamera")) return (mainCamera = cam).get();
  auto all = world().findObjectsOfType<Camera>();
  if (!all.empty()) mainCamera = all.front();
  return mainCamera.get();
}

// update() comes here on frames without a finger; clearing the three fields leaves the next call
// nothing to tell, so one touch notes a single Release.
void SpawnUnitController::ForgetTouch() {
  // Only the end of a touch that placed something changes how the next one faces.
  if (prevUnit1 || prevUnit2 || prevPosSpawn != glm::vec3(0))
    BattleJournal::of(world()).note(world(), {.kind = BattleInput::Kind::Release});
  prevUnit1.reset();
  prevUnit2.reset();
  prevPosSpawn = glm::vec3(0);
}

void SpawnUnitController::update() {
  GameController* game = GameController::Instance();
  if (!game || game->GameState() != GameState::Playing) return;
  BattleJournal& journal = BattleJournal::of(world());
  if (journal.replaying()) {
    // A replay's finger is the recording's: the window's pointer plays no part.
    while (std::optional<BattleInput> touch = journal.nextTouch()) ReplayTouch(*touch);
    return;
  }
  Input& input = Input::of(world());
  // A finger that went down and came up within this frame was never seen held: it is a tap,
  // aimed where it landed, and places like a finger held there for one frame.
  const bool quickTap = !input.pointerHeld() && input.pointerPressed() && input.pointerReleased();
  const glm::vec2 pointer = quickTap ? input.pressPosition() : input.pointerPosition();
  // Taps on the interface are not taps on the field (the interface counts from the top).
  if (UiSystem* ui = world().findSystem<UiSystem>();
      ui && ui->isPointerOverUi(glm::vec2(pointer.x, ui->screenSize().y - pointer.y)))
    return;
  if (!input.pointerHeld() && !quickTap) {
    ForgetTouch();
    return;
  }
  Camera* camera = MainCamera();
  if (!camera) return;  // nothing to aim with; the scene has no camera
  const Ray ray = camera->screenPointToRay(pointer);
  RaycastHit hit;
  // A held finger casts this ray on every frame. What stops it from buying a unit each time is the
  // footprint of the unit just placed, which the ray then meets instead of the ground.
  if (Physics::raycast(ray.origin, ray.direction, hit, kRayLength, layerMask) && hit.collider) {
    const int layer = hit.collider->gameObject().layer();
    if (layer == Constant::MAP_LAYER) {
      SpawnUnit(hit.point);
      return;
    }
    // Over a placed unit or its footprint: the finger rests there, nothing to say.
    if (layer == Constant::PLAYER_LAYER || layer == Constant::UNIT_BOX_LAYER) return;
  }
  // Reached when the ray meets nothing within kRayLength or a collider on another layer, and again
  // on each frame the finger stays there.
  notice(world(), kCantPlaceNotice);
}

void SpawnUnitController::SpawnUnit(const glm::vec3& position) {
  if (unitSpawn == UnitType::Count) return;
  auto it = units().find(unitSpawn);
  Unit* tmpl = it == units().end() ? nullptr : it->second.get();
  // The price is read from the template of unitSpawn itself, whichever template SpawnPlayerUnit
  // then picks for the player's level. A missing template or one without player statistics ends
  // here, before any energy is spent.
  auto* record = tmpl ? dynamic_cast<const PlayerUnitDataDetail*>(tmpl->data.get()) : nullptr;
  if (!record) {
    log::error("No player template with statistics for {}: nothing is placed", enumName(unitSpawn));
    return;
  }
  EnergyManager* energy = EnergyManager::Instance();
  if (!energy || !energy->BuyUnit(record->energyCost)) {
    notice(world(), kNoEnergyNotice);
    return;
  }
  const bool drag = prevPosSpawn != glm::vec3(0);
  // This must run before SpawnPlayerUnit, which makes the new unit prevUnit1, and before
  // prevPosSpawn is overwritten. For the first unit of a touch the difference is just the
  // position; it goes unused, because an empty prevUnit1 makes the answer the level's forward.
  const glm::quat rotation = CalculateRotation(position - prevPosSpawn);
  prevPosSpawn = position;
  if (SpawnPlayerUnit(unitSpawn, position, rotation)) {
    ++tapPlacements;
    BattleJournal& journal = BattleJournal::of(world());
    // A Select is noted only when the kind differs from the last one noted: placing A, A, B gives
    // Select A, Place, Place, Select B, Place.
    if (unitSpawn != notedKind_) {
      BattleInput select{.kind = BattleInput::Kind::Select};
      select.unit = notedKind_ = unitSpawn;
      journal.note(world(), select);
    }
    BattleInput place{.kind = BattleInput::Kind::Place};
    place.unit = unitSpawn;
    place.at = position;
    place.facing = rotation;
    place.drag = drag;
    journal.note(world(), place);
    // Kept for ReplayTouch, which compares it with the recorded facing.
    lastFacing_ = rotation;
  }
  if (FxController* fx = FxController::Instance()) fx->PlayFxSpawn(position);
}

void SpawnUnitController::ReplayTouch(const BattleInput& touch) {
  BattleJournal& journal = BattleJournal::of(world());
  switch (touch.kind) {
    case BattleInput::Kind::Select:
      unitSpawn = touch.unit;
      break;
    case BattleInput::Kind::Release:
      ForgetTouch();
      break;
    case BattleInput::Kind::Place: {
      unitSpawn = touch.unit;
      // SpawnUnit returns nothing, so the count tells whether it placed a unit: it stays the same
      // when the template or the energy was lacking. The facing is compared exactly, so even a
      // tiny drift in the row's arithmetic is reported.
      const int before = tapPlacements;
      SpawnUnit(touch.at);
      if (tapPlacements == before)
        journal.mismatch(fmt::format("the {} recorded at step {} could not be placed", enumName(touch.unit), touch.step));
      else if (lastFacing_ != touch.facing)
        journal.mismatch(fmt::format("the {} placed at step {} faces otherwise than recorded", enumName(touch.unit), touch.step));
      break;
    }
    default:
      break;
  }
}

// The facing of a row: s tells which side of the level's axis the drag goes to. Both turns
// give the horizontal perpendicular of the drag on the level's forward side; a barrier always
// takes the same perpendicular whatever the side. From the second unit of a touch on, the
// previous unit turns with the new one, smoothed halfway with the unit before it.
glm::quat SpawnUnitController::CalculateRotation(const glm::vec3& delta) {
  LevelManager* levels = LevelManager::Instance();
  const glm::vec3 forward = levels ? levels->curLvDirection() : glm::vec3(0, 0, 1);
  // With forward (0,0,1) the cross product is (1,0,0), so s is the drag's x. A drag of (2,0,0)
  // gives cross(delta, kUp) = (0,0,2), and one of (-2,0,0) gives cross(kUp, delta) = (0,0,2): both
  // rows face forward. A barrier dragged by (-2,0,0) faces (0,0,-2) instead.
  const float s = glm::dot(delta, glm::cross(kUp, forward));
  glm::quat facing(1, 0, 0, 0);
  if (unitSpawn == UnitType::P_Barrie || s > 0)
    facing = LookRotation(glm::cross(delta, kUp));
  else if (s < 0)
    facing = LookRotation(glm::cross(kUp, delta));
  else
    prevUnit1.reset();
  // Empty for the first unit of a touch, and after a drag exactly along the level's axis, where s
  // is 0. The new unit then faces forward and the one before it keeps its turn.
  Unit* previous = prevUnit1.get();
  if (!previous) return LookRotation(forward);
  // If the unit before the previous one stands at 0 degrees and the new perpendicular at 40, the
  // previous unit and the new one both get 20.
  if (Unit* before = prevUnit2.get()) facing = glm::slerp(before->transform().rotation(), facing, 0.5f);
  previous->transform().setRotation(facing);
  // Moves the row on by one; SpawnPlayerUnit completes the step by putting the new unit in
  // prevUnit1.
  prevUnit2 = previous;
  return facing;
}

glm::quat SpawnUnitController::LookRotation(const glm::vec3& direction) {
  // Normalizing a zero vector would divide by zero. The second check guards the same for a
  // vertical direction, whose cross product with kUp vanishes.
  if (glm::length(direction) < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(direction);
  glm::vec3 right = glm::cross(kUp, f);
  if (glm::length(right) < 1e-6f) return glm::quat(1, 0, 0, 0);
  right = glm::normalize(right);
  const glm::vec3 up = glm::cross(f, right);
  // The columns are where X, Y and Z end up, so f must come last for +Z to be the forward.
  // Direction (1,0,0) gives right (0,0,-1) and up (0,1,0).
  return glm::quat_cast(glm::mat3(right, up, f));
}

Unit* SpawnUnitController::SpawnPlayerUnit(UnitType kind, const glm::vec3& position, const glm::quat& rotation) {
  Vibration::Vibrate(kPlaceVibration);
  PlaySound(GameplaySound::SpawnUnit);
  const PlayerUnitConfig* config = BattleData::playerUnitConfig();
  PlayerProfile* profile = BattleData::profile();
  const int level = profile ? profile->GetPlayerUnitLevel(kind) : 1;
  UnitType templateKind = kind;
  if (auto record = config ? config->GetUnitDataDetail(kind) : nullptr;
      record && (record->isMultiplePrefabLevel || record->upgradeDataDetails.isMultiplePrefabLevel)) {
    const auto& perLevel = record->upgradeDataDetails.UnitTypePerLevels;
    // Levels count from 1 and the list from 0, so level 3 takes entry 2. A level outside the list
    // leaves templateKind at kind.
    if (level >= 1 && static_cast<size_t>(level) <= perLevel.size())
      templateKind = perLevel[static_cast<size_t>(level - 1)];
    else
      log::error("{} has no template for level {}: its first template is placed", enumName(kind), level);
  }
  auto it = playerUnits().find(templateKind);
  Unit* tmpl = it == playerUnits().end() ? nullptr : it->second.get();
  if (!tmpl) {
    log::error("No player template for {}: nothing is placed", enumName(templateKind));
    return nullptr;
  }
  ObjectPool& pool = world().system<ObjectPool>();
  GameObject* parent = playerParent.get();
  GameObject* copy = pool.spawn(tmpl->gameObject(), position, rotation, parent ? &parent->transform() : nullptr);
  Unit* unit = copy ? copy->getComponent<Unit>() : nullptr;
  if (!unit) return nullptr;

  // The template's scale, not the copy's: a copy cleared from the field while still growing
  // comes back from the pool at its partial size.
  const glm::vec3 finalScale = tmpl->transform().localScale();
  // Must come before the scale is set: a grow-in left over from the copy's previous life could
  // otherwise go on writing over it.
  tweens::kill(copy->id(), false);
  copy->transform().setLocalScale(finalScale);
  // Only a unit with a footprint grows in; another stands at full size at once. The registry's
  // footprint size is preferred, since a reused copy may still hold a scale from an unfinished
  // grow-in.
  if (GameObject* box = unit->ignoreSetLayer.get()) {
    glm::vec3 boxScale = box->transform().localScale();
    if (UnitRegistry* registry = UnitRegistry::Instance())
      if (auto b = registry->UnitIgnoreSetLayers.find(templateKind); b != registry->UnitIgnoreSetLayers.end())
        boxScale = b->second;
    GrowIn(*copy, box, finalScale, boxScale);
  }

  // Statistics go by kind and level, not by templateKind, which picks the object to copy and its
  // footprint size. They are set before SetupUnitData so that the unit's SetupData() runs with
  // them in place.
  if (auto stats = config ? StatsFor(*config, profile, kind, level) : nullptr)
    unit->InitData(std::move(stats));
  else
    log::error("No statistics for {} at level {}: the unit keeps its template's", enumName(kind), level);
  if (UnitManager* manager = UnitManager::Instance()) manager->SetupUnitData(unit, Team::PLAYER);
  prevUnit1 = unit;
  return unit;
}

std::shared_ptr<PlayerUnitDataDetail> SpawnUnitController::StatsFor(const PlayerUnitConfig& config,
                                                                    const PlayerProfile* profile, UnitType kind,
                                                                    int level) {
  // The squad-wide upgrades bought on the main menu.
  const float health = profile ? profile->SquadHealthFactor() : 1.0f;
  // Both factors are part of the search key, so a changed squad upgrade makes a new record while
  // units already placed keep theirs.
  const float damage = profile ? profile->SquadDamageFactor() : 1.0f;
  for (const Stats& s : stats_)
    if (s.config == &config && s.kind == kind && s.level == level && s.healthFactor == health &&
        s.damageFactor == damage)
      return s.record;
  auto record = config.GetPlayerDataDetail(kind, level);
  if (!record) return nullptr;
  // The factors are multiplied into the record itself, so it must not be one that other entries
  // share, or they would add up. Health 100 with factor 1.2 is stored as 120.
  record->health *= health;
  record->attackData.attackDamage *= damage;
  stats_.push_back({&config, kind, level, health, damage, record});
  return record;
}

void SpawnUnitController::GrowIn(GameObject& copy, GameObject* footprint, const glm::vec3& finalScale,
                                 const glm::vec3& boxScale) {
  Transform& body = copy.transform();
  body.setLocalScale(glm::vec3(kGrowFrom));
  // The footprint inherits the body's scale, so dividing by it cancels the growth: a box scale of
  // 2 on a body at 0.01 becomes 200 locally and stays 2 in the world.
  footprint->transform().setLocalScale(divide(boxScale, body.localScale()));
  // The tween outlives this call and either object may be gone when a callback runs, hence
  // references checked on each use rather than plain pointers.
  Ref<GameObject> self(&copy), box(footprint);
  tweens::scale(body, finalScale, kGrowSeconds)
      .ease(Ease::OutExpo)
      .realTime()
      .onUpdate([self, box, boxScale] {
        GameObject* c = self.get();
        GameObject* b = box.get();
        if (c && b) b->transform().setLocalScale(divide(boxScale, c->transform().localScale()));
      })
      .onComplete([box, boxScale] {
        if (GameObject* b = box.get()) b->transform().setLocalScale(boxScale);
      });
}

Unit* SpawnUnitController::SpawnEnemyUnit(UnitType kind, const glm::vec3& position, const glm::quat& rotation) {
  auto it = enemyUnits().find(kind);
  Unit* tmpl = it == enemyUnits().end() ? nullptr : it->second.get();
  if (!tmpl) {
    log::error("No enemy template for {}: nothing is spawned", enumName(kind));
    return nullptr;
  }
  GameObject* parent = enemyParent.get();
  GameObject* copy = world().system<ObjectPool>().spawn(tmpl->gameObject(), position, rotation,
                                                        parent ? &parent->transform() : nullptr);
  Unit* unit = copy ? copy->getComponent<Unit>() : nullptr;
  // A copy back from the pool still holds the record of the level it was made on: it takes
  // the template's, which carries this level's power.
  if (unit && tmpl->data && unit->data != tmpl->data) unit->InitData(tmpl->data);
  // unit can be null here; SetupUnitData then returns at once and the caller gets nullptr.
  if (UnitManager* manager = UnitManager::Instance()) manager->SetupUnitData(unit, Team::ENEMY);
  return unit;
}

void SpawnUnitController::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(*this, type);
}

AudioSource* SpawnUnitController::Source() { return source.get(); }

void SpawnUnitController::StopSound() {
  if (AudioSource* own = source.get()) own->stop();
}

}  // namespace lh
