#pragma once
// A game scene for the interface's tests: one portrait canvas with the menu controller, the
// profile and the battle clock, energy, boosters and the placement controller, configuration
// records in memory held by the game data service (three unit kinds, three maps of seven
// levels, two boosters), and the game's own services: the audio manager on a recording sound
// device, and the outside services as the game connects them, with every advertisement
// watched to the end unless a test says otherwise. Notices land in the log, as they do
// without a notice controller.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BoosterManager.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/TimeManager.h"
#include "game/units/AudioManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SoundConfig.h"
#include "game/interface/InterfaceTypes.h"
#include "game/interface/MenuServices.h"
#include "game/interface/NoticeController.h"
#include "game/interface/PopUp.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/UIController.h"
#include "game/interface/UIScene.h"
#include "game/interface/UnitButton.h"
#include "tests/game/startup/RecordingAudio.h"
#include "tests/support/Notices.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lh::test {

// A scene or popup standing for any menu: its name is set by the test; it counts its calls.
class TestScene : public UIScene {
  LH_COMPONENT(TestScene, UIScene)
 public:
  MenuName name = MenuName::MainMenu;
  int ons = 0, offs = 0;
  MenuName id() const override { return name; }
  void On() override {
    ++ons;
    UIScene::On();
  }
  void Off() override {
    ++offs;
    UIScene::Off();
  }
};

class TestPopup : public PopUp {
  LH_COMPONENT(TestPopup, PopUp)
 public:
  MenuName name = MenuName::DailyReward;
  int ons = 0, offs = 0;
  MenuName id() const override { return name; }
  void On() override {
    ++ons;
    PopUp::On();
  }
  void Off() override {
    ++offs;
    PopUp::Off();
  }
};

class InterfaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerInterfaceTypes();
    world.makeCurrent();
    ui().setScreenSize({576, 1024});
    ASSERT_TRUE(store.open(":memory:"));
    // The outside services come up first, as at start-up, and have an advertisement ready.
    services.build(world, serviceSettings, [](const std::string& text) { MenuServices::Notice(text); });
    ASSERT_TRUE(services.settle(world)) << "the services did not settle";
    sound = installRecordingAudio(world);
    for (int i = 0; i < static_cast<int>(UISound::Count); ++i) {
      const auto kind = static_cast<UISound>(i);
      soundConfig.uiSounds.push_back({kind, std::string(enumName(kind))});
      addTestClip(world, std::string(enumName(kind)));
    }
    addTestClip(world, "music");

    for (auto [kind, cost] : {std::pair{UnitType::P_Swat, 30}, {UnitType::P_Goku, 10}, {UnitType::P_Tank, 20},
                              {UnitType::P_Saitama, 5}, {UnitType::P_Barrie, 15}}) {
      auto r = std::make_shared<PlayerUnitDataDetail>();
      r->id = kind;
      r->energyCost = cost;
      r->icon = "icon_" + std::string(enumName(kind));
      players.dataDetails.push_back(r);
    }
    for (MapID id : {MapID::Map1, MapID::Map2, MapID::Map3}) {
      auto map = std::make_shared<MapDataDetail>();
      map->id = id;
      map->icon = "map_" + std::string(enumName(id));
      map->turretIcon = "turret_" + std::string(enumName(id));
      for (int l = 0; l < 7; ++l) {
        auto level = std::make_shared<LevelDataDetail>();
        level->id = static_cast<LevelID>(l);
        level->energy = 60;
        map->levels.push_back(level);
      }
      maps.maps.push_back(map);
    }
    auto nuke = std::make_shared<BoosterData>();
    nuke->id = BoosterType::Nuke;
    nuke->amount = 2;
    boosters.kits = {nuke};
    boosters.units = std::make_shared<BoosterUnitData>();
    boosters.units->id = BoosterType::Unit;
    boosters.units->amount = 3;

    GameObject* persistent = world.createObject("Persistent");
    profile = persistent->addComponent<PlayerProfile>();
    profile->setStore(&store);
    profile->setClock([] { return DateTime::FromParts(2026, 3, 10, 12, 0, 0); });
    profile->UserData().lastDailyReward = DateTime::FromParts(2026, 3, 10, 8, 0, 0);  // claimed today
    profile->UserData().equippedUnits = {UnitType::P_Swat, UnitType::P_Goku, UnitType::P_Tank};
    gameData = persistent->addComponent<GameDataManager>();
    gameData->setProfile(profile);
    GameDataManager::Config records;
    records.playerUnits = playerConfig;
    records.maps = mapConfig;
    records.boosters = boosterConfig;
    gameData->UseConfig(std::move(records));
    clock = persistent->addComponent<TimeManager>();
    audio = persistent->addComponent<AudioManager>();
    audio->setConfig(&soundConfig);
    audio->Initialize();

    GameObject* game = world.createObject("Game");
    gameController = game->addComponent<GameController>();
    energy = game->addComponent<EnergyManager>();
    boosterManager = game->addComponent<BoosterManager>();
    spawner = game->addComponent<SpawnUnitController>();

    canvasObject = world.createObject("Canvas");
    canvasObject->addComponent<Canvas>();
    canvasObject->addComponent<CanvasScaler>();
    canvasObject->addComponent<RectTransform>();
    controller = canvasObject->addComponent<UIController>();
  }

  void TearDown() override {
    UnitButton::clearChoice();
  }

  UiSystem& ui() { return world.system<UiSystem>(); }

  RectTransform* node(const std::string& name, GameObject* parent, glm::vec2 size = {100, 100}) {
    GameObject* o = world.createObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = o->addComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  // A menu of type T registered with the controller, with one wiped part (off screen to the
  // left) and one popped part; popups also get a panel and a backdrop.
  template <class T>
  T* menu(MenuName name, bool withParts = true) {
    RectTransform* root = node(std::string(enumName(name)), nullptr, {576, 1024});
    T* m = root->gameObject().template addComponent<T>();
    m->name = name;
    if constexpr (std::is_base_of_v<PopUp, T>) {
      RectTransform* mask = node("Mask", &root->gameObject(), {576, 1024});
      m->bgMask = mask->gameObject().addComponent<Image>();
      m->popUpTransform = &node("Panel", &root->gameObject(), {400, 300})->gameObject();
    }
    if (withParts) {
      m->wipedList = {node("Wiped", &root->gameObject())};
      m->wipedPosList = {{-800, 0}};
      m->poppedList = {&node("Popped", &root->gameObject())->gameObject()};
    }
    controller->_menus.push_back(m);
    return m;
  }
  // The reward panel, registered with the controller.
  PopUpRewards* rewardPanel() {
    RectTransform* root = node("Rewards", nullptr, {576, 1024});
    auto* panel = root->gameObject().addComponent<PopUpRewards>();
    panel->bgMask = node("Mask", &root->gameObject(), {576, 1024})->gameObject().addComponent<Image>();
    GameObject* box = &node("Panel", &root->gameObject(), {400, 460})->gameObject();
    panel->popUpTransform = box;
    panel->amountText = node("Amount", box)->gameObject().addComponent<Text>();
    GameObject* claimObject = &node("Claim", box)->gameObject();
    claimObject->addComponent<Image>();  // what the pointer hits
    panel->claimButton = claimObject->addComponent<ExtendButton>();
    panel->claimX2 = node("ClaimX2", box)->gameObject().addComponent<ExtendButton>();
    controller->_menus.push_back(panel);
    return panel;
  }
  // A tap on the middle of `object`, as the player's finger.
  void tap(GameObject& object) {
    const glm::vec2 at = object.getComponent<RectTransform>()->screenRect().centre();
    world.system<UiInput>().pointerDown(world, at);
    world.system<UiInput>().pointerUp(world, at);
  }
  // Frames until an advertisement the player answered has closed, its reward (if any) is
  // granted and the next one is ready.
  void afterAd() { ASSERT_TRUE(services.settle(world)) << "the advertisement did not close"; }

  // The notices shown to the player since the test began, in order.
  std::vector<std::string> notices() const { return noticesLogged(log); }
  // The interface sounds heard since the last clearSounds, in order.
  std::vector<UISound> sounds() const {
    std::vector<UISound> out;
    for (const auto& e : sound->log()) {
      if (e.kind != RecordingAudioBackend::Kind::Play) continue;
      for (int i = 0; i < static_cast<int>(UISound::Count); ++i)
        if (e.clip == enumName(static_cast<UISound>(i))) out.push_back(static_cast<UISound>(i));
    }
    return out;
  }
  void clearSounds() { sound->clear(); }
  // The analytics events the game sent.
  std::vector<std::string> events() const { return services.gameEvents(); }

  std::vector<MenuBase*> stack() const {
    std::vector<MenuBase*> out;
    for (auto& m : controller->menuStack) out.push_back(m.get());
    return out;
  }

  LogCapture log;
  ServiceSettings serviceSettings = ScriptedServices::quickSettings();  // a fixture may change it before SetUp
  ScriptedServices services;  // before the world: the world's objects speak to it as they go
  World world;
  PreferenceStore store;
  // The records the game data service is given; the tests reach them by the short names.
  std::shared_ptr<PlayerUnitConfig> playerConfig = std::make_shared<PlayerUnitConfig>();
  std::shared_ptr<MapConfig> mapConfig = std::make_shared<MapConfig>();
  std::shared_ptr<BoosterConfig> boosterConfig = std::make_shared<BoosterConfig>();
  PlayerUnitConfig& players = *playerConfig;
  MapConfig& maps = *mapConfig;
  BoosterConfig& boosters = *boosterConfig;
  SoundConfig soundConfig;
  RecordingAudioBackend* sound = nullptr;

  PlayerProfile* profile = nullptr;
  GameDataManager* gameData = nullptr;
  TimeManager* clock = nullptr;
  AudioManager* audio = nullptr;
  GameController* gameController = nullptr;
  EnergyManager* energy = nullptr;
  BoosterManager* boosterManager = nullptr;
  SpawnUnitController* spawner = nullptr;
  GameObject* canvasObject = nullptr;
  UIController* controller = nullptr;
};

}  // namespace lh::test
