#pragma once
// SpawnUnitController: turns the player's finger on the battlefield into placed units, and is
// the one place enemy copies are made. While the finger is held on free ground it places a
// unit of the selected kind wherever the finger reaches ground outside the footprints of the
// units already there, charging the kind's energy each time, so a drag lays out a row whose
// units face across the drag towards the level's forward side. Each new unit grows into view
// over 0.65 s of real time and is handed to the unit manager. A scene service.

#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleInput.h"
#include "game/foundation/Constant.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/UnitType.h"
#include "game/units/AudioManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>

namespace lh {

class PlayerProfile;
struct PlayerUnitConfig;
class Unit;
struct PlayerUnitDataDetail;

class SpawnUnitController : public Singleton<SpawnUnitController>, public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(SpawnUnitController, Component)
 public:
  using UnitMap = std::map<UnitType, Ref<Unit>>;

  static constexpr float kRayLength = 100;        // world units the placement ray reaches
  static constexpr float kGrowSeconds = 0.65f;    // real seconds a placed unit takes to grow in
  static constexpr float kGrowFrom = 0.01f;       // scale a placed unit starts growing from
  static constexpr int64_t kPlaceVibration = 50;  // milliseconds of buzz per placement
  static constexpr const char* kCantPlaceNotice = "Can't place here";
  static constexpr const char* kNoEnergyNotice = "Not enough energy";

  // Layers the placement ray meets: the map's ground, placed units and their footprints.
  // Anything else it meets on these layers (scenery on the prop layer) refuses the spot.
  uint32_t layerMask = (1u << Constant::MAP_LAYER) | (1u << Constant::PLAYER_LAYER) | (1u << Constant::UNIT_BOX_LAYER);
  glm::vec3 prevPosSpawn{0};          // where the last unit of this touch went; 0 without a touch
  UnitType unitSpawn = UnitType::Count;  // the selected kind; Count = none
  Ref<GameObject> playerParent;       // parent of placed player units, authored
  Ref<GameObject> enemyParent;        // parent of spawned enemies, authored
  Ref<Camera> mainCamera;             // the battle camera; found by tag "MainCamera" when not authored
  Ref<Unit> prevUnit1;                // the last unit placed during this touch
  Ref<Unit> prevUnit2;                // the one placed before it
  Ref<AudioSource> source;            // the controller's own audio source
  int tapPlacements = 0;              // units placed by the finger since the scene loaded

  static void describe(FieldTable<SpawnUnitController>& f) {
    f.field("layerMask", &SpawnUnitController::layerMask)
        .field("playerParent", &SpawnUnitController::playerParent)
        .field("enemyParent", &SpawnUnitController::enemyParent)
        .field("mainCamera", &SpawnUnitController::mainCamera);
  }

  // The registry's template maps (shared, not copied); empty until the first frame.
  const UnitMap& units() const { return *units_; }
  const UnitMap& playerUnits() const { return *playerUnits_; }
  const UnitMap& enemyUnits() const { return *enemyUnits_; }

  // One player unit, free of charge: tap placement and the unit booster use it. It becomes
  // prevUnit1 of the current touch. nullptr when the kind has no template.
  Unit* SpawnPlayerUnit(UnitType kind, const glm::vec3& position, const glm::quat& rotation);
  // One enemy with the statistics its template holds for the level, set up with the unit manager.
  Unit* SpawnEnemyUnit(UnitType kind, const glm::vec3& position, const glm::quat& rotation);

  // The emitter contract: the placement sound goes through the audio manager.
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override;
  void StopSound() override;

  // The camera placement rays start from: the authored one, the one tagged "MainCamera", or
  // the first active camera.
  Camera* MainCamera();
  // The facing of a new unit of a row dragged by `delta` (see the .cpp); turns the previous
  // unit of the row with it.
  glm::quat CalculateRotation(const glm::vec3& delta);
  // The upright rotation whose forward (+Z) runs along `direction`; identity when it is zero
  // or straight up.
  static glm::quat LookRotation(const glm::vec3& direction);

  void start() override;
  void update() override;

 private:
  void SpawnUnit(const glm::vec3& position);
  void ForgetTouch();
  // A recorded placement, choice of kind or lift of the finger, made again.
  void ReplayTouch(const BattleInput& touch);
  // The grow-in of a new copy, with its footprint held at full size in the world.
  void GrowIn(GameObject& copy, GameObject* footprint, const glm::vec3& finalScale, const glm::vec3& boxScale);

  // The statistics of `kind` at `level` with the squad's upgrades: made at the kind's first
  // placement in the battle and shared by every unit of it placed after (as an enemy kind's
  // record is shared by its copies; no unit writes to its record). nullptr when the
  // configuration has none.
  std::shared_ptr<PlayerUnitDataDetail> StatsFor(const PlayerUnitConfig& config, const PlayerProfile* profile,
                                                 UnitType kind, int level);

  static const UnitMap& emptyMap();
  struct Stats {
    const PlayerUnitConfig* config;
    UnitType kind;
    int level;
    float healthFactor, damageFactor;
    std::shared_ptr<PlayerUnitDataDetail> record;
  };
  std::vector<Stats> stats_;  // by kind and level, as placed in this battle
  UnitType notedKind_ = UnitType::Count;   // the kind the journal last heard placed
  glm::quat lastFacing_{1, 0, 0, 0};      // the facing of the last unit placed
  const UnitMap* units_ = &emptyMap();
  const UnitMap* playerUnits_ = &emptyMap();
  const UnitMap* enemyUnits_ = &emptyMap();
};

}  // namespace lh
