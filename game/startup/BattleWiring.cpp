/*
 * Fills the shared BattleHooks table with small functions that forward to the running game's
 * services, places the camera and sets one physics layer rule. The sound, effect and spawn hooks
 * look their singleton up when they are called, not when they are wired, so wire may run before
 * those services exist. While one is absent its hook does nothing, or returns a null unit. The
 * camera hook leads to placeCamera, which joins mainCamera with a search of the level for its
 * camera point.
 */
#include "game/startup/BattleWiring.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/SpawnUnitController.h"
#include "game/combat/FxController.h"
#include "game/foundation/Constant.h"
#include "game/units/AudioManager.h"

#include <functional>

namespace lh {

namespace {
// The first object called `name` at or below `object`, inactive ones included.
GameObject* findBelow(GameObject& object, const std::string& name) {
  if (object.name() == name) return &object;
  // Depth first: a match deep below the first child wins over the second child itself.
  for (Transform* child : object.transform().children())
    if (GameObject* found = findBelow(child->gameObject(), name)) return found;
  return nullptr;
}
}  // namespace

Camera* BattleWiring::mainCamera() {
  World* world = World::current();
  if (!world) return nullptr;
  auto cameras = world->findObjectsOfType<Camera>();
  for (Camera* cam : cameras)
    if (cam->gameObject().compareTag("MainCamera")) return cam;
  // With no tagged camera the first one found stands in, so null means no world or no camera at
  // all.
  return cameras.empty() ? nullptr : cameras.front();
}

void BattleWiring::placeCamera(GameObject& level) {
  Camera* camera = mainCamera();
  GameObject* point = findBelow(level, kCameraPoint);
  if (!camera || !point) {
    if (!point) log::warn("Level {} has no {}: the camera stays where it is", level.name(), kCameraPoint);
    return;
  }
  // The pose is copied once, not followed: a point that moves later does not take the camera
  // along.
  camera->transform().setPosition(point->transform().position());
  camera->transform().setRotation(point->transform().rotation());
}

void BattleWiring::configurePhysics() {
  Physics::ignoreLayerCollision(Constant::ENEMY_LAYER, Constant::ENEMY_LAYER, true);
}

void BattleWiring::wire() {
  BattleHooks& h = BattleHooks::shared();
  h.notice = [](const std::string& text) { log::info("Notice: {}", text); };
  h.playBGM = [] {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM();
  };
  h.playSound = [](UISound sound, bool loop) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, loop);
  };
  h.stopAllGameplaySound = [] {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopAllGameplaySound();
  };
  h.selectUnit = [](UnitType kind) {
    // Without a spawner the choice is dropped, not kept for one that comes later.
    if (SpawnUnitController* spawner = SpawnUnitController::Instance()) spawner->unitSpawn = kind;
  };
  h.spawnEnemyUnit = [](UnitType kind, const glm::vec3& position, const glm::quat& rotation) -> Unit* {
    SpawnUnitController* spawner = SpawnUnitController::Instance();
    return spawner ? spawner->SpawnEnemyUnit(kind, position, rotation) : nullptr;
  };
  h.playFxDie = [](const glm::vec3& at) {
    if (FxController* fx = FxController::Instance()) fx->PlayFxDie(at);
  };
  // The glide flag is ignored; the camera jumps either way.
  h.setDefaultCamPos = [](GameObject& level, bool /*glide*/) { placeCamera(level); };
  h.buildNavMesh = [](GameObject& map) {
    // The surface builds itself when the map comes alive; build here only if it did not.
    if (NavMeshSurface* surface = map.getComponent<NavMeshSurface>(); surface && !surface->surface())
      surface->buildNavMesh();
  };
}

}  // namespace lh
