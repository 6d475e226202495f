/*
 * Fills a world with a street scene for the renderer: ground, houses, units with health bars, a
 * looping shot, particles, a text, a sun and a camera. The model and clip libraries get their
 * store first, because the houses and units are built from content. Small helpers then create the
 * objects, and a model that can't be built comes back as null, which its users here skip. Building
 * only creates and sets up objects; the shot moves later, when the world updates its components.
 */
#include "tests/engine/render/DemoScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"
#include "engine/storage/ResourceStore.h"

namespace lh::test {

namespace {

// Flies its object from `from` to `to` again and again (a shot in flight).
class Flyer : public Component {
 public:
  // A flight takes `seconds`, which must be above zero because the progress is divided by it.
  glm::vec3 from{0}, to{0, 0, 1};
  float seconds = 0.5f;
  void update() override {
    t_ += time().deltaTime;
    // At the end of a flight the time starts again from zero and the overshoot is dropped. The
    // trail is cleared so that the points of the finished flight don't stay on while the object
    // jumps back to `from`.
    if (t_ > seconds) {
      t_ = 0;
      if (auto* trail = gameObject().getComponent<TrailRenderer>()) trail->clear();
    }
    // Halfway through the 0.7 s shot below, t_ is 0.35 and z lies halfway between 6.2 and 13.0, at
    // 9.6.
    transform().setPosition(glm::mix(from, to, t_ / seconds));
  }

 private:
  float t_ = 0;
};

// Makes one object with a mesh and a plain colour. The colour must be a hex string that parses,
// since the result is dereferenced at once. Radius and segments go into the description whatever
// the shape; the kerbs are the ones that set them.
GameObject* part(World& world, const char* name, const char* shape, glm::vec3 size, const char* colour, glm::vec3 at,
                 float radius = 0.1f, int segments = 0) {
  GameObject* g = world.createObject(name);
  g->transform().setPosition(at);
  auto* r = g->addComponent<MeshRenderer>();
  MeshDesc d;
  d.shape = shape;
  d.size = size;
  d.radius = radius;
  d.segments = segments;
  r->mesh = MeshLibrary::shared().get(d);
  r->material = MaterialLibrary::shared().colour(*Colour::fromHex(colour));
  return g;
}

// Returns null when the library can't build the model, so check the result before use. The state
// is set only if the root object itself has an Animator.
GameObject* model(World& world, const char* name, glm::vec3 at, float yaw, int state) {
  GameObject* g = ModelLibrary::shared().build(world, name, nullptr);
  if (!g) return nullptr;
  g->transform().setPosition(at);
  g->transform().setEulerAngles({0, yaw, 0});
  if (auto* a = g->getComponent<Animator>()) a->setState(state);
  return g;
}

// Accepts null so that the result of model() can be passed straight in.
void bar(GameObject* unit, float value, const char* colour) {
  if (!unit) return;
  auto* b = unit->addComponent<WorldBar>();
  b->value = value;
  b->offset = {0, 2.55f, 0};
  b->size = {1.1f, 0.16f};
  b->fillColour = *Colour::fromHex(colour);
}

}  // namespace

GameObject* buildDemoScene(World& world) {
  // Models come from the source tree's content.
  static ResourceStore store;
  ContentError error;
  // The store is static because the shared libraries keep using it after this function returns.
  // Later calls find its root set and don't mount it again.
  if (store.root().empty()) store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error);
  ModelLibrary::shared().setStore(&store);
  ClipLibrary::shared().setStore(&store);

  // A lane of sand between white kerbs, grass beyond, houses and trees on both sides.
  part(world, "Grass", "box", {70, 0.2f, 160}, "#86d46a", {0, -0.1f, 50});
  // The top of the lane is at -0.09 + 0.11 = 0.02, just above the grass at 0, so the two surfaces
  // don't flicker through each other. It reaches to x = 5, where the kerbs (5.3 - 0.3) begin.
  part(world, "Lane", "box", {10, 0.22f, 160}, "#f4dca8", {0, -0.09f, 50});
  part(world, "KerbL", "roundedBox", {0.6f, 0.4f, 160}, "#ffffff", {-5.3f, 0.1f, 50}, 0.15f, 1);
  part(world, "KerbR", "roundedBox", {0.6f, 0.4f, 160}, "#ffffff", {5.3f, 0.1f, 50}, 0.15f, 1);
  const char* blocks[] = {"#ff8a80", "#7fc8ff", "#ffd166", "#b39ddb", "#80e0c0", "#ffab6e", "#f48fb1", "#90caf9"};
  // Two houses per row: even i on the left, odd i on the right, with z running from 2 to 72 in
  // steps of 10. The yaw turns the two sides towards each other.
  for (int i = 0; i < 16; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const float z = float(i / 2) * 10.0f + 2;
    if (GameObject* h = model(world, "Model_DemoHouse", {side * 10.5f, 0, z}, side > 0 ? -90.0f : 90.0f, 0)) {
      // The house model must have a child called "Block" with a MeshRenderer, as neither lookup is
      // checked.
      h->transform().find("Block")->gameObject().getComponent<MeshRenderer>()->material =
          MaterialLibrary::shared().colour(*Colour::fromHex(blocks[i % 8]));
      // Only the height changes. (i * 5) % 4 runs 0, 1, 2, 3, giving 0.8, 0.95, 1.1 and 1.25, so
      // neighbours differ.
      h->transform().setLocalScale(glm::vec3(1, 0.8f + 0.15f * float((i * 5) % 4), 1));
    }
    // Trees stand between the rows, 5 units past each house, and are made even if the house
    // wasn't.
    part(world, "Tree", "sphere", {2.2f, 2.4f, 2.2f}, "#5cbf5a", {side * 7.4f, 2.3f, z + 5});
    part(world, "Trunk", "cylinder", {0.4f, 1.4f, 0.4f}, "#a0704a", {side * 7.4f, 0.7f, z + 5});
  }

  GameObject* a = model(world, "Model_DemoGuard", {-1.8f, 0, 5.6f}, 10, 2);
  GameObject* b = model(world, "Model_DemoGuard", {1.8f, 0, 4.6f}, -5, 0);
  GameObject* c = model(world, "Model_DemoRaider", {0.4f, 0, 13.6f}, 190, 2);
  GameObject* d = model(world, "Model_DemoRaider", {-2.6f, 0, 17}, 165, 1);
  GameObject* e = model(world, "Model_DemoRaider", {2.8f, 0, 19.5f}, 195, 1);
  bar(a, 0.85f, "#4fd66a");
  bar(b, 1.0f, "#4fd66a");
  bar(c, 0.4f, "#ff5a4a");
  bar(d, 0.7f, "#ff5a4a");
  bar(e, 0.9f, "#ff5a4a");

  // A shot in flight with its trail, sparks where it hits.
  GameObject* shot = world.createObject("Shot");
  auto* flyer = shot->addComponent<Flyer>();
  flyer->from = {-1.6f, 1.3f, 6.2f};
  flyer->to = {0.3f, 1.3f, 13.0f};
  flyer->seconds = 0.7f;
  auto* trail = shot->addComponent<TrailRenderer>();
  trail->colourStart = Colour(1, 0.9f, 0.4f, 1);
  trail->colourEnd = Colour(1, 0.55f, 0.15f, 0);
  trail->widthStart = 0.3f;
  // The shot covers about 7.1 units in 0.7 s, roughly 10 per second, so a quarter of a second of
  // trail is about 2.5 units long.
  trail->lifetime = 0.25f;
  trail->minVertexDistance = 0.15f;
  GameObject* bullet = part(world, "Bullet", "sphere", {0.34f, 0.34f, 0.34f}, "#fff3b0", {0, 0, 0});
  bullet->getComponent<MeshRenderer>()->castShadows = false;
  // The Flyer and the trail sit on the parent; as its child, the bullet is carried along.
  bullet->transform().setParent(&shot->transform(), false);

  GameObject* sparks = world.createObject("Sparks");
  sparks->transform().setPosition({0.35f, 1.3f, 13.0f});
  auto* ps = sparks->addComponent<ParticleSystem>();
  // A looping system bursts once per cycle and streams as well: 16 + 40 * 0.6, or about 40
  // particles each 0.6 s. The longest life, 0.55 s, is shorter than a cycle, so a burst is gone
  // before the next one.
  ps->burst = 16;
  ps->rate = 40;
  ps->looping = true;
  ps->duration = 0.6f;
  ps->speedMin = 2;
  ps->speedMax = 4.5f;
  ps->gravity = 5;
  ps->look = ParticleLook::Disc;
  ps->colourStart = Colour(1, 0.9f, 0.3f, 1);
  ps->colourEnd = Colour(1, 0.45f, 0.1f, 0.2f);
  ps->sizeStart = 0.42f;
  ps->sizeEnd = 0.08f;
  ps->lifetimeMin = 0.3f;
  ps->lifetimeMax = 0.55f;

  GameObject* dust = world.createObject("Dust");
  dust->transform().setPosition({-2.6f, 0.2f, 18});
  auto* puff = dust->addComponent<ParticleSystem>();
  puff->looping = true;
  puff->rate = 12;
  puff->burst = 0;
  puff->shape = EmitterShape::Hemisphere;
  puff->speedMin = 0.3f;
  puff->speedMax = 0.8f;
  puff->sizeStart = 0.5f;
  puff->sizeEnd = 1.1f;
  puff->colourStart = Colour(1, 0.96f, 0.88f, 0.6f);
  // Same colour with zero alpha, so the dust fades out as it grows without changing hue.
  puff->colourEnd = Colour(1, 0.96f, 0.88f, 0);
  puff->gravity = -0.5f;

  GameObject* label = world.createObject("Damage");
  label->transform().setPosition({0.4f, 3.4f, 14});
  auto* text = label->addComponent<WorldText>();
  text->text = "-25";
  text->height = 1.0f;
  text->colour = *Colour::fromHex("#ffe14d");

  GameObject* sun = world.createObject("Sun");
  sun->transform().setEulerAngles({52, -38, 0});
  sun->addComponent<Light>();

  GameObject* cam = world.createObject("Camera");
  // The tag makes this the main camera whatever the depth of other cameras in the world.
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 9.5f, -2.5f});
  cam->transform().setEulerAngles({32, 0, 0});
  auto* camera = cam->addComponent<Camera>();
  camera->fieldOfView = 58;
  return cam;
}

}  // namespace lh::test
