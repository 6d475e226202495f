// The start-up content check: the shipped content passes it, and each kind of fault a file
// can hold is named once, with its file and field path. Each case adds one small file to a
// copy of the shipped content, so the fault is the only one.

#include "engine/audio/AudioSystem.h"
#include "engine/storage/ResourceStore.h"
#include "game/data/ContentCheck.h"
#include "game/startup/GameSession.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameTypes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lh {
namespace {

namespace fs = std::filesystem;

ContentCheck::Lookups lookups(ResourceStore& store) {
  ContentCheck::Lookups names = GameSession::contentLookups(store);
  names.sprite = [](const std::string& s) { return s != "no_such_sprite"; };
  return names;
}

class ContentCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerGameTypes(); }
  void SetUp() override {
    fs::copy(std::string(LANEHOLD_SOURCE_DIR) + "/content", dir.file("content"), fs::copy_options::recursive);
  }
  std::vector<ContentError> check() {
    ContentError error;
    EXPECT_TRUE(store.mount(dir.file("content"), &error)) << error.text();
    std::vector<ContentError> faults;
    ContentCheck::run(store, lookups(store), &faults);
    return faults;
  }
  test::TempFolder dir;
  ResourceStore store;
};

TEST_F(ContentCheckTest, TheShippedContentPasses) {
  for (const ContentError& fault : check()) ADD_FAILURE() << fault.text();
}

TEST_F(ContentCheckTest, EachFaultIsNamedOnceWithItsFileAndField) {
  struct Case {
    const char* file;  // added under content/
    const char* text;
    const char* where;
    const char* says;
  } cases[] = {
      {"templates/Z_Case.json", R"({"children": [{"template": "Nope"}]})", "children[0].template",
       "no template \"Nope\""},
      {"scenes/Z_Case.json", R"({"objects": [{"name": "Menu"}, {"template": "UI_Nope"}]})", "objects[1].template",
       "no template \"UI_Nope\""},
      {"templates/Z_Case.json", R"({"components": [{"type": "ProjectileWeapon", "bullet": "Shot_Nope"}]})",
       "components[0].bullet", "no template \"Shot_Nope\""},
      {"templates/Z_Case.json", R"({"children": [{"components": [{"type": "Model", "model": "Model_Foo"}]}]})",
       "children[0].components[0].model", "no model \"Model_Foo\""},
      {"models/Model_ZCase.json", R"({"parts": [], "clipSet": "Anim_Nope"})", "clipSet", "no clip set \"Anim_Nope\""},
      {"models/Model_ZCase.json", R"({"parts": [], "clipSet": "Anim_Vehicle", "states": {"0": "idle", "1": "fly"}})",
       "states.1", "no clip \"fly\" in the model's clips"},
      {"templates/Z_Case.json", R"({"components": [{"type": "AudioSource", "clip": "no_such_sound"}]})",
       "components[0].clip", "no sound \"no_such_sound\""},
      {"ui/Z_Case.json", R"({"components": [{"type": "Image", "sprite": "no_such_sprite"}]})", "components[0].sprite",
       "no sprite \"no_such_sprite\""},
      {"templates/Z_Case.json", R"({"children": [{}, {"template": "Z_Case"}]})", "children[1].template",
       "the template \"Z_Case\" copies itself, directly or through the templates it copies"},
      {"ui/Z_Case.json",
       R"({"components": [{"type": "ExtendButton", "onClick": [{"target": ".:PopUpSetting", "method": "OnClickNope"}]}]})",
       "components[0].onClick[0].method", "no action \"OnClickNope\" on PopUpSetting"},
      {"templates/Z_Case.json", R"({"components": [{"type": "Mover"}]})", "components[0].type",
       "unknown component type \"Mover\""},
      {"ui/Z_Case.json", R"({"components": [{"type": "Image", "onClick": [{"method": "OnClick"}]}]})",
       "components[0].onClick", "Image has no field \"onClick\"; it would be ignored"},
      {"ui/Z_Case.json", R"({"components": [{"type": "Image", "shadow": {"blur": 3}}]})", "components[0].shadow.blur",
       "no such field; it would be ignored"},
      {"ui/Z_Case.json", R"({"name": "Z", "visible": false})", "visible",
       "an object description has no member \"visible\"; it would be ignored"},
      {"templates/Z_Case.json", R"({"children": [{"components": [{"type": "ProjectileWeapon", "sound": "TankShoot"}]}]})",
       "children[0].components[0].sound", "ProjectileWeapon plays \"TankShoot\" but its object has no AudioSource to play it"},
      // A sound left out is the component's own, and it needs a source just the same.
      {"templates/Z_Case.json", R"({"components": [{"type": "Melee"}, {"type": "SphereCollider"}]})",
       "components[0].soundType", "Melee plays \"PunchCombo\" but its object has no AudioSource to play it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = dir.write(std::string("content/") + c.file, c.text);
    const std::vector<ContentError> faults = check();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].text(), file + ": " + c.where + ": " + c.says);
    fs::remove(file);
  }
}

// A component that plays no sound, or one with its source beside it, needs nothing more.
TEST_F(ContentCheckTest, ASoundWithItsSourcePasses) {
  dir.write("content/templates/Z_Quiet.json",
            R"({"components": [{"type": "ProjectileWeapon", "sound": "None"}],
                "children": [{"components": [{"type": "Melee"}, {"type": "AudioSource"}]}]})");
  for (const ContentError& fault : check()) ADD_FAILURE() << fault.text();
}

// A loop through two templates is named once, at the copy that closes it.
TEST_F(ContentCheckTest, ATemplateLoopIsNamedOnce) {
  dir.write("content/templates/Z_A.json", R"({"children": [{"template": "Z_B"}]})");
  const std::string b = dir.write("content/templates/Z_B.json", R"({"template": "Z_A"})");
  const std::vector<ContentError> faults = check();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].text(),
            b + ": template: the template \"Z_A\" copies itself, directly or through the templates it copies");
}

// A name held by the configuration is looked up like any other.
TEST_F(ContentCheckTest, NamesInTheConfigurationAreLookedUp) {
  ContentError error;
  ASSERT_TRUE(store.mount(dir.file("content"), &error)) << error.text();
  auto map = store.loadJson("Config_Map", &error);
  ASSERT_TRUE(map) << error.text();
  (*map)["maps"][2]["prefab"] = "Map9";
  ASSERT_TRUE(store.putText("Config_Map", map->dump(), &error)) << error.text();
  std::vector<ContentError> faults;
  EXPECT_FALSE(ContentCheck::run(store, lookups(store), &faults));
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].text(), dir.file("content/config/Config_Map.json") + ": maps[2].prefab: no template \"Map9\"");
}

// The configuration the check read is the one the game's services take: each has its own
// lists (the shop sorts them) over the same records, and nothing is read again.
TEST_F(ContentCheckTest, TheConfigurationIsReadOnce) {
  ASSERT_TRUE(check().empty());
  GameDataManager first, second;
  ASSERT_TRUE(first.LoadData(store));
  ASSERT_TRUE(second.LoadData(store));
  ASSERT_FALSE(first.shopConfig()->items.empty());
  EXPECT_EQ(first.shopConfig()->items.front(), second.shopConfig()->items.front());
  EXPECT_NE(&first.shopConfig()->items, &second.shopConfig()->items);
  first.shopConfig()->items.clear();
  EXPECT_FALSE(second.shopConfig()->items.empty());
  // A changed document is read afresh.
  ContentError error;
  auto shop = store.loadJson("Config_Shop", &error);
  ASSERT_TRUE(store.putText("Config_Shop", shop->dump(), &error)) << error.text();
  GameDataManager third;
  ASSERT_TRUE(third.LoadData(store));
  EXPECT_NE(third.shopConfig()->items.front(), second.shopConfig()->items.front());
}

}  // namespace
}  // namespace lh
