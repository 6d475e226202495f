#include "game/interface/PortraitBaker.h"

#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Colour.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/ResourceStore.h"
#include "game/interface/IconPainter.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <limits>
#include <vector>

namespace lh {

namespace {

constexpr std::string_view kPlayerPrefix = "Icon_P_", kEnemyPrefix = "Icon_E_";
// Disc colours: the player's side cool, the enemy's warm (as the units themselves).
constexpr glm::vec3 kPlayerDisc{0.2f, 0.56f, 0.86f};
constexpr glm::vec3 kEnemyDisc{0.86f, 0.34f, 0.26f};
constexpr int kSamples = 4;  // per pixel, for smooth edges
// As the battle camera sees a unit: from above at about its pitch, the squad from behind (it
// faces the portals) and the enemies from the front (they face the turret), a little turned
// so the build shows.
constexpr float kBattlePitch = 36;   // degrees down
constexpr float kSquadYaw = -25;     // degrees about the up axis; 0 = the back to the camera
constexpr float kEnemyYaw = 205;
constexpr float kAccentBand = 0.06f;  // width of the accent rim, as a share of the cell

// The kind's accent colour, written in its model file ("accent": "#rrggbb"); the side's own
// colour when it has none.
glm::vec3 accentOf(const std::string& model, glm::vec3 side) {
  ContentError error;
  const std::optional<nlohmann::json> j = ResourceStore::shared().loadJson(model, &error);
  if (!j || !j->contains("accent") || !(*j)["accent"].is_string()) return side;
  const std::optional<Colour> c = Colour::fromHex((*j)["accent"].get<std::string>());
  return c ? glm::vec3(c->r, c->g, c->b) : side;
}

// The box around every drawn part under `root`, in the frame `view` (world to view).
bool boundsOf(GameObject& root, const glm::mat4& view, glm::vec3& lo, glm::vec3& hi) {
  std::vector<MeshRenderer*> parts;
  root.getComponentsInChildren(parts);
  if (MeshRenderer* own = root.getComponent<MeshRenderer>()) parts.push_back(own);
  lo = glm::vec3(std::numeric_limits<float>::max());
  hi = -lo;
  bool any = false;
  for (MeshRenderer* r : parts) {
    if (!r->mesh) continue;
    const glm::mat4 m = view * r->gameObject().transform().localToWorld();
    const glm::vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 c(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
      const glm::vec3 w = glm::vec3(m * glm::vec4(c, 1));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
      any = true;
    }
  }
  return any;
}

}  // namespace

std::string PortraitBaker::ModelFor(std::string_view sprite) {
  std::string model;
  ModelFor(sprite, model);
  return model;
}

void PortraitBaker::ModelFor(std::string_view sprite, std::string& into) {
  into.clear();
  if (sprite.size() > kPlayerPrefix.size() && sprite.substr(0, kPlayerPrefix.size()) == kPlayerPrefix) {
    into.append("Model_P_").append(sprite.substr(kPlayerPrefix.size()));
  } else if (sprite.size() > kEnemyPrefix.size() && sprite.substr(0, kEnemyPrefix.size()) == kEnemyPrefix) {
    into.append("Model_E_").append(sprite.substr(kEnemyPrefix.size())).append("_City");
  }
}

bool PortraitBaker::Claims(std::string_view sprite) const {
  // Asked at every change of the battle's energy, for every button not baked yet: the name is
  // built in a buffer kept for it.
  thread_local std::string model;
  ModelFor(sprite, model);
  return !model.empty() && !failed_.count(sprite) && ResourceStore::shared().has(model);
}

int PortraitBaker::CellOf(const std::string& sprite) {
  if (auto it = cells_.find(sprite); it != cells_.end()) return it->second;
  const int next = int(cells_.size());
  if (next >= kColumns * kRows) return -1;
  cells_.emplace(sprite, next);
  return next;
}

glm::ivec4 PortraitBaker::CellRect(int cell) {
  return {(cell % kColumns) * kCell, (cell / kColumns) * kCell, kCell, kCell};
}

Picture PortraitBaker::Draw(const std::string& model) {
  World world;
  GameObject* unit = ModelLibrary::shared().build(world, model, nullptr);
  if (!unit) return Picture();
  RenderSettings& settings = RenderScene::of(world).settings;
  settings.fog = false;
  settings.shadows = false;
  unit->transform().setEulerAngles({0, model.rfind("Model_E_", 0) == 0 ? kEnemyYaw : kSquadYaw, 0});
  GameObject* sun = world.createObject("Sun");
  sun->transform().setEulerAngles({45, -35, 0});
  sun->addComponent<Light>();
  GameObject* cam = world.createObject("Camera");
  auto* camera = cam->addComponent<Camera>();
  camera->projection = Projection::Orthographic;
  camera->clear = CameraClear::Colour;
  camera->clearColour = Colour{0, 0, 0, 0};
  camera->farClip = 100;
  cam->transform().setEulerAngles({kBattlePitch, 0, 0});
  world.stepSeconds(0.4f);  // the idle clip into a pose

  // Framed to fill the disc: the parts' box as the camera sees it, its larger side with a
  // small margin, centred.
  cam->transform().setPosition(glm::vec3(0));
  glm::vec3 lo, hi;
  if (!boundsOf(*unit, cam->transform().worldToLocal(), lo, hi)) return Picture();
  const glm::vec3 mid = (lo + hi) * 0.5f;
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  camera->orthographicSize = extent * 0.5f * 1.1f;
  const glm::vec3 centre = glm::vec3(cam->transform().localToWorld() * glm::vec4(mid, 1));
  cam->transform().setPosition(centre - cam->transform().forward() * 30.0f);
  return renderToImage(world, camera, kCell, kCell, kSamples);
}

bool PortraitBaker::Bake(SpriteLibrary& library, std::string_view sprite) {
  if (!SDL_GL_GetCurrentContext()) return false;  // asked again once there is a context
  const std::string name(sprite);
  const std::string model = ModelFor(name);
  if (model.empty() || failed_.count(name)) return false;
  const auto started = std::chrono::steady_clock::now();
  const int cell = CellOf(name);
  if (cell < 0) {
    log::warn("portraits: the atlas is full; {} draws without its portrait", name);
    failed_[name] = true;
    return false;
  }
  // The portrait's own little world takes the place of the current one while it lives.
  World* current = World::current();
  Picture drawn = Draw(model);
  if (current) current->makeCurrent();
  if (drawn.empty()) {
    log::warn("portraits: {} could not be drawn from {}", name, model);
    failed_[name] = true;
    return false;
  }
  if (!atlas_) atlas_ = std::make_shared<Picture>(kColumns * kCell, kRows * kCell);
  const glm::ivec4 rect = CellRect(cell);
  // The side's disc inside a rim of the kind's accent: side and kind read at once.
  const glm::vec3 side = model.rfind("Model_E_", 0) == 0 ? kEnemyDisc : kPlayerDisc;
  const int band = int(kCell * kAccentBand + 0.5f);
  IconPainter::Fill(*atlas_, rect, [](glm::vec2 p) { return glm::length(p - glm::vec2(0.5f)) - 0.49f; },
                    glm::vec4(accentOf(model, side), 1));
  IconPainter::Disc(*atlas_, {rect.x + band, rect.y + band, rect.z - 2 * band, rect.w - 2 * band}, side);
  IconPainter::Over(*atlas_, rect.x, rect.y, drawn);
  atlas_->touch();
  library.add(name, atlas_, rect);
  bakeSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ++baked_;
  return true;
}

void PortraitBaker::Install(SpriteLibrary& library) {
  library.addMaker(
      kMakerKey, [this](std::string_view name) { return Claims(name); },
      [this](SpriteLibrary& lib, std::string_view name) { return Bake(lib, name); });
}

PortraitBaker& PortraitBaker::shared() {
  static PortraitBaker* baker = new PortraitBaker();
  return *baker;
}

}  // namespace lh
