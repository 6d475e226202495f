#include "game/startup/GameSession.h"

#include "engine/anim/ModelLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/services/OutsideServices.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/UiActions.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitLinks.h"
#include "game/battle/Vibration.h"
#include "game/data/ContentCheck.h"
#include "game/data/PlayerProfile.h"
#include "game/foundation/Constant.h"
#include "game/interface/EnergyEffect.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/MenuServices.h"
#include "game/interface/NoticeController.h"
#include "game/interface/TravellingCanvas.h"
#include "game/interface/UIController.h"
#include "game/services/AdCard.h"
#include "game/services/AdsBridge.h"
#include "game/services/ConsentDialog.h"
#include "game/services/OstrelBridge.h"
#include "game/services/ServiceObjects.h"
#include "game/startup/DesktopControls.h"
#include "game/startup/DeveloperPanel.h"
#include "game/startup/FrameRateDisplay.h"
#include "game/startup/FreeCamera.h"
#include "game/startup/MenuFocus.h"
#include "game/startup/OverlayCanvas.h"
#include "game/startup/PadControls.h"
#include "game/startup/PadVibration.h"
#include "game/startup/GameTypes.h"
#include "game/startup/Loading.h"
#include "game/replay/ReplayRecorder.h"
#include "game/data/MapConfig.h"
#include "game/units/AudioManager.h"
#include "game/units/BattleData.h"
#include "game/units/UnitHooks.h"

namespace lh {

namespace {

constexpr const char* kAdCardLayout = "UI_AdCard";
constexpr const char* kConsentLayout = "UI_Consent";
constexpr const char* kNothingToWatchNotice = "This battle cannot be watched again here";

// A copy of a layout under `parent`, hidden until used; nullptr when the content has none.
GameObject* buildLayout(World& world, const char* name, GameObject& parent) {
  if (!ResourceStore::shared().has(name)) return nullptr;
  ContentError error;
  GameObject* layout = world.system<ContentLoader>().getTemplate(world, name, &error);
  if (!layout) {
    log::error("{}", error.text());
    return nullptr;
  }
  return world.instantiate(*layout, &parent.transform(), false);
}

// A call on the menus of the loaded game scene; nothing while there are none (the start-up
// scene, or a scene being swapped).
template <class F>
std::function<void()> onMenus(World& world, F fn) {
  return [&world, fn] {
    if (UIController* ui = world.findObjectOfType<UIController>()) fn(*ui);
  };
}

}  // namespace

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
  if (options_.startedAt != std::chrono::steady_clock::time_point{}) startedAt_ = options_.startedAt;
}

GameSession::~GameSession() {
  // The world goes first: its objects still speak to the store, the services and the
  // recorder as they go.
  world_.reset();
  recorder_.reset();
  if (vibratesPads_) Vibration::setDevice(nullptr);
}

bool GameSession::checkContent(const std::string& contentDir, std::vector<ContentError>* faults) {
  ContentError error;
  if (!ResourceStore::shared().mount(contentDir, &error)) {
    if (faults) faults->push_back(error);
    return false;
  }
  registerGameTypes();  // the check knows the component types the files name
  std::vector<ContentError> found;
  const ContentCheck::Lookups names = contentLookups(ResourceStore::shared());
  bool sound = ContentCheck::run(ResourceStore::shared(), names, &found);
  // Every model is checked here, once, rather than each time a unit wearing it is placed.
  for (const std::string& name : ResourceStore::shared().names()) {
    if (name.rfind("Model_", 0) != 0) continue;
    // A file that does not parse into an object is already named by the check above.
    ContentError modelError;
    const nlohmann::json* model = ResourceStore::shared().document(name, &modelError);
    if (!model || !model->is_object()) continue;
    const std::string file = ResourceStore::shared().pathOf(name).value_or(name);
    if (!ModelLibrary::shared().validate(*model, file, &modelError)) {
      found.push_back(modelError);
      sound = false;
    }
  }
  for (const ContentError& fault : found) log::error("{}", fault.text());
  if (faults) *faults = std::move(found);
  return sound;
}

ContentCheck::Lookups GameSession::contentLookups(ResourceStore& store) {
  ContentCheck::Lookups names;
  names.sound = ContentCheck::soundsOf(store);
  names.action = [](const std::string& type, const std::string& method) {
    const TypeInfo* info = TypeInfo::find(type);
    return info && UiActions::has(*info, method);
  };
  return names;
}

PlayerProfile* GameSession::profile() { return world_ ? world_->findObjectOfType<PlayerProfile>() : nullptr; }

bool GameSession::start(std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  registerGameTypes();
  Random::seed(options_.seed);
  const std::string storePath = options_.savePath.empty() ? std::string(":memory:") : options_.savePath;
  if (!store_.open(storePath)) return fail("the preference store cannot be opened: " + store_.lastError());
  // One game per data folder, so nothing should hold the store: a write that meets a lock
  // fails at once and is tried again later, rather than stalling the frame.
  store_.setBusyTimeout(0);
  services_ = options_.services ? options_.services : OutsideServices::fromDataDirectory(options_.dataDir);

  if (!options_.settingsFile.empty()) {
    std::vector<std::string> problems;
    settings_.load(options_.settingsFile, &problems);
    for (const std::string& p : problems) log::warn("{}", p);
  }

  world_ = std::make_unique<World>();
  world_->makeCurrent();
  KeyBindings::of(*world_) = settings_.keys;
  AudioSystem::of(*world_).setChannelVolume(AudioManager::kMusicChannel, settings_.musicVolume);
  AudioSystem::of(*world_).setChannelVolume(AudioManager::kSoundChannel, settings_.soundVolume);
  world_->system<ContentLoader>().install(*world_);
  // Enemies meet players, the map and props, never each other: their crowds would fill the
  // trigger contacts, and they make way through navigation avoidance instead.
  Physics::ignoreLayerCollision(Constant::ENEMY_LAYER, Constant::ENEMY_LAYER, true);
  wire();
  if (!world_->buildScene(options_.startupScene))
    return fail("the start-up scene \"" + options_.startupScene + "\" cannot be built (see the log)");
  PlayerProfile* player = profile();
  if (!player) return fail("the start-up scene has no player profile");
  player->setStore(&store_);
  wireProfile();
  wireServices();
  if (options_.openAudioDevice) AudioSystem::of(*world_).openDevice();
  if (options_.gamepads) {
    std::string padError;
    if (gamepads_.start(&padError)) {
      Vibration::reset();  // a new run: no buzz of an earlier one is still running
      Vibration::setDevice(std::make_shared<PadVibration>(gamepads_));
      vibratesPads_ = true;
    } else {
      log::info("{}; keys and mouse only", padError);
    }
  }
  return true;
}

bool GameSession::battleReady() const {
  if (!world_ || world_->sceneName() != Loading::kGameScene) return false;
  // Asked of the world directly: while the scene is loading there is no service to find yet.
  auto* game = world_->findObjectOfType<GameController>();
  auto* levels = world_->findObjectOfType<LevelManager>();
  auto* spawner = world_->findObjectOfType<SpawnUnitController>();
  Level* level = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  return game && game->hasStarted() && level && level->hasStarted() && spawner && spawner->hasStarted();
}

bool GameSession::runUntilBattleReady(int frameLimit, const std::function<void()>& beforeFrame) {
  for (int i = 0; i < frameLimit; ++i) {
    if (battleReady()) return true;
    if (beforeFrame) beforeFrame();
    frame();
  }
  return false;
}

void GameSession::frame(float seconds) {
  world_->frame(seconds);
  noteFrame();
}

void GameSession::noteFrame() {
  if (!menuReported_ && battleReady()) {
    menuReported_ = true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt_);
    log::info("Main menu interactive, {} ms after start", ms.count());
  }
}

bool GameSession::saveSettings() {
  if (options_.settingsFile.empty()) return true;
  std::string error;
  if (settings_.save(options_.settingsFile, &error)) return true;
  log::warn("The settings are not kept: {}", error);
  return false;
}

void GameSession::wire() {
  World& w = *world_;
  // What the battle sets off in the menus and the services above it.
  BattleHooks& battle = BattleHooks::of(w);
  battle.logEvent = [](const std::string& name) { MenuServices::LogEvent(name); };
  battle.notice = [](const std::string& text) { MenuServices::Notice(text); };
  battle.showWinScene = onMenus(w, [](UIController& ui) { ui.ShowWinScene(); });
  battle.showLoseScene = onMenus(w, [](UIController& ui) { ui.ShowLoseScene(); });
  battle.closeAllMenus = onMenus(w, [](UIController& ui) { ui.CloseAllMenus(); });
  battle.showMainMenu = onMenus(w, [](UIController& ui) { ui.ShowMainMenu(); });
  battle.showGameplayUI = onMenus(w, [](UIController& ui) { ui.ShowGameplayUI(); });
  battle.setSpawnProgress = [&w](float fraction) {
    UIController* ui = w.findObjectOfType<UIController>();
    if (auto* screen = ui ? ui->GetMenu<GameplayUI>(MenuName::Gameplay) : nullptr) screen->SetSpawnProgress(fraction);
  };
  battle.showEnergyEffect = [&w](const glm::vec3& at, int amount) {
    if (EnergyEffect* e = w.findObjectOfType<EnergyEffect>()) e->Show(at, amount);
  };

  // Replays: every battle is written down as it is played, and "watch again" hands its file
  // to the driver that can show it.
  if (!options_.replayDir.empty()) {
    recorder_ = std::make_unique<ReplayRecorder>(
        options_.replayDir, ReplayRecorder::contentFingerprint(ResourceStore::shared().root()), options_.seed);
    recorder_->connect(w);
  }
  battle.watchAgain = [this] {
    if (onWatchAgain && recorder_ && !recorder_->lastFile().empty()) onWatchAgain(recorder_->lastFile());
    else MenuServices::Notice(kNothingToWatchNotice);
  };

  // What units and kits ask of the battle above them.
  connectUnitsToBattle(w);

  // The game scene is prepared while the loading screen waits, a slice a frame: the music it
  // starts as it comes in, the map of the current progress and the templates it copies. The
  // wait pays for them rather than the frames after it, where the player is already waiting.
  w.setScenePreparer([](World& world, const std::string& scene) {
    ContentLoader& loader = world.system<ContentLoader>();
    if (scene == Loading::kGameScene) {
      if (AudioManager* audio = AudioManager::Instance(); audio && audio->PrepareBGM()) return false;
      const MapConfig* maps = BattleData::mapConfig();
      const auto map = maps ? maps->GetMapDetail(PlayerProfile::ProgressId(BattleData::currentProgress()).mapId) : nullptr;
      if (map && !map->prefab.empty() && loader.prepareTemplate(world, map->prefab)) return false;
    }
    return loader.prepareScene(world, scene);
  });

  GameObject* keys = w.createObject("DesktopControls");
  keys->addComponent<DesktopControls>()->volumesChanged = [this](float music, float sounds) {
    settings_.musicVolume = music;
    settings_.soundVolume = sounds;
    saveSettings();
  };
  keys->setPersistent(true);
  OverlayCanvas::make(w, "FrameRateDisplay")->addComponent<FrameRateDisplay>();
  OverlayCanvas::make(w, "PadControls", OverlayCanvas::kSortOrder + 10, false)->addComponent<PadControls>();
  OverlayCanvas::make(w, "MenuFocus", OverlayCanvas::kSortOrder + 20, false)->addComponent<MenuFocus>();
  if (options_.developer) {
    OverlayCanvas::make(w, "DeveloperPanel")->addComponent<DeveloperPanel>();
    OverlayCanvas::make(w, "FreeCamera", OverlayCanvas::kSortOrder - 10)->addComponent<FreeCamera>();
  }
}

void GameSession::wireProfile() {
  World& w = *world_;
  PlayerProfile::Hooks& hooks = profile()->hooks;
  hooks.showCoin = [&w](int coins) {
    if (TravellingCanvas* bar = w.findObjectOfType<TravellingCanvas>()) bar->OnCoinChange(coins);
  };
  hooks.notice = [](const std::string& text) { MenuServices::Notice(text); };
  hooks.warn = [&w](const std::string& text) {
    NoticeController* notices = w.findObjectOfType<NoticeController>();
    return notices && notices->Notice(text);
  };
  hooks.playSound = [](UISound sound) { MenuServices::PlaySound(sound); };
  hooks.loadScene = [&w](const std::string& scene) { w.loadScene(scene); };
}

void GameSession::wireServices() {
  World& w = *world_;
  std::shared_ptr<OutsideServices> services = services_;
  GameObject* facade =
      ServiceObjects::build(w, services, [](const std::string& text) { MenuServices::Notice(text); }).facade;

  // The advertisement plays on the card; without one it plays out unseen. As on a phone, where
  // the game stops while an advertisement plays, a running battle waits behind it.
  if (GameObject* cardObject = buildLayout(w, kAdCardLayout, *facade)) {
    Ref<AdCard> card(cardObject->getComponent<AdCard>());
    services->localAds().setPresenter([card, &w](float seconds, std::function<void(bool)> finished) {
      AdCard* c = card.get();
      if (!c) return finished(false);
      GameController* game = w.findObjectOfType<GameController>();
      const bool paused = game && game->GameState() == GameState::Playing;
      if (paused) game->PauseGame();
      c->Present(seconds, [paused, &w, finished = std::move(finished)](bool watched) {
        // Only the pause the card made is lifted, and only if nothing ended the battle meanwhile.
        if (GameController* g = w.findObjectOfType<GameController>(); paused && g && g->GameState() == GameState::Pause)
          g->BackToGame();
        finished(watched);
      });
    });
  }
  if (GameObject* dialogObject = buildLayout(w, kConsentLayout, *facade)) {
    Ref<ConsentDialog> dialog(dialogObject->getComponent<ConsentDialog>());
    services->localConsent().setPresenter([dialog](std::function<void(bool)> answered) {
      if (ConsentDialog* d = dialog.get()) d->Ask(std::move(answered));
      else answered(false);
    });
  }
}

std::vector<std::string> GameSession::unsetConnections() {
  std::vector<std::string> names = BattleHooks::of(*world_).unset();
  for (std::string& n : UnitHooks::of(*world_).unset()) names.push_back(std::move(n));
  PlayerProfile* player = profile();
  if (!player) {
    names.emplace_back("PlayerProfile");
  } else {
    const PlayerProfile::Hooks& h = player->hooks;
    if (!h.showCoin) names.emplace_back("PlayerProfile.hooks.showCoin");
    if (!h.notice) names.emplace_back("PlayerProfile.hooks.notice");
    if (!h.warn) names.emplace_back("PlayerProfile.hooks.warn");
    if (!h.playSound) names.emplace_back("PlayerProfile.hooks.playSound");
    if (!h.loadScene) names.emplace_back("PlayerProfile.hooks.loadScene");
  }
  OstrelBridge* bridge = world_->findObjectOfType<OstrelBridge>();
  if (!bridge) names.emplace_back("OstrelBridge");
  else if (!bridge->notice) names.emplace_back("OstrelBridge.notice");
  if (!world_->findObjectOfType<AdsBridge>()) names.emplace_back("AdsBridge");
  if (!world_->findObjectOfType<DesktopControls>()) names.emplace_back("DesktopControls");
  return names;
}

}  // namespace lh
