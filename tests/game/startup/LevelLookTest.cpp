// An upgraded kind looks its level: placed in a real battle, its model is the one its record
// names for the player's level, with that level's details built and the lower levels' look
// gone; the shop's preview stage shows the same model. A kind with one look keeps it.

#include "engine/anim/Model.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/UnitManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/economy/ShopPreview.h"
#include "game/interface/ExtendButton.h"
#include "game/economy/ShopUI.h"
#include "game/economy/ShopUnitItemUI.h"
#include "game/interface/UIController.h"
#include "game/units/Unit.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lh::test {
namespace {

// The model the unit's look wears, and whether its built parts hold a part named `part`.
const Model* look(Unit& unit) { return unit.Component::gameObject().getComponentInChildren<Model>(); }
bool hasPart(const Model& m, const std::string& part) {
  GameObject* root = m.root();
  if (!root) return false;
  std::vector<Transform*> stack{&root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name() == part && t->gameObject().activeInHierarchy()) return true;
    for (Transform* c : t->children()) stack.push_back(c);
  }
  return false;
}

struct LookCase;
void expectLook(Unit& unit, const LookCase& c);

struct LookCase {
  const char* kind;
  int level;
  const char* model;        // what the record names for that level
  const char* levelPart;    // a detail only that level (and higher) shows; null = none
  const char* higherPart;   // a detail of a higher level, not shown; null = none
};

// The unit wears the level's model, built, with that level's detail shown, and no other
// model's parts left under it.
void expectLook(Unit& unit, const LookCase& c) {
  const Model* worn = look(unit);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->model, c.model);
  ASSERT_NE(worn->root(), nullptr);
  EXPECT_EQ(worn->root()->name(), std::string("Model:") + c.model);
  if (c.levelPart) {
    EXPECT_TRUE(hasPart(*worn, c.levelPart)) << c.levelPart;
  }
  if (c.higherPart) {
    EXPECT_FALSE(hasPart(*worn, c.higherPart)) << c.higherPart;
  }
  std::vector<Model*> looks;
  unit.Component::gameObject().getComponentsInChildren(looks, true);
  for (Model* m : looks)
    for (Transform* t : m->transform().children())
      if (t->gameObject().name().rfind("Model:", 0) == 0) {
        EXPECT_EQ(t->gameObject().name(), "Model:" + m->model);
      }
}

class LevelLookTest : public FlowFixture, public ::testing::WithParamInterface<LookCase> {
 protected:
  bool boot(const LookCase& c, std::string* error) {
    AutoplayOptions options;
    options.seed = 5;
    options.squad = {c.kind};
    options.unitLevel = c.level;
    game = std::make_unique<Autoplay>(options);
    return game->boot(error);
  }
};

TEST_P(LevelLookTest, APlacedUnitAndTheShopPreviewWearTheLookOfItsLevel) {
  const LookCase c = GetParam();
  const UnitType kind = *enumFromName<UnitType>(c.kind);
  std::string error;
  ASSERT_TRUE(boot(c, &error)) << error;
  ASSERT_EQ(PlayerProfile::Instance()->GetPlayerUnitLevel(kind), c.level);
  const auto record = GameDataManager::Instance()->playerUnitConfig()->GetPlayerDataDetail(kind, c.level);
  ASSERT_TRUE(record && record->unitMesh.Meshes);
  EXPECT_EQ(record->unitMesh.Meshes->front(), c.model);

  // The shop: a tap on the kind's card shows its copy on the preview stage.
  ASSERT_TRUE(home());
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  game->world().stepSeconds(1);
  auto* shop = UIController::Instance()->GetMenu<ShopUI>(MenuName::Shop);
  ASSERT_NE(shop, nullptr);
  ShopUnitItemUI* card = shop->GetShopUnitItem(kind);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(tapAt(&card->gameObject()));
  game->world().stepSeconds(0.5f);
  ShopPreview* preview = ShopPreview::Instance();
  ASSERT_NE(preview, nullptr);
  Unit* shown = preview->GetUnit(kind);
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->Component::gameObject().activeInHierarchy()) << "the card shows its kind";
  expectLook(*shown, c);

  // The battle: the bot places the squad's one kind with pointer taps.
  ASSERT_TRUE(tap("Close"));
  ASSERT_TRUE(until(MenuName::MainMenu, 2));
  game->world().stepSeconds(1);
  ASSERT_TRUE(tap("PlayButton"));
  ASSERT_TRUE(until(MenuName::Gameplay, 1));
  game->bot().beginBattle(game->world());
  Unit* placed = nullptr;
  for (int frame = 0; frame < 1200 && !placed; ++frame) {
    game->bot().beforeFrame(game->world());
    game->world().frame(Autoplay::kFrameSeconds);
    for (const Ref<Unit>& u : UnitManager::Instance()->players())
      if (Unit* unit = u.get(); unit && unit->id() == kind) placed = unit;
  }
  ASSERT_NE(placed, nullptr) << "the bot placed no " << c.kind;
  game->world().stepFrames(2);
  expectLook(*placed, c);
}

// An upgrade bought in the shop dresses the copy on the preview stage in the next level's look
// at once, and the next battle places the kind in it.
TEST_F(LevelLookTest, AnUpgradeInTheShopChangesTheLookOnTheStageAndInBattle) {
  std::string error;
  ASSERT_TRUE(boot({"P_AkShoot", 2, "Model_P_AkShoot_Lv2", "PlateR", "LevelCape"}, &error)) << error;
  ASSERT_TRUE(home());
  PlayerProfile::Instance()->SetCoin(5000);
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  game->world().stepSeconds(1);
  auto* shop = UIController::Instance()->GetMenu<ShopUI>(MenuName::Shop);
  ASSERT_NE(shop, nullptr);
  ShopUnitItemUI* card = shop->GetShopUnitItem(UnitType::P_AkShoot);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(tapAt(&card->gameObject()));
  game->world().stepSeconds(0.5f);
  Unit* shown = ShopPreview::Instance()->GetUnit(UnitType::P_AkShoot);
  ASSERT_NE(shown, nullptr);
  expectLook(*shown, {"P_AkShoot", 2, "Model_P_AkShoot_Lv2", "PlateR", "LevelCape"});
  ASSERT_TRUE(shop->upgradeBtn);
  ASSERT_TRUE(tapAt(&shop->upgradeBtn->gameObject()));
  game->world().stepSeconds(0.5f);
  ASSERT_EQ(PlayerProfile::Instance()->GetPlayerUnitLevel(UnitType::P_AkShoot), 3);
  expectLook(*shown, {"P_AkShoot", 3, "Model_P_AkShoot_Lv3", "LevelCape", "Crown"});
}

// A look the records name that is no model would leave the unit with no parts at all: every
// name of every level is a model the game builds, and a kind's levels differ unless it has
// only one look.
TEST_F(LevelLookTest, EveryLookTheRecordsNameIsAModelAndEachLevelHasItsOwn) {
  std::string error;
  ASSERT_TRUE(boot({"P_AkShoot", 1, "Model_P_AkShoot", nullptr, nullptr}, &error)) << error;
  PlayerUnitConfig* config = GameDataManager::Instance()->playerUnitConfig();
  ASSERT_NE(config, nullptr);
  for (const auto& record : config->dataDetails) {
    SCOPED_TRACE(enumName(record->id));
    const auto& skins = record->upgradeDataDetails.skins;
    ASSERT_FALSE(skins.empty());
    std::vector<std::string> seen;
    for (const MeshList& level : skins) {
      ASSERT_TRUE(level.Meshes && !level.Meshes->empty());
      for (const std::string& name : *level.Meshes) {
        ContentError failure;
        GameObject* built = ModelLibrary::shared().build(game->world(), name, nullptr, &failure);
        EXPECT_NE(built, nullptr) << failure.text();
        if (built) game->world().destroy(built);
      }
      seen.push_back(level.Meshes->front());
    }
    // The tank's looks are bodies of its template, chosen by its level; its mesh list is its hull.
    if (record->id == UnitType::P_Tank) continue;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "two levels share a look";
  }
}

const LookCase kCases[] = {
    {"P_AkShoot", 1, "Model_P_AkShoot", nullptr, "PlateR"},
    {"P_AkShoot", 2, "Model_P_AkShoot_Lv2", "PlateR", "LevelCape"},
    {"P_AkShoot", 5, "Model_P_AkShoot_Lv5", "LevelGem", nullptr},
    {"P_BombBarrie", 3, "Model_P_BombBarrie_Lv3", "LevelGem", nullptr},  // three looks: the last glows
    {"P_MachineGun", 4, "Model_P_MachineGun_Lv4", "Trim", "LevelGem"},
    {"P_CameraMan", 1, "Model_P_CameraMan", nullptr, "LevelGem"},  // one look at every level
};
INSTANTIATE_TEST_SUITE_P(Kinds, LevelLookTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  return std::string(info.param.kind) + "_Lv" + std::to_string(info.param.level);
});

}  // namespace
}  // namespace lh::test
