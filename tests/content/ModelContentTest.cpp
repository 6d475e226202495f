// Every model file the game ships: it builds, a unit stays within its triangle budget, its
// clips move parts it really has, and its attack says when the blow lands and ends. With
// LANEHOLD_CONTACT_SHEETS=<folder> it also draws every model in a grid into that folder
// (models-player.png, models-player-levels-N.png, models-enemy.png, models-props.png) for a person
// to look at.

#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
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
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/ContentLoader.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WorldText.h"
#include "engine/storage/ResourceStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lh::test {
namespace {

const char* const kPlayerKinds[] = {
    "P_Barrie", "P_Tank", "P_ElectricBarrie", "P_PunchCombo", "P_Swat", "P_TvMan", "P_FuelBomb",
    "P_AkShoot", "P_SuperSpeakerMan", "P_MachineGun", "P_BombBarrie", "P_Goku", "P_Saitama", "P_SpeakerMan",
    "P_ClownPomni", "P_StormTrooper", "P_DeathVader", "P_CameraMan", "P_FireMan"};
const char* const kEnemyKinds[] = {"E_Punching", "E_AkShoot", "E_HoldBomb", "E_ThrowGrenade", "E_BazookaToilet",
                                   "E_FireMan", "E_SixGunToilet", "E_Alien", "E_Witch", "E_Bazooka"};
const char* const kMaps[] = {"City", "Desert", "Moon"};
const char* const kProps[] = {
    "Model_Turret_City", "Model_Turret_Desert", "Model_Turret_Moon", "Model_Portal", "Shot_Rocket", "Shot_Grenade",
    "Shot_Bullet", "Shot_FuelBomb", "Prop_Desert_Cactus", "Prop_Desert_Rock", "Prop_Moon_Rock",
    "Prop_Moon_Antenna", "Prop_City_Car", "Prop_City_Lamp", "Prop_City_Tree",
    "Prop_Moon_Crater", "Prop_Desert_Dune", "Prop_City_BlockMid"};

constexpr size_t kUnitTriangles = 200;  // a unit's budget on the software renderer
// What a higher level's look (plates, cape, crown, gem) may add to its kind's own model.
constexpr size_t kLevelLookTriangles = 64;

// The per-level looks of the player kinds (Model_P_<kind>_Lv<N>), by kind and level.
std::vector<std::string> levelModels() {
  std::vector<std::string> names;
  for (const char* k : kPlayerKinds)
    for (int level = 2; level <= 5; ++level) {
      const std::string name = std::string("Model_") + k + "_Lv" + std::to_string(level);
      if (std::filesystem::exists(std::string(LANEHOLD_SOURCE_DIR) + "/content/models/" + name + ".json")) names.push_back(name);
    }
  return names;
}

std::vector<std::string> unitModels() {
  std::vector<std::string> names;
  for (const char* k : kPlayerKinds) names.push_back(std::string("Model_") + k);
  for (const std::string& n : levelModels()) names.push_back(n);
  for (const char* k : kEnemyKinds)
    for (const char* m : kMaps) names.push_back(std::string("Model_") + k + "_" + m);
  return names;
}

class ModelContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerRenderTypes();
    ContentError error;
    if (store.root().empty()) {
      ASSERT_TRUE(store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
    }
    ModelLibrary::shared().setStore(&store);
    ClipLibrary::shared().setStore(&store);
  }

  // Triangles drawn in the colour pass; `parts` gathers "name 24" lines for a failure message.
  static size_t triangles(GameObject& root, std::string* parts = nullptr) {
    size_t n = 0;
    if (auto* r = root.getComponent<MeshRenderer>(); r && r->mesh && !r->shadowOnly) {
      n += r->mesh->triangleCount();
      if (parts) *parts += " " + root.name() + " " + std::to_string(r->mesh->triangleCount());
    }
    for (Transform* c : root.transform().children()) n += triangles(c->gameObject(), parts);
    return n;
  }

  World world;

 public:
  static inline ResourceStore store;
};

TEST_F(ModelContentTest, EveryUnitBuildsWithinBudgetAndAnimatesItsOwnParts) {
  for (const std::string& name : unitModels()) {
    SCOPED_TRACE(name);
    ContentError error;
    LogCapture log;
    GameObject* g = ModelLibrary::shared().build(world, name, nullptr, &error);
    ASSERT_NE(g, nullptr) << error.text();
    std::string parts;
    const bool levelLook = name.find("_Lv") != std::string::npos;
    EXPECT_LE(triangles(*g, &parts), kUnitTriangles + (levelLook ? kLevelLookTriangles : 0)) << parts;
    // The shadow pass draws one stand-in per unit, not every part again.
    std::vector<MeshRenderer*> renderers;
    g->getComponentsInChildren(renderers);
    EXPECT_EQ(std::count_if(renderers.begin(), renderers.end(), [](MeshRenderer* r) { return r->castShadows; }), 1);
    Animator* a = g->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    for (int state = 0; state <= 3; ++state) {
      a->setState(state);
      world.stepFrames(2);
      ASSERT_NE(a->currentClip(), nullptr) << "state " << state;
    }
    a->setState(2);
    world.step();
    const AnimationClip* attack = a->currentClip();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->name, "attack");
    EXPECT_EQ(attack->speedParameter, "attackSpeed");
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[0].name, "AttackEvent");
    EXPECT_EQ(attack->events[1].name, "StopAttackEvent");
    EXPECT_LT(attack->events[0].time, attack->events[1].time);
    EXPECT_LE(attack->events[1].time, attack->length);
    for (const LogLine& line : log.lines()) ADD_FAILURE() << line.text;
    world.destroy(g);
  }
}

TEST_F(ModelContentTest, PropsProjectilesTurretsAndPortalBuild) {
  for (const char* name : kProps) {
    ContentError error;
    LogCapture log;
    GameObject* g = ModelLibrary::shared().build(world, name, nullptr, &error);
    ASSERT_NE(g, nullptr) << error.text();
    world.stepFrames(2);
    for (const LogLine& line : log.lines()) ADD_FAILURE() << name << ": " << line.text;
    world.destroy(g);
  }
}

TEST_F(ModelContentTest, EveryEffectLoadsAsATemplateAndShows) {
  const char* const effects[] = {"Fx_Spawn", "Fx_Death", "Fx_Hit", "Fx_Explosion",
                                 "Fx_Fire", "Fx_ElectricField", "Fx_LaserSpark", "Fx_Upgrade"};
  ContentLoader loader;
  for (const char* name : effects) {
    SCOPED_TRACE(name);
    ContentError error;
    auto j = store.loadJson(name, &error);
    ASSERT_TRUE(j) << error.text();
    GameObject* g = loader.buildObject(world, *j, nullptr, name, false, &error);
    ASSERT_NE(g, nullptr) << error.text();
    auto* ps = g->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    world.stepSeconds(0.1f);
    EXPECT_FALSE(ps->particles().empty());
    EXPECT_LE(int(ps->particles().size()), ps->maxParticles);
    // One-shot effects end by themselves, so the pool can take them back.
    if (!ps->looping) {
      world.stepSeconds(ps->duration + ps->lifetimeMax + 0.1f);
      EXPECT_FALSE(ps->isAlive());
    }
    world.destroy(g);
  }
}

// Each kind names its own accent colour (its signature prop and its portrait's rim wear it),
// in its side's palette: cool for the squad, warm for the enemies, on every map alike.
TEST_F(ModelContentTest, EveryKindHasItsOwnAccentInItsSidesPalette) {
  std::map<std::string, std::string> owner;  // accent -> the kind that wears it
  auto accentOf = [&](const std::string& model) -> std::optional<Colour> {
    ContentError error;
    auto j = store.loadJson(model, &error);
    if (!j || !j->contains("accent") || !(*j)["accent"].is_string()) return std::nullopt;
    return Colour::fromHex((*j)["accent"].get<std::string>());
  };
  for (const char* k : kPlayerKinds) {
    const std::optional<Colour> c = accentOf(std::string("Model_") + k);
    ASSERT_TRUE(c) << k << " names no accent";
    EXPECT_GE(c->b, c->r) << k << ": the squad's accents are cool";
    const auto [at, fresh] = owner.emplace(c->hex(), k);
    EXPECT_TRUE(fresh) << k << " wears " << at->second << "'s accent";
  }
  for (const char* k : kEnemyKinds) {
    const std::optional<Colour> city = accentOf(std::string("Model_") + k + "_City");
    ASSERT_TRUE(city) << k << " names no accent";
    EXPECT_GT(city->r, city->b) << k << ": the enemies' accents are warm";
    const auto [at, fresh] = owner.emplace(city->hex(), k);
    EXPECT_TRUE(fresh) << k << " wears " << at->second << "'s accent";
    for (const char* m : kMaps) {
      const std::optional<Colour> c = accentOf(std::string("Model_") + k + "_" + m);
      ASSERT_TRUE(c) << k << " on " << m;
      EXPECT_EQ(c->hex(), city->hex()) << k << " keeps its accent on " << m;
    }
  }
}

// One sheet: models in a grid of `columns`, each labelled, seen from the front and above
// through a flat (orthographic) view so every cell is drawn the same size.
void drawSheet(const std::vector<std::string>& models, int columns, float spacing, const std::string& path,
               int state = 0, float seconds = 0.33f) {
  World w;
  const int rows = (int(models.size()) + columns - 1) / columns;
  const float rowSpacing = spacing * 1.6f;  // rows further apart: seen from above, a model stands over the row behind
  GameObject* ground = w.createObject("Ground");
  auto* gr = ground->addComponent<MeshRenderer>();
  MeshDesc d;
  d.shape = "box";
  d.size = {columns * spacing + 40, 0.1f, rows * spacing + 40};
  gr->mesh = MeshLibrary::shared().get(d);
  gr->material = MaterialLibrary::shared().colour(*Colour::fromHex("#e9f6ee"));
  ground->transform().setPosition({0, -0.05f, 0});
  for (size_t i = 0; i < models.size(); ++i) {
    const float x = (float(i % columns) - float(columns - 1) / 2) * spacing;
    const float z = (float(rows - 1) / 2 - float(i / columns)) * rowSpacing;
    GameObject* g = ModelLibrary::shared().build(w, models[i], nullptr);
    if (!g) continue;
    g->transform().setPosition({x, 0, z});
    g->transform().setEulerAngles({0, 205, 0});
    if (auto* a = g->getComponent<Animator>()) a->setState(state);
    GameObject* label = w.createObject("Label");
    label->transform().setPosition({x, 0, z - rowSpacing * 0.3f});
    auto* t = label->addComponent<WorldText>();
    std::string name = models[i];
    if (name.rfind("Model_", 0) == 0) name = name.substr(6);
    if (name.size() > 2 && name[1] == '_') name = name.substr(2);  // without "P_" or "E_"
    t->text = name;
    t->height = std::min(0.34f, spacing * 1.3f / float(name.size()));
  }
  GameObject* sun = w.createObject("Sun");
  sun->transform().setEulerAngles({50, -30, 0});
  sun->addComponent<Light>();
  GameObject* cam = w.createObject("Camera");
  auto* camera = cam->addComponent<Camera>();
  camera->projection = Projection::Orthographic;
  const float pitch = 32;
  // Half the picture's height: the grid's depth foreshortened by the pitch, plus a model's height.
  camera->orthographicSize = 0.5f * (rows * rowSpacing * std::sin(glm::radians(pitch)) + 2.2f * std::cos(glm::radians(pitch))) + 0.3f;
  cam->transform().setEulerAngles({pitch, 0, 0});
  const glm::vec3 centre(0, 1.0f, -rowSpacing * 0.1f);
  cam->transform().setPosition(centre - cam->transform().forward() * 30.0f);  // near: little fog
  camera->farClip = 100;
  w.stepSeconds(seconds);
  const int width = 260 * columns;
  const int height = int(std::lround(width * 2 * camera->orthographicSize / (columns * spacing)));
  ASSERT_TRUE(renderScreenshot(w, camera, width, height, path));
}

// A stretch of lane in one map's look, seen from the battle camera's usual pose: the map's
// sky and props, the turret and portals, a few player units fighting and enemies marching.
void drawLane(const std::string& map, const std::string& path) {
  World w;
  ContentLoader loader;
  ContentError error;
  auto env = ModelContentTest::store.loadJson("Env_" + map, &error);
  ASSERT_TRUE(env) << error.text();
  ASSERT_NE(loader.buildObject(w, *env, nullptr, "Env_" + map, false, &error), nullptr) << error.text();
  auto put = [&](const std::string& name, glm::vec3 at, float yaw = 0, int state = -1, float scale = 1) {
    GameObject* g = ModelLibrary::shared().build(w, name, nullptr);
    if (!g) return;
    g->transform().setPosition(at);
    g->transform().setEulerAngles({0, yaw, 0});
    g->transform().setLocalScale(glm::vec3(scale));
    if (auto* a = g->getComponent<Animator>(); a && state >= 0) a->setState(state);
  };
  const std::string ground = map == "City" ? "Prop_City_Road" : "Prop_" + map + "_Ground";
  for (int i = -3; i <= 5; ++i)
    for (int side = -1; side <= 1; ++side) put(ground, {side * 10.0f, 0, i * 10.0f});
  for (int i = 0; i < 9; ++i) {
    const float z = -14.0f + i * 6.5f;
    for (float side : {-1.0f, 1.0f}) {
      const float yaw = side > 0 ? -90.0f : 90.0f;
      if (map == "City") {
        const char* blocks[] = {"Prop_City_BlockLow", "Prop_City_BlockMid", "Prop_City_BlockTall"};
        put(blocks[(i + (side > 0)) % 3], {side * 9.5f, 0, z}, yaw);
        if (i % 2) put("Prop_City_Lamp", {side * 5.8f, 0, z + 3}, side > 0 ? 180.0f : 0.0f);
        else put("Prop_City_Tree", {side * 6.4f, 0, z + 3});
      } else if (map == "Desert") {
        put("Prop_Desert_Dune", {side * 11.0f, 0, z}, yaw + i * 20);
        if (i % 2) put("Prop_Desert_Cactus", {side * 6.5f, 0, z + 2}, i * 40.0f);
        else put("Prop_Desert_Rock", {side * 7.0f, 0, z + 3}, i * 70.0f);
      } else {
        put(i % 2 ? "Prop_Moon_Rock" : "Prop_Moon_Crater", {side * 7.5f, 0, z + 2}, i * 50.0f);
        if (i % 3 == 1) put("Prop_Moon_Antenna", {side * 10.0f, 0, z}, i * 30.0f);
      }
    }
  }
  if (map == "Moon") {
    put("Prop_Moon_Crater", {2.5f, 0, 2}, 0, -1, 0.8f);
    put("Prop_Moon_Planet", {-14, 20, 70});
  }
  put("Model_Turret_" + map, {0, 0, -16}, 0, 2);
  for (float x : {-4.0f, 0.0f, 4.0f}) put("Model_Portal", {x, 0, 18}, 180, 0);
  const char* players[] = {"Model_P_Tank", "Model_P_AkShoot", "Model_P_TvMan", "Model_P_Barrie", "Model_P_Swat",
                           "Model_P_DeathVader", "Model_P_MachineGun", "Model_P_FireMan"};
  for (int i = 0; i < 8; ++i) put(players[i], {-4.9f + 1.4f * i, 0, -8.5f + (i % 2) * 2.2f}, 0, i == 3 ? 0 : 2);
  const char* enemies[] = {"E_Punching", "E_BazookaToilet", "E_Alien", "E_Witch", "E_AkShoot",
                           "E_SixGunToilet", "E_HoldBomb", "E_FireMan", "E_Bazooka", "E_ThrowGrenade"};
  for (int i = 0; i < 10; ++i)
    put(std::string("Model_") + enemies[i] + "_" + map, {-4.5f + 1.0f * i, 0, 1.0f + (i % 3) * 3.0f}, 180, i % 2 ? 1 : 2);
  GameObject* sun = w.createObject("Sun");
  sun->transform().setEulerAngles({52, -38, 0});
  sun->addComponent<Light>();
  GameObject* cam = w.createObject("Camera");
  auto* camera = cam->addComponent<Camera>();
  camera->fieldOfView = 50;
  cam->transform().setPosition({0, 16, -26});
  cam->transform().setEulerAngles({45, 0, 0});
  w.stepSeconds(0.4f);
  ASSERT_TRUE(renderScreenshot(w, camera, 576, 1024, path));
}

TEST_F(ModelContentTest, ContactSheetsDraw) {
  TempFolder tmp;
  const char* out = std::getenv("LANEHOLD_CONTACT_SHEETS");
  const std::string dir = out ? std::string(out) : tmp.path().string();
  std::vector<std::string> players, enemies, props(std::begin(kProps), std::end(kProps));
  for (const char* k : kPlayerKinds) players.push_back(std::string("Model_") + k);
  for (const char* k : kEnemyKinds)
    for (const char* m : kMaps) enemies.push_back(std::string("Model_") + k + "_" + m);
  drawSheet(players, 5, 3.4f, dir + "/models-player.png");
  drawSheet(enemies, 6, 3.4f, dir + "/models-enemy.png");
  drawSheet(props, 6, 5.0f, dir + "/models-props.png");
  // Every kind that changes with its level, level 1 first, one kind to a row.
  std::vector<std::string> levels;
  for (const char* k : kPlayerKinds) {
    std::vector<std::string> row{std::string("Model_") + k};
    for (const std::string& n : levelModels())
      if (n.rfind(row[0] + "_Lv", 0) == 0) row.push_back(n);
    if (row.size() < 2) continue;
    row.resize(5, "");
    levels.insert(levels.end(), row.begin(), row.end());
  }
  // Eight kinds to a sheet: a taller grid would run past the sheet's camera.
  constexpr size_t kPerSheet = 8 * 5;
  for (size_t from = 0, n = 1; from < levels.size(); from += kPerSheet, ++n) {
    const std::vector<std::string> part(levels.begin() + from, levels.begin() + std::min(levels.size(), from + kPerSheet));
    drawSheet(part, 5, 3.4f, dir + "/models-player-levels-" + std::to_string(n) + ".png");
  }
  // The same kinds mid-blow, to see that each attack pose reads.
  drawSheet(players, 5, 3.4f, dir + "/models-player-attack.png", 2, 0.3f);
  drawSheet(enemies, 6, 3.4f, dir + "/models-enemy-attack.png", 2, 0.3f);
  for (const char* map : kMaps) {
    std::string file = map;
    for (char& c : file) c = char(std::tolower(static_cast<unsigned char>(c)));
    drawLane(map, dir + "/models-lane-" + file + ".png");
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/models-enemy.png"));
}

}  // namespace
}  // namespace lh::test
