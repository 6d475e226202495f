// How a unit puts its level's mesh list on its model holders, on the game's real models: one
// look dresses the first shown holder; several dress the "UpgradeMesh" holders in order and
// hide those past the list; a holder already built swaps its parts and keeps its animation.

#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/foundation/Constant.h"
#include "game/startup/GameTypes.h"
#include "game/units/Unit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lh::test {
namespace {

class Figure : public Unit {
  LH_COMPONENT(Figure, Unit)
 public:
  static void describe(FieldTable<Figure>&) {}
  void Preview() override {}
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}
};
LH_DEFINE_COMPONENT(Figure)

const std::string kPlain = "Model_P_AkShoot";
const std::string kLv2 = "Model_P_AkShoot_Lv2";
const std::string kLv5 = "Model_P_AkShoot_Lv5";

struct Holder {
  bool tagged;
  bool active;
};

struct MeshCase {
  const char* what;
  bool multiple;
  bool prefabPerLevel;
  std::optional<std::vector<std::string>> meshes;
  std::vector<Holder> holders;
  std::vector<std::string> worn;  // each holder's model afterwards ("" = as authored: kPlain)
  std::vector<bool> shown;        // each holder's switch afterwards
  const char* warning;            // a warning the unit gives; null = none
};

class ChangeMeshTest : public ::testing::TestWithParam<MeshCase> {
 protected:
  void SetUp() override {
    registerGameTypes();
    TypeInfo::registerType<Figure>();
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }
  void TearDown() override { ResourceStore::shared().unmount(); }

  // A unit (switched off as a whole, as templates and preview copies are) with the holders.
  Figure* build(const std::vector<Holder>& holders) {
    GameObject* root = world.createObject("Unit");
    root->setActive(false);
    Figure* unit = root->addComponent<Figure>();
    for (size_t i = 0; i < holders.size(); ++i) {
      GameObject* h = world.createObject("Holder" + std::to_string(i), &root->transform());
      h->addComponent<Model>()->model = kPlain;
      if (holders[i].tagged) h->setTag(Constant::UPGRADE_MESH);
      h->setActive(holders[i].active);
      models.push_back(h->getComponent<Model>());
    }
    return unit;
  }
  std::shared_ptr<UnitDataDetail> record(const MeshCase& c) {
    auto r = std::make_shared<UnitDataDetail>();
    r->isMultipleMesh = c.multiple;
    r->isMultiplePrefabLevel = c.prefabPerLevel;
    r->unitMesh.Meshes = c.meshes;
    return r;
  }

  World world;
  std::vector<Model*> models;
};

TEST_P(ChangeMeshTest, TheLevelsMeshesGoOnTheHolders) {
  const MeshCase& c = GetParam();
  Figure* unit = build(c.holders);
  LogCapture log;
  unit->InitData(record(c));
  for (size_t i = 0; i < models.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(models[i]->model, c.worn[i].empty() ? kPlain : c.worn[i]);
    EXPECT_EQ(models[i]->gameObject().activeSelf(), bool(c.shown[i]));
  }
  if (c.warning) {
    EXPECT_TRUE(log.contains(c.warning));
  }
  // Shown, every holder builds what it was given, and only that.
  unit->Component::gameObject().setActive(true);
  world.stepFrames(1);
  for (Model* m : models)
    if (m->gameObject().activeInHierarchy()) {
      ASSERT_NE(m->root(), nullptr);
      EXPECT_EQ(m->root()->name(), "Model:" + m->model);
      EXPECT_EQ(m->transform().children().size(), 1u);
    }
}

const MeshCase kCases[] = {
    {"one look dresses the first shown holder", false, false, std::vector<std::string>{kLv5},
     {{false, false}, {false, true}, {true, true}}, {"", kLv5, ""}, {false, true, true}, nullptr},
    {"several dress the tagged holders in order and hide the rest", true, false,
     std::vector<std::string>{kLv2, kLv5}, {{true, true}, {false, false}, {true, false}, {true, true}, {true, true}},
     {kLv2, "", kLv5, "", ""}, {true, true, true, false, false}, nullptr},
    {"a level with a template of its own is left as made", false, true, std::vector<std::string>{kLv5},
     {{false, true}}, {""}, {true}, nullptr},
    {"an empty list changes nothing", false, false, std::vector<std::string>{}, {{false, true}}, {""}, {true},
     nullptr},
    {"no list changes nothing", true, false, std::nullopt, {{true, true}}, {""}, {true}, nullptr},
    {"several meshes with no holder", true, false, std::vector<std::string>{kLv2}, {}, {}, {}, "No MeshFilters found."},
};
INSTANTIATE_TEST_SUITE_P(Cases, ChangeMeshTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

// A holder that already wears its model (a copy on the field, a preview copy once shown) swaps
// its parts for the new level's and its animator goes on with the state and speeds it had.
TEST_F(ChangeMeshTest, ABuiltLookSwapsItsPartsAndKeepsItsAnimation) {
  Figure* unit = build({{false, true}});
  unit->Component::gameObject().setActive(true);
  world.stepFrames(1);
  Model* m = models[0];
  ASSERT_NE(m->animator(), nullptr);
  m->animator()->setFloat("attackSpeed", 1.7f);
  m->animator()->setState(2);
  auto r = std::make_shared<UnitDataDetail>();
  r->unitMesh.Meshes = std::vector<std::string>{kLv5};
  unit->InitData(r);
  world.stepFrames(1);
  ASSERT_NE(m->root(), nullptr);
  EXPECT_EQ(m->root()->name(), "Model:" + kLv5);
  EXPECT_EQ(m->transform().children().size(), 1u) << "the old parts are gone";
  Animator* now = m->animator();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->state(), 2);
  EXPECT_FLOAT_EQ(now->getFloat("attackSpeed"), 1.7f);
}

}  // namespace
}  // namespace lh::test
