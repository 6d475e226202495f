/*
 * Builds a small scene in a World local to the call, poses it, renders one picture and saves it as
 * a PNG. The steps depend on their order: the models must stand before time is stepped, and time
 * must be stepped before the picture is taken. Each failure is logged and returns false, but a
 * missing turret only leaves the turret out.
 */
#include "game/startup/IconShot.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Colour.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Picture.h"
#include "engine/render/Screenshot.h"

namespace lh {

namespace {

void addShape(World& world, const char* shape, glm::vec3 size, glm::vec3 at, const char* hex) {
  GameObject* g = world.createObject(shape);
  auto* r = g->addComponent<MeshRenderer>();
  MeshDesc d;
  d.shape = shape;
  d.size = size;
  r->mesh = MeshLibrary::shared().get(d);
  // `hex` must be a string that fromHex accepts, because its result is dereferenced here.
  r->material = MaterialLibrary::shared().colour(*Colour::fromHex(hex));
  g->transform().setPosition(at);
}

}  // namespace

bool IconShot::write(const std::string& path, int size) {
  // Tested before anything is built, so a refused size costs no scene.
  if (size < 16 || size > 1024) {
    log::error("icon: size {} is out of range (16..1024)", size);
    return false;
  }
  World world;
  // Half the height of 0.5 below zero, the centre puts the tile's top at y = 0, the level both
  // models are placed on.
  addShape(world, "cylinder", {3.2f, 0.5f, 3.2f}, {0, -0.25f, 0}, "#7ccf6a");  // the grass tile
  addShape(world, "cylinder", {3.4f, 0.3f, 3.4f}, {0, -0.5f, 0}, "#4f9a48");   // its darker rim
  GameObject* turret = ModelLibrary::shared().build(world, "Model_Turret_City", nullptr);
  if (turret) {
    turret->transform().setPosition({0.55f, 0, -0.7f});
    turret->transform().setEulerAngles({0, 200, 0});
    turret->transform().setLocalScale(glm::vec3(0.45f));
  }
  GameObject* hero = ModelLibrary::shared().build(world, "Model_P_PunchCombo", nullptr);
  if (!hero) {
    log::error("icon: the hero's model is missing from the content");
    return false;
  }
  hero->transform().setPosition({-0.25f, 0, 0.45f});
  hero->transform().setEulerAngles({0, 200, 0});
  GameObject* sun = world.createObject("Sun");
  sun->transform().setEulerAngles({50, -30, 0});
  sun->addComponent<Light>();
  GameObject* cam = world.createObject("Camera");
  auto* camera = cam->addComponent<Camera>();
  camera->projection = Projection::Orthographic;
  camera->orthographicSize = 1.95f;
  camera->clear = CameraClear::Colour;
  // Zero alpha leaves the background see-through wherever nothing is drawn.
  camera->clearColour = Colour{0, 0, 0, 0};
  camera->farClip = 100;
  cam->transform().setEulerAngles({28, 0, 0});
  // The angles must be set first, since forward() is read from them. The camera backs off 30 units
  // from a point 0.75 above the tile; in an orthographic view that distance does not change the
  // size of things, it only has to keep the scene inside the far clip of 100.
  cam->transform().setPosition(glm::vec3(0, 0.75f, 0) - cam->transform().forward() * 30.0f);
  world.stepSeconds(0.4f);  // the idle clip into a pose
  Picture picture = renderToImage(world, camera, size, size, 4);
  if (picture.empty() || !picture.savePng(path)) {
    log::error("icon: {} could not be drawn or written", path);
    return false;
  }
  return true;
}

}  // namespace lh
