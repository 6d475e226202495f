#pragma once
// A small battlefield for the battle's tests: content templates for one map (seven levels,
// two portals and a turret each) and two enemy kinds, configuration records in memory that
// the game data service holds, the persistent and scene services on their objects, and the
// outside hooks recorded.

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/BoosterManager.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/TimeManager.h"
#include "game/battle/UnitManager.h"
#include "game/combat/Kit.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/foundation/Constant.h"
#include "game/units/BattleData.h"
#include "game/units/Enemy.h"
#include "game/units/Turret.h"
#include "game/units/UnitRegistry.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lh::test {

inline nlohmann::json unitTemplate(const std::string& name, const std::string& type, nlohmann::json extra = {}) {
  nlohmann::json component = {{"type", type}};
  for (auto& [k, v] : extra.items()) component[k] = v;
  return {{"name", name},
          {"components", nlohmann::json::array({component})},
          {"children", nlohmann::json::array({{{"name", "Body"}, {"components", {{{"type", "BodyPart"}}}}}})}};
}

inline nlohmann::json levelObject(int level) {
  nlohmann::json gates = nlohmann::json::array();
  for (int p = 0; p < 2; ++p)
    gates.push_back({{"name", "Gate" + std::to_string(p)},
                     {"position", {p * 10, 0, 30}},
                     {"components", {{{"type", "Portal"}, {"portalID", "Portal" + std::to_string(p)}}}}});
  nlohmann::json turret = unitTemplate("Turret", "Turret", {{"data", {{"id", "Turret"}, {"health", 100}}}});
  turret["position"] = {0, 0, -5};
  gates.push_back(turret);
  return {{"name", "Level" + std::to_string(level)},
          {"components", {{{"type", "Level"}, {"lvDirection", {0, 0, 2}}}}},
          {"children", gates}};
}

class BattleFixture;

// A kit of the test's content: it tells the fixture when a level prepares it and when a
// booster sets it off.
class RecordingKit : public Kit {
  LH_COMPONENT(RecordingKit, Kit)
 public:
  static inline BattleFixture* log = nullptr;
  static void describe(FieldTable<RecordingKit>&) {}
  void Init() override;
  void ActiveKit() override;
  void Preview() override {}
};

class BattleFixture : public ::testing::Test {
  friend class RecordingKit;

 protected:
  void SetUp() override {
    Constant::registerLayerNames();
    registerBattleTypes();
    nlohmann::json levelsRefs = nlohmann::json::array(), levelObjects = nlohmann::json::array();
    for (int l = 0; l < 7; ++l) {
      levelsRefs.push_back("Level" + std::to_string(l) + ":Level");
      levelObjects.push_back(levelObject(l));
    }
    nlohmann::json map = {{"name", "TestMap"},
                          {"components", {{{"type", "Map"}, {"levels", levelsRefs}}}},
                          {"children", levelObjects}};
    folder.write("templates/TestMap.json", map.dump());
    folder.write("templates/Enemy_Punching.json", unitTemplate("Punching", "Enemy").dump());
    folder.write("templates/Enemy_Alien.json", unitTemplate("Alien", "Enemy").dump());
    // The boosters' kits: templates whose kit tells the fixture when it is prepared and set off.
    TypeInfo::registerType<RecordingKit>();
    RecordingKit::log = this;
    for (const char* kit : {"Kit_Nuke", "Kit_Unit"})
      folder.write(std::string("templates/") + kit + ".json",
                   nlohmann::json{{"name", kit}, {"components", {{{"type", "RecordingKit"}}}}}.dump());
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(folder.path().string(), &error)) << error.text();
    ASSERT_TRUE(store.open(":memory:"));

    enemies.dataDetails = {enemyRecord(UnitType::E_Punching, "Enemy_Punching", 5),
                           enemyRecord(UnitType::E_Alien, "Enemy_Alien", 7)};
    for (MapID id : {MapID::Map1, MapID::Map2, MapID::Map3}) {
      auto detail = std::make_shared<MapDataDetail>();
      detail->id = id;
      detail->prefab = "TestMap";
      for (int l = 0; l < 7; ++l) {
        auto level = std::make_shared<LevelDataDetail>();
        level->id = static_cast<LevelID>(l);
        level->energy = 10;
        level->waves = {wave({{UnitType::E_Punching, 2}}, PortalID::Portal0, 0)};
        detail->levels.push_back(level);
      }
      maps.maps.push_back(detail);
    }
    maps.vipEnemyUnits = {UnitType::E_Alien};
    auto nuke = std::make_shared<BoosterData>();
    nuke->id = BoosterType::Nuke;
    nuke->kit = "Kit_Nuke";
    boosters.kits = {nuke};
    boosters.units = std::make_shared<BoosterUnitData>();
    boosters.units->id = BoosterType::Unit;
    boosters.units->kit = "Kit_Unit";

    // The layers above the battle (menus, analytics) are played by the fixture.
    BattleHooks& h = BattleHooks::of(world);
    h.logEvent = [this](const std::string& e) { events.push_back(e); };
    h.notice = [this](const std::string& n) { notices.push_back(n); };
    h.showWinScene = [this] { ++winScreens; };
    h.showLoseScene = [this] { ++loseScreens; };
    world.setSceneBuilder([this](World&, const std::string& scene) {
      scenesLoaded.push_back(scene);
      return true;
    });
    world.makeCurrent();
    // The game data service holds the records from the start, so that a test building only
    // a unit or a level still reads them where the game does.
    gameData = world.createObject("GameData")->addComponent<GameDataManager>();
    gameData->UseConfig(config());
  }

  void TearDown() override {
    RecordingKit::log = nullptr;
    ResourceStore::shared().unmount();
  }

  static std::shared_ptr<EnemyUnitDataDetail> enemyRecord(UnitType id, const std::string& prefab, int energy) {
    auto r = std::make_shared<EnemyUnitDataDetail>();
    r->id = id;
    r->prefab = prefab;
    r->health = 10;
    r->energyToGain = energy;
    r->attackData = AttackData(2, 1, 1.5f, 0.2f);
    return r;
  }
  static Wave wave(std::vector<UnitsInWave> groups, PortalID portal, float time) {
    Wave w;
    w.unitsInWave = std::move(groups);
    w.spawnPoint = portal;
    w.TimeOcurrence = time;
    return w;
  }
  LevelDataDetail& levelRecord(int progress) {
    const MapLevelIndex at = PlayerProfile::ProgressId(progress);
    return *maps.maps[static_cast<size_t>(at.mapId)]->levels[static_cast<size_t>(at.levelId)];
  }

  // The fixture's records, as the game data service holds them; a test's later change to a
  // record is what the battle reads.
  GameDataManager::Config config() const {
    GameDataManager::Config records;
    records.playerUnits = playerConfig;
    records.enemyUnits = enemyConfig;
    records.maps = mapConfig;
    records.boosters = boosterConfig;
    return records;
  }

  // The start-up scene's services (the game data service is there already), then the game
  // scene's; the first frame prepares the map.
  void buildScene(int progress = 0, bool step = true) {
    GameObject* persistent = world.createObject("Persistent");
    profile = persistent->addComponent<PlayerProfile>();
    profile->setStore(&store);
    profile->UserData().currentProgress = progress;
    profile->UserData().maxProgress = progress;
    profile->UserData().equippedUnits = {UnitType::P_Swat};
    gameData->setProfile(profile);
    registry = persistent->addComponent<UnitRegistry>();
    clock = persistent->addComponent<TimeManager>();
    buildGameScene();
    // The first frame prepares the map; the next is the level's own first frame.
    if (step) world.stepFrames(2);
  }
  void buildGameScene() {
    GameObject* scene = world.createObject("Game");
    game = scene->addComponent<GameController>();
    levels = scene->addComponent<LevelManager>();
    units = scene->addComponent<UnitManager>();
    energy = scene->addComponent<EnergyManager>();
    boosterManager = scene->addComponent<BoosterManager>();
    spawner = scene->addComponent<SpawnUnitController>();
  }
  // The kind the placement controller places on the next tap.
  UnitType selected() const { return spawner ? spawner->unitSpawn : UnitType::Count; }

  Level* level() const { return levels->map() ? levels->map()->curLv.get() : nullptr; }
  // Kills every live enemy the way a blow does: health to 0, then the next read.
  void killEnemies() {
    std::vector<Ref<Unit>> live = units->enemies();
    for (const Ref<Unit>& u : live)
      if (Unit* unit = u.get()) {
        unit->ForceDie();
        unit->currentHealth();
      }
  }
  void kill(Unit* unit) {
    unit->ForceDie();
    unit->currentHealth();
  }
  // Steps frames until `done` holds or `limit` frames passed; the frames taken.
  template <class F>
  int stepUntil(F done, int limit = 2000) {
    int frames = 0;
    while (!done() && frames < limit) {
      world.step();
      ++frames;
    }
    return frames;
  }

  World world;
  TempFolder folder;
  PreferenceStore store;
  // The records the game data service is given; the tests reach them by the short names.
  std::shared_ptr<PlayerUnitConfig> playerConfig = std::make_shared<PlayerUnitConfig>();
  std::shared_ptr<EnemyUnitConfig> enemyConfig = std::make_shared<EnemyUnitConfig>();
  std::shared_ptr<MapConfig> mapConfig = std::make_shared<MapConfig>();
  std::shared_ptr<BoosterConfig> boosterConfig = std::make_shared<BoosterConfig>();
  PlayerUnitConfig& players = *playerConfig;
  EnemyUnitConfig& enemies = *enemyConfig;
  MapConfig& maps = *mapConfig;
  BoosterConfig& boosters = *boosterConfig;

  PlayerProfile* profile = nullptr;
  GameDataManager* gameData = nullptr;
  UnitRegistry* registry = nullptr;
  TimeManager* clock = nullptr;
  GameController* game = nullptr;
  LevelManager* levels = nullptr;
  UnitManager* units = nullptr;
  EnergyManager* energy = nullptr;
  BoosterManager* boosterManager = nullptr;
  SpawnUnitController* spawner = nullptr;

  std::vector<std::string> events, notices, kitsPrepared, kitsFired, scenesLoaded;
  int winScreens = 0, loseScreens = 0;
};

inline const TypeInfo& RecordingKit::staticTypeInfo() {
  static const TypeInfo info = TypeInfo::make<RecordingKit, Kit>("RecordingKit");
  return info;
}
inline void RecordingKit::Init() {
  if (log) log->kitsPrepared.push_back(gameObject().name());
}
inline void RecordingKit::ActiveKit() {
  if (log) log->kitsFired.push_back(gameObject().name());
}

}  // namespace lh::test
