#pragma once
// Level: one battle stage of a map: its record (starting energy, enemy power, waves), its
// portals, its camera points, its turret template and its forward direction. When it is first
// shown it brings the battle camera onto its first ground-focus point, gliding there when its
// record asks for the camera introduction (a map's first level). A battle places the turret and
// runs the wave routine, which opens the portal of each wave in turn and spawns the wave's
// enemies one by one until the last wave is out; the game controller declares the win once no
// enemy is left. Beyond the authored levels the waves are generated and enemies grow stronger.

#include "engine/core/TypeInfo.h"
#include "game/data/LevelDataDetail.h"
#include "game/foundation/UnitType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace lh {

class CameraPoint;
class Portal;
class Turret;
class Unit;

class Level : public Component {
  LH_COMPONENT(Level, Component)
 public:
  static constexpr float kSpawnDelay = 0.3f;       // game seconds between two enemies of a wave
  static constexpr float kPortalOpenDelay = 1;     // game seconds from a portal opening to its first enemy

  // Placed player units face it, enemies come out facing its opposite; any length.
  glm::vec3 lvDirection{0, 0, 1};
  // The stage's record; a generated one beyond the authored levels. Handed over by the map.
  std::shared_ptr<LevelDataDetail> data;
  int totalEnemiesNum = 0;     // enemies of all waves, counted when the battle starts
  RoutineHandle spawnUnitCoro; // the wave routine; kept after it ends
  std::vector<Ref<CameraPoint>> camPoints;         // active camera points under the level when it was created
  std::vector<Ref<CameraPoint>> controlCamPoints;  // its ground-focus points, by `order` (ties as found)
  int currentCamIndex = 0;                         // the control point the camera went to last
  std::vector<Ref<Portal>> portals;  // active portals under the level when it was created
  Ref<Turret> turret;          // the turret template
  Ref<Turret> curTurret;       // the live turret of the current battle
  bool endLevel = false;       // ended while its wave routine had been started
  float timeElapsed = 0;       // game seconds waited for the next wave
  Ref<Portal> portal;          // the portal of the wave being spawned
  int curUnitCount = 0;        // enemies spawned by the current run of the wave routine

  static void describe(FieldTable<Level>& f) { f.field("lvDirection", &Level::lvDirection); }

  LevelID id() const { return data ? data->id : LevelID::Count; }
  // Live enemies in the unit manager's list.
  int currentEnemyCount() const;

  // The map hands the level its authored record; beyond the authored levels it is replaced
  // by a generated one, once, for the progress current when the level is created.
  void SetData(std::shared_ptr<LevelDataDetail> record);
  // Enemy statistics for this level's power.
  void InitUnitData();
  void StartLevel(bool isTryAgain);
  // Stops the battle's spawning and shuts the open portal at once (both the same).
  void EndLevel();
  void ResetLevel() { EndLevel(); }
  void StopSpawnUnit() { stopRoutine(spawnUnitCoro); }
  // Brings the camera to the first control point: a glide when `isMove`, else at once.
  void SetDefaultCamPos(bool isMove);
  // Glides the camera to the next control point, back to the first after the last.
  void ChangeCameraPosition();

  // The rotation whose forward (+Z) runs along `direction`; identity for a zero direction.
  static glm::quat LookRotation(const glm::vec3& direction);
  // A record like `authored` with generated waves and the power of `currentProgress`.
  static std::shared_ptr<LevelDataDetail> CreateLevelRandomLevelData(const LevelDataDetail& authored,
                                                                     int currentProgress);

  // Takes the battle's turret off the field (back to the pool): the level as it stands before
  // its first battle, with no turret placed.
  void ClearTurret();

  void awake() override;
  void start() override;

 private:
  void SetTurret();
  int GetTotalEnemiesCount() const;
  Routine SpawnWave(std::shared_ptr<LevelDataDetail> level);
  // A risky step of the wave routine: a failure is reported and the routine goes on.
  template <class F>
  void TryCatchAction(F&& action);
  void SpawnEnemy(UnitType kind);
  static std::vector<Wave> CreateRandomWaves();
  static Wave CreateRandomWave();
  static std::vector<UnitsInWave> CreateRandomUnitsInWave();

  void GenerateIfDue();

  bool waveRoutineStarted_ = false;
  bool created_ = false;        // its creation step ran
  bool dataGenerated_ = false;  // `data` is a generated record
};

}  // namespace lh
