#pragma once
// The battle fixture with what placement needs: ground on the map layer under the level, a
// camera looking straight down on it, the placement controller, the audio manager and the
// effect controller, and a player kind whose template has a footprint.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/Vibration.h"
#include "game/combat/FxController.h"
#include "game/units/AudioManager.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/startup/RecordingAudio.h"

namespace lh::test {

// A player unit that does nothing but stand where it is put.
class Dummy : public Unit {
  LH_COMPONENT(Dummy, Unit)
 public:
  static void describe(FieldTable<Dummy>&) {}
  void Preview() override {}
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}
};

class PlacementFixture : public BattleFixture {
 protected:
  static constexpr float kFootprint = 1.5f;  // world units across a Soldier's footprint
  static constexpr int kCost = 5;            // energy per Soldier; the fixture's levels start at 10

  void SetUp() override {
    PhysicsSystem::registerTypes();
    TypeInfo::registerType<Dummy>();
    nlohmann::json soldier = {
        {"name", "Soldier"},
        {"components", {{{"type", "Dummy"}, {"ignoreSetLayer", "Box"}}}},
        {"children",
         {{{"name", "Body"}, {"components", {{{"type", "BodyPart"}}}}},
          {{"name", "Box"},
           {"layer", Constant::UNIT_BOX_LAYER},
           {"scale", {kFootprint, 1, kFootprint}},
           {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}}}}}}};
    folder.write("templates/Soldier.json", soldier.dump());  // before the folder is mounted
    folder.write("templates/Fx_UnitSpawn.json", R"({"name": "Fx_UnitSpawn"})");
    BattleFixture::SetUp();
    for (UnitType kind : {UnitType::P_AkShoot, UnitType::P_Barrie}) {
      auto r = std::make_shared<PlayerUnitDataDetail>();
      r->id = kind;
      r->prefab = "Soldier";
      r->energyCost = kCost;
      r->upgradeDataDetails.hpPerLevels = {10};
      r->upgradeDataDetails.atkPerLevels = {1};
      r->upgradeDataDetails.atkRangePerLevels = {1};
      r->upgradeDataDetails.atkSpeedPerLevels = {1};
      players.dataDetails.push_back(r);
    }
    Vibration::reset();
  }
  void TearDown() override {
    Vibration::setDevice(nullptr);
    Vibration::reset();
    BattleFixture::TearDown();
  }

  // The battle's services with the placement controller, ready behind the menu.
  void buildPlacementScene() {
    sound = installRecordingAudio(world);
    buildScene(0, false);
    audio = world.createObject("Audio")->addComponent<AudioManager>();
    GameObject* scene = world.findObject("Game");
    fx = scene->addComponent<FxController>();
    spawner->playerParent = world.createObject("Players");
    spawner->enemyParent = world.createObject("Enemies");
    GameObject* ground = world.createObject("Ground");
    ground->setLayer(Constant::MAP_LAYER);
    ground->transform().setPosition({0, Map::kMapHeight - 0.5f, 0});
    ground->addComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* eye = world.createObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, Map::kMapHeight + 30, 0});
    // Looking straight down, with the level's forward (+Z) at the top of the screen.
    eye->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    camera = eye->addComponent<Camera>();
    world.stepFrames(2);
  }
  void play() {
    game->StartGame();
    spawner->unitSpawn = UnitType::P_AkShoot;
  }

  // The screen point over ground point (x, z).
  glm::vec2 screenAt(float x, float z) const {
    const glm::vec3 s = camera->worldToScreenPoint({x, Map::kMapHeight, z});
    return {s.x, s.y};
  }
  Input& input() { return Input::of(world); }
  // One frame with the finger down at, or moved to, ground point (x, z).
  void touch(float x, float z) {
    input().beginFrame();
    if (input().pointerHeld())
      input().pointerMove(screenAt(x, z));
    else
      input().pointerDown(screenAt(x, z));
    world.step();
  }
  void release() {
    input().beginFrame();
    input().pointerUp(input().pointerPosition());
    world.step();
  }
  // The units the player placed (the turret left out), in order.
  std::vector<Unit*> placed() const {
    std::vector<Unit*> out;
    for (const Ref<Unit>& u : units->players())
      if (Unit* unit = u.get(); unit && !dynamic_cast<Turret*>(unit)) out.push_back(unit);
    return out;
  }

  RecordingAudioBackend* sound = nullptr;
  AudioManager* audio = nullptr;
  FxController* fx = nullptr;
  Camera* camera = nullptr;
};

}  // namespace lh::test
