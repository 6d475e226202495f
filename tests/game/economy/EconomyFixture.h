#pragma once
// A game scene for the economy's tests: the configuration of a few unit kinds, two boosters,
// three coin offers, five daily rewards and two online rewards loaded from a small content
// folder; a profile in an in-memory store; a portrait canvas with the menu controller and the
// authored reward panel; the authored shop, unit information and daily reward layouts; and the
// game's own services: the audio manager on a recording sound device, and the outside
// services as the game connects them, with rewarded advertisements watched to the end unless
// a test says otherwise. Notices land in the log, as they do without a notice controller.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/units/AudioManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SoundConfig.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/PopUpInfo.h"
#include "game/economy/PopupDailyReward.h"
#include "game/economy/ShopUI.h"
#include "game/interface/MenuServices.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/UIController.h"
#include "tests/game/startup/RecordingAudio.h"
#include "tests/support/Notices.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lh::test {

// P_Swat (normal, 3 levels), P_Goku (legendary, dear), P_Tank (VIP, 5 levels), P_CameraMan
// (normal, one level) and P_Barrie (no card); two kinds equipped at most.
inline const char* kPlayerUnits = R"({
  "maxUnitEquipped": 2,
  "coinPerLevels": [200, 300, 450],
  "dataDetails": [
    {"id": "P_Swat", "prefab": "P_Swat", "icon": "Icon_P_Swat", "price": 200, "ads": 2, "typeInShop": "Normal",
     "upgradeDataDetails": {"hpPerLevels": [100, 120, 140], "atkPerLevels": [10, 12.5, 15], "atkRangePerLevels": [6, 6, 7],
                            "atkSpeedPerLevels": [1, 1.2, 1.5], "pricePerLevels": [200, 300, 450],
                            "skins": [["Model_P_Swat"], ["Model_P_Swat_Lv2"], ["Model_P_Swat_Lv3"]]}},
    {"id": "P_Goku", "prefab": "P_Goku", "icon": "Icon_P_Goku", "price": 18000, "ads": 3, "typeInShop": "Lengendary",
     "upgradeDataDetails": {"hpPerLevels": [900, 1000], "atkPerLevels": [90, 100], "atkRangePerLevels": [2, 2],
                            "atkSpeedPerLevels": [1, 1], "pricePerLevels": [18000, 5000], "skins": [["Model_P_Goku"], ["Model_P_Goku_Lv2"]]}},
    {"id": "P_Tank", "prefab": "P_Tank", "icon": "Icon_P_Tank", "price": 9500, "ads": 7, "typeInShop": "VIP",
     "upgradeDataDetails": {"hpPerLevels": [900, 1000, 1100, 1200, 1300], "atkPerLevels": [90, 100, 110, 120, 130],
                            "atkRangePerLevels": [14, 14, 15, 15, 16], "atkSpeedPerLevels": [0.5, 0.5, 0.6, 0.6, 0.7],
                            "pricePerLevels": [9500, 1200, 1900, 2500, 3000],
                            "skins": [["Model_P_TankHull"], ["Model_P_TankHull"], ["Model_P_TankHull"], ["Model_P_TankHull"], ["Model_P_TankHull"]]}},
    {"id": "P_CameraMan", "prefab": "P_CameraMan", "icon": "Icon_P_CameraMan", "price": 3500, "ads": 4, "typeInShop": "Normal",
     "upgradeDataDetails": {"hpPerLevels": [300], "atkPerLevels": [30], "atkRangePerLevels": [5], "atkSpeedPerLevels": [1],
                            "pricePerLevels": [3500], "skins": [["Model_P_CameraMan"]]}},
    {"id": "P_Barrie", "prefab": "P_Barrie", "icon": "Icon_P_Barrie", "price": 100, "ads": 1, "hideInShop": true,
     "upgradeDataDetails": {"hpPerLevels": [500, 600], "atkPerLevels": [0, 0], "atkRangePerLevels": [0, 0],
                            "atkSpeedPerLevels": [0, 0], "pricePerLevels": [100, 150], "skins": [["Model_P_Barrie"], ["Model_P_Barrie_Lv2"]]}}
  ]
})";

inline const char* kBoosters = R"({
  "kits": [{"id": "Nuke", "icon": "Booster_Nuke", "price": 500.7, "ads": 2, "kit": "Nuke", "amount": 1}],
  "units": {"id": "Unit", "icon": "Booster_Unit", "price": 800, "ads": 3, "kit": "UnitBooster", "amount": 2,
            "unitIds": ["P_Tank"], "level": 3}
})";

inline const char* kShop = R"({"items": [
  {"icon": "Shop_Coin_Large", "ads": 1, "coinGet": 1000}, {"icon": "Shop_Coin_Small", "ads": 1, "coinGet": 200},
  {"icon": "Shop_Coin_Medium", "ads": 1, "coinGet": 500}]})";

inline const char* kDaily = R"({"items": [
  {"rewardType": "Gold", "icon": "Coin", "amount": 100, "day": 0},
  {"rewardType": "Booster", "icon": "Nuke", "amount": 1, "boosterId": "Nuke", "day": 1},
  {"rewardType": "Gold", "icon": "Coin", "amount": 300, "day": 2},
  {"rewardType": "Unit", "icon": "Unit", "amount": 1, "unitId": "P_Goku", "day": 3},
  {"rewardType": "Gold", "icon": "Coin", "amount": 1000, "day": 4}]})";

inline const char* kOnline = R"({"rewards": [
  {"rewardType": "Gold", "icon": "Coin", "amount": 50}, {"rewardType": "Gold", "icon": "Coin", "amount": 100}],
  "timeToNextReward": [60, 120]})";

class EconomyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerEconomyTypes();
    world.makeCurrent();
    world.system<UiSystem>().setScreenSize({576, 1024});
    ASSERT_TRUE(prefs.open(":memory:"));
    ContentError error;
    for (auto [name, text] : {std::pair{"Config_PlayerUnit", kPlayerUnits}, {"Config_Booster", kBoosters},
                              {"Config_Shop", kShop}, {"Config_DailyReward", kDaily}, {"Config_OnlineReward", kOnline}})
      configs.write(std::string("config/") + name + ".json", text);
    ASSERT_TRUE(configStore.mount(configs.path().string(), &error)) << error.text();
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
    // The outside services come up first, as at start-up, and have an advertisement ready.
    services.build(world, ScriptedServices::quickSettings(), [](const std::string& text) { MenuServices::Notice(text); });
    ASSERT_TRUE(services.settle(world)) << "the services did not settle";
    sound = installRecordingAudio(world);
    for (int i = 0; i < static_cast<int>(UISound::Count); ++i) {
      const auto kind = static_cast<UISound>(i);
      soundConfig.uiSounds.push_back({kind, std::string(enumName(kind))});
      addTestClip(world, std::string(enumName(kind)));
    }

    GameObject* persistent = world.createObject("Persistent");
    gameData = persistent->addComponent<GameDataManager>();
    gameData->LoadData(configStore);  // the assets this fixture leaves out are reported, not needed
    ASSERT_NE(gameData->playerUnitConfig(), nullptr);
    profile = persistent->addComponent<PlayerProfile>();
    profile->setStore(&prefs);
    profile->setGameData(gameData);
    profile->setClock([this] { return now; });
    gameData->setProfile(profile);
    profile->UserData() = PlayerProfile::NewProfile(now);
    profile->UserData().lastDailyReward = now;  // claimed today: no greeting popup
    profile->UserData().obtainUnits = {UnitType::P_Tank, UnitType::P_Swat};
    profile->UserData().equippedUnits = {UnitType::P_Swat, UnitType::P_Tank};
    audio = persistent->addComponent<AudioManager>();
    audio->setConfig(&soundConfig);
    audio->Initialize();

    canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<CanvasScaler>();
    canvas->addComponent<RectTransform>();
    controller = canvas->addComponent<UIController>();
    rewards = addLayout<PopUpRewards>("UI_PopUpRewards");
    ASSERT_NE(rewards, nullptr);
  }

  void TearDown() override { ResourceStore::shared().unmount(); }

  // An authored layout under the canvas, registered with the controller.
  template <class T>
  T* addLayout(const char* name) {
    ContentError error;
    GameObject* tmpl = world.system<ContentLoader>().getTemplate(world, name, &error);
    EXPECT_NE(tmpl, nullptr) << error.text();
    if (!tmpl) return nullptr;
    GameObject* copy = world.instantiate(*tmpl, &canvas->transform(), true);
    T* menu = copy->getComponent<T>();
    EXPECT_NE(menu, nullptr) << name;
    if (menu) controller->_menus.push_back(menu);
    return menu;
  }

  // The shop (and the unit information popup) set up as at start-up, then opened.
  void openShop() {
    shop = addLayout<ShopUI>("UI_Shop");
    info = addLayout<PopUpInfo>("UI_PopUpInfo");
    ASSERT_TRUE(shop && info);
    world.step();  // the controller starts: every menu hidden
    controller->ShowShopScene();
    world.stepSeconds(1);
  }

  ShopUnitItemUI* card(UnitType kind) const { return shop->GetShopUnitItem(kind); }
  static bool shown(const Ref<ExtendButton>& b) { return b && b->gameObject().activeSelf(); }
  static std::string labelOf(const Ref<ExtendButton>& b) { return b && b->text ? b->text->text : "?"; }
  static bool shownImage(const Ref<Image>& i) { return i && i->gameObject().activeSelf(); }
  // Taps the card as a player would.
  static void tap(ShopItemUI* c) { c->onPointerClick(PointerEvent{}); }
  int coins() const { return profile->Coin(); }
  // Whether the reward panel is the open menu, waiting for its claim.
  bool rewardPanelUp() const { return controller->TopMenu() == rewards; }
  void claimOnPanel() { rewards->claimButton->Click().invoke(); }
  // Frames until an advertisement the player answered has closed, its reward (if any) is
  // granted and the next one is ready.
  void afterAd() { ASSERT_TRUE(services.settle(world)) << "the advertisement did not close"; }

  // The notices shown to the player since the test began, in order.
  std::vector<std::string> notices() const { return noticesLogged(log); }
  std::string lastNotice() const {
    auto all = notices();
    return all.empty() ? std::string("(none)") : all.back();
  }
  // The interface sounds heard so far, in order.
  std::vector<UISound> sounds() const {
    std::vector<UISound> out;
    for (const auto& e : sound->log()) {
      if (e.kind != RecordingAudioBackend::Kind::Play) continue;
      for (int i = 0; i < static_cast<int>(UISound::Count); ++i)
        if (e.clip == enumName(static_cast<UISound>(i))) out.push_back(static_cast<UISound>(i));
    }
    return out;
  }
  // The analytics events the game sent.
  std::vector<std::string> events() const { return services.gameEvents(); }
  std::string lastEvent() const {
    auto all = events();
    return all.empty() ? std::string("(none)") : all.back();
  }
  int level(UnitType kind) { return profile->GetPlayerUnitLevel(kind); }

  LogCapture log;
  ScriptedServices services;  // before the world: the world's objects speak to it as they go
  World world;
  PreferenceStore prefs;
  TempFolder configs;
  ResourceStore configStore;
  DateTime now = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
  GameDataManager* gameData = nullptr;
  PlayerProfile* profile = nullptr;
  GameObject* canvas = nullptr;
  UIController* controller = nullptr;
  ShopUI* shop = nullptr;
  PopUpInfo* info = nullptr;
  PopUpRewards* rewards = nullptr;
  SoundConfig soundConfig;
  RecordingAudioBackend* sound = nullptr;
  AudioManager* audio = nullptr;
};

}  // namespace lh::test
