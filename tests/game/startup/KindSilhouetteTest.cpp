// Every kind reads at a glance on the battlefield: seen alone through the battle camera of a
// started battle, at the size the battle draws it, each kind's outline is its own and stays so
// in every look the kind wears, and the ring at a unit's feet tells the sides apart by its
// shape, with the colours taken away.
//
// With LANEHOLD_SILHOUETTES=<folder> the test also writes what it compared there, pixel for
// pixel as the battle draws it (battle-player.png and battle-enemy.png: each side's kinds, in
// the order of their numbers; rings.png) for a person to look at.

#include "engine/anim/Model.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/CameraController.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/Portal.h"
#include "game/foundation/UnitType.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"
#include "game/units/UnitRegistry.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace lh::test {
namespace {

// Layers no content uses: the kind alone, and its ring alone, are drawn from them.
constexpr int kKindLayer = 30;
constexpr int kRingLayer = 31;
constexpr const char* kRingPart = "Ring";  // the team mark at a unit's feet (and its pieces), in every unit model
constexpr float kMostOverlap = 0.8f;       // intersection over union two kinds' outlines may reach
constexpr float kMostRingOverlap = 0.6f;   // the same for the two sides' rings, in grey

// A picture's covered pixels, cut to the box around them (and the box's place in the picture).
struct Mask {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<uint8_t> on;  // w * h, rows from the top
  int count = 0;
  bool at(int px, int py) const {
    px -= x;
    py -= y;
    return px >= 0 && py >= 0 && px < w && py < h && on[size_t(py * w + px)];
  }
};

Mask maskOf(const Picture& p) {
  int x0 = p.width(), y0 = p.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.pixel(x, y).a > 0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  Mask m;
  if (x1 < 0) return m;
  m.x = x0, m.y = y0, m.w = x1 - x0 + 1, m.h = y1 - y0 + 1;
  m.on.assign(size_t(m.w * m.h), 0);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (p.pixel(x, y).a > 0) m.on[size_t((y - y0) * m.w + x - x0)] = 1, ++m.count;
  return m;
}

// Both drawn at the same spot of the screen, so the outlines are compared where they stand.
float overlap(const Mask& a, const Mask& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  int both = 0, either = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool p = a.at(x, y), q = b.at(x, y);
      both += p && q;
      either += p || q;
    }
  return either ? float(both) / float(either) : 1.0f;
}

void setLayers(GameObject& o, int layer) {
  o.setLayer(layer);
  for (Transform* c : o.transform().children()) setLayers(c->gameObject(), layer);
}

// The part is the team ring or one of its pieces.
bool inRing(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().name() == kRingPart) return true;
  return false;
}

struct Drawn {
  std::string kind;
  bool enemy = false;
  Mask outline, ring;
  Picture picture, ringPicture;
};

class KindSilhouetteTest : public FlowFixture {
 protected:
  // A battle of the first map, its camera come to rest on the level's point: the framing a
  // player sees. Every kind is then drawn alone at one spot of the lane, halfway between the
  // turret and the portals, the squad facing the portals and the enemies the turret.
  void SetUp() override {
    FlowFixture::SetUp();
    bootAt(0);
    ASSERT_TRUE(tap("PlayButton"));
    CameraController* controller = CameraController::Instance();
    ASSERT_NE(controller, nullptr);
    for (int i = 0; i < 600 && !controller->IsStopMoveCam(); ++i) game->world().frame(Autoplay::kFrameSeconds);
    LevelManager* levels = LevelManager::Instance();
    Level* level = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->curTurret.get(), nullptr);
    ASSERT_FALSE(level->portals.empty());
    glm::vec3 portals(0);
    for (const Ref<Portal>& p : level->portals) portals += p->transform().position();
    portals /= float(level->portals.size());
    turret = level->curTurret->transform().position();
    spot = (turret + portals) * 0.5f;
    spot.y = turret.y;
    towardsPortals = glm::normalize(glm::vec3(portals.x - turret.x, 0, portals.z - turret.z));
  }

  // Each kind of the game's registry drawn alone; its ring drawn alone too, in one grey.
  std::vector<Drawn> drawEveryKind() {
    World& world = game->world();
    Camera* camera = RenderScene::of(world).mainCamera();
    EXPECT_NE(camera, nullptr);
    std::vector<Drawn> drawn;
    if (!camera) return drawn;
    const CameraClear clear = camera->clear;
    const Colour clearColour = camera->clearColour;
    const uint32_t cullingMask = camera->cullingMask;
    camera->clear = CameraClear::Colour;
    camera->clearColour = Colour{0, 0, 0, 0};
    const std::shared_ptr<Material> grey = MaterialLibrary::shared().colour(Colour{0.5f, 0.5f, 0.5f, 1});
    for (const auto& [type, unit] : UnitRegistry::Instance()->AllUnits) {
      const std::string kind(enumName(type));
      if (!unit.get() || (kind.rfind("P_", 0) != 0 && kind.rfind("E_", 0) != 0)) continue;
      const bool enemy = kind[0] == 'E';
      const glm::quat facing = glm::quatLookAt(enemy ? towardsPortals : -towardsPortals, glm::vec3(0, 1, 0));
      GameObject* copy = world.system<ObjectPool>().spawn(unit->Component::gameObject(), spot, facing);
      world.frame(Autoplay::kFrameSeconds);  // built and posed by its idle clip
      // Only the looks are drawn (a tank wears two: hull and turret top): the health bar over
      // an enemy is the same for every kind.
      std::vector<Model*> looks;
      copy->getComponentsInChildren(looks);
      EXPECT_FALSE(looks.empty()) << kind;
      std::vector<MeshRenderer*> parts;
      for (Model* look : looks) {
        setLayers(look->gameObject(), kKindLayer);
        look->gameObject().getComponentsInChildren(parts);
      }
      for (MeshRenderer* r : parts)
        if (inRing(r->gameObject())) {
          r->gameObject().setLayer(kRingLayer);
          r->material = grey;
        }
      Drawn d;
      d.kind = kind;
      d.enemy = enemy;
      camera->cullingMask = 1u << kKindLayer;
      d.picture = renderToImage(world, camera, 576, 1024);
      camera->cullingMask = 1u << kRingLayer;
      d.ringPicture = renderToImage(world, camera, 576, 1024);
      d.outline = maskOf(d.picture);
      d.ring = maskOf(d.ringPicture);
      drawn.push_back(std::move(d));
      world.system<ObjectPool>().despawn(copy);  // this battle is not played on
    }
    camera->clear = clear;
    camera->clearColour = clearColour;
    camera->cullingMask = cullingMask;
    return drawn;
  }

  // One model file drawn alone at the spot, as a unit of its side stands there; its ring left out.
  Mask drawModel(const std::string& name, bool enemy) {
    World& world = game->world();
    Camera* camera = RenderScene::of(world).mainCamera();
    GameObject* g = ModelLibrary::shared().build(world, name, nullptr);
    EXPECT_NE(g, nullptr) << name;
    if (!camera || !g) return {};
    g->transform().setPosition(spot);
    g->transform().setRotation(glm::quatLookAt(enemy ? towardsPortals : -towardsPortals, glm::vec3(0, 1, 0)));
    world.frame(Autoplay::kFrameSeconds);  // posed by its idle clip
    setLayers(*g, kKindLayer);
    std::vector<MeshRenderer*> parts;
    g->getComponentsInChildren(parts);
    for (MeshRenderer* r : parts)
      if (inRing(r->gameObject())) r->gameObject().setLayer(kRingLayer);
    const CameraClear clear = camera->clear;
    const Colour clearColour = camera->clearColour;
    const uint32_t cullingMask = camera->cullingMask;
    camera->clear = CameraClear::Colour;
    camera->clearColour = Colour{0, 0, 0, 0};
    camera->cullingMask = 1u << kKindLayer;
    const Mask m = maskOf(renderToImage(world, camera, 576, 1024));
    camera->clear = clear;
    camera->clearColour = clearColour;
    camera->cullingMask = cullingMask;
    world.destroy(g);
    return m;
  }

  glm::vec3 turret{0}, spot{0}, towardsPortals{0, 0, 1};
};

// A sheet of crops around the spot, one per drawing, for a person to look at.
void writeSheet(const std::vector<Drawn>& all, bool rings, const std::string& path, int side = -1) {
  constexpr int kCell = 96, kColumns = 10;
  std::vector<const Drawn*> drawn;
  for (const Drawn& d : all)
    if (side < 0 || int(d.enemy) == side) drawn.push_back(&d);
  int cx = 0, cy = 0;
  for (const Drawn* d : drawn) {
    const Mask& m = rings ? d->ring : d->outline;
    cx += m.x + m.w / 2, cy += m.y + m.h / 2;
  }
  if (drawn.empty()) return;
  cx /= int(drawn.size()), cy /= int(drawn.size());
  const int rows = (int(drawn.size()) + kColumns - 1) / kColumns;
  Picture sheet(kCell * kColumns, kCell * rows, {255, 255, 255, 255});
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Picture& p = rings ? drawn[i]->ringPicture : drawn[i]->picture;
    const int ox = int(i % kColumns) * kCell, oy = int(i / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const int px = cx - kCell / 2 + x, py = cy - kCell / 2 - kCell / 10 + y;
        if (px < 0 || py < 0 || px >= p.width() || py >= p.height()) continue;
        const glm::u8vec4 c = p.pixel(px, py);
        if (c.a == 0) continue;
        uint8_t* out = sheet.data() + 4 * ((oy + y) * sheet.width() + ox + x);
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = 255;
      }
  }
  sheet.savePng(path);
}

TEST_F(KindSilhouetteTest, NoTwoKindsShareAnOutlineFromTheBattleCamera) {
  const std::vector<Drawn> drawn = drawEveryKind();
  int players = 0, enemies = 0;
  for (const Drawn& d : drawn) {
    (d.enemy ? enemies : players) += 1;
    EXPECT_GT(d.outline.count, 200) << d.kind << " is drawn, at a size that reads";
  }
  EXPECT_GT(players, 1);
  EXPECT_GT(enemies, 1);
  if (const char* out = std::getenv("LANEHOLD_SILHOUETTES")) {
    writeSheet(drawn, false, std::string(out) + "/battle-player.png", 0);
    writeSheet(drawn, false, std::string(out) + "/battle-enemy.png", 1);
  }
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const float iou = overlap(drawn[i].outline, drawn[j].outline);
      EXPECT_LE(iou, kMostOverlap) << drawn[i].kind << " and " << drawn[j].kind << " share their outline";
    }
}

// A kind keeps its outline in every look it wears: each level look of a squad kind and each
// map's look of an enemy kind is closer to its own kind's first look than to any other kind's.
TEST_F(KindSilhouetteTest, EveryLookOfAKindKeepsItsOutline) {
  struct Kind {
    std::string name;
    bool enemy;
    Mask outline;
  };
  std::vector<Kind> kinds;
  std::vector<std::pair<size_t, std::string>> looks;  // the kind's index, another look's model
  for (const auto& [type, unit] : UnitRegistry::Instance()->AllUnits) {
    const std::string kind(enumName(type));
    if (!unit.get() || (kind.rfind("P_", 0) != 0 && kind.rfind("E_", 0) != 0) || kind == "P_Tank") continue;
    const bool enemy = kind[0] == 'E';
    const std::string first = "Model_" + kind + (enemy ? "_City" : "");
    kinds.push_back({kind, enemy, drawModel(first, enemy)});
    if (enemy) {
      for (const char* map : {"_Desert", "_Moon"}) looks.emplace_back(kinds.size() - 1, "Model_" + kind + map);
    } else {
      for (int level = 2; ResourceStore::shared().has("Model_" + kind + "_Lv" + std::to_string(level)); ++level)
        looks.emplace_back(kinds.size() - 1, "Model_" + kind + "_Lv" + std::to_string(level));
    }
  }
  ASSERT_GT(looks.size(), kinds.size()) << "the kinds have looks beyond their first";
  for (const auto& [own, model] : looks) {
    const Mask look = drawModel(model, kinds[own].enemy);
    const float mine = overlap(look, kinds[own].outline);
    for (size_t k = 0; k < kinds.size(); ++k)
      if (k != own) {
        EXPECT_GT(mine, overlap(look, kinds[k].outline)) << model << " reads as " << kinds[k].name;
      }
  }
}

// The squad's ring and the enemies' ring, both in the same grey, are still not the same
// picture: the sides differ by the shape of the mark as well as its colour.
TEST_F(KindSilhouetteTest, TheSidesRingsDifferInShapeWithoutTheirColours) {
  const std::vector<Drawn> drawn = drawEveryKind();
  if (const char* out = std::getenv("LANEHOLD_SILHOUETTES")) writeSheet(drawn, true, std::string(out) + "/rings.png");
  for (const Drawn& d : drawn) EXPECT_GT(d.ring.count, 50) << d.kind << " wears its side's ring";
  for (const Drawn& a : drawn)
    for (const Drawn& b : drawn)
      if (!a.enemy && b.enemy) {
        EXPECT_LE(overlap(a.ring, b.ring), kMostRingOverlap) << a.kind << "'s ring reads as " << b.kind << "'s";
      }
}

}  // namespace
}  // namespace lh::test
