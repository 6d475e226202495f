#include "game/startup/Autoplay.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/data/DateTime.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/interface/PopUp.h"
#include "game/interface/UIController.h"
#include "game/services/ConsentDialog.h"
#include "game/startup/AutoplayShopper.h"
#include "game/startup/Loading.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace lh {

namespace {
constexpr int kBootFrameLimit = 600;   // frames start-up may take (about 10 s of game time)
constexpr float kMenuSeconds = 12;      // game seconds a screen may take to come, or a tap to take

Level* currentLevel() {
  LevelManager* levels = LevelManager::Instance();
  Map* map = levels ? levels->map() : nullptr;
  return map ? map->curLv.get() : nullptr;
}
}  // namespace

Autoplay::Autoplay(AutoplayOptions options) : options_(std::move(options)), bot_(options_.seed) {
  bot_.enabled = options_.placeUnits;
}

Autoplay::~Autoplay() = default;

void Autoplay::frame() {
  bot_.beforeFrame(world());
  session_->frame(kFrameSeconds);
  bot_.afterFrame(world());
  if (afterFrame) afterFrame(world());
}

bool Autoplay::boot(std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  SessionOptions session;
  session.savePath = options_.savePath;
  session.dataDir = options_.dataDir;
  session.services = options_.services;
  session.seed = options_.seed;
  session.startupScene = options_.startupScene;
  session.replayDir = options_.replayDir;
  session.developer = options_.developer;
  session.settingsFile = options_.settingsFile;
  session.gamepads = options_.gamepads;
  session_ = std::make_unique<GameSession>(session);
  if (!session_->start(error)) return false;
  PlayerProfile* profile = session_->profile();
  // The loading routine initialises the profile on its first frame; the progress is set
  // before the game scene prepares its map.
  session_->frame(kFrameSeconds);
  if (!profile->IsInitialized()) return fail("the player profile did not initialise");
  if (options_.savePath.empty()) {
    // A scratch profile is one that already came by today: no daily-reward popup waits over
    // the main menu (the player's own save keeps its popups; clearScreen closes them).
    profile->UserData().lastDailyReward = DateTime::Now();
    profile->OnSaveDataModified();
  }
  if (options_.progress >= 0) {
    profile->UserData().currentProgress = options_.progress;
    profile->UserData().maxProgress = std::max(profile->UserData().maxProgress, options_.progress);
    profile->OnSaveDataModified();
  }
  const bool ownSquad = !options_.squad.empty() || options_.unitLevel > 0;
  if (ownSquad && !options_.savePath.empty()) {
    optionsRefused_ = true;
    return fail("a squad of the bot's own is given to a scratch profile only, never to the player's save");
  }
  if (options_.shop && !options_.savePath.empty()) {
    optionsRefused_ = true;
    return fail("the bot shops on a scratch profile only, never with the coins of the player's save");
  }
  // The squad is equipped once the kinds' tables are loaded (its levels are clamped by them)
  // and before the game scene writes the player's statistics into the templates.
  bool squadDone = !ownSquad;
  bool squadFailed = false;
  bool prepared = !options_.prepareProfile;
  session_->runUntilBattleReady(kBootFrameLimit, [&] {
    if (!squadDone && !squadFailed && profile->playerUnitConfig()) {
      squadFailed = !equipSquad(error);
      squadDone = !squadFailed;
    }
    if (squadDone && !prepared && profile->playerUnitConfig()) {
      options_.prepareProfile(*profile);
      profile->OnSaveDataModified();
      prepared = true;
    }
  });
  if (squadFailed) {
    optionsRefused_ = true;
    return false;
  }
  if (world().sceneName() != Loading::kGameScene) return fail("the game scene was never loaded (see the log)");
  if (!squadDone) return fail("the squad could not be equipped: the game data never loaded (see the log)");
  if (!waitForBattleReady(60)) return fail("the game scene has no battle to play (see the log)");
  clearScreen();
  return true;
}

const std::vector<std::string>& Autoplay::boughtKinds() {
  static const std::vector<std::string> kinds{"P_Swat", "P_MachineGun", "P_StormTrooper", "P_FireMan", "P_Tank"};
  return kinds;
}

bool Autoplay::equipSquad(std::string* error) {
  PlayerProfile* profile = session_->profile();
  if (!profile) return false;
  std::vector<std::string> names;
  int level = options_.unitLevel;
  // A level with no squad levels the profile's own squad.
  if (options_.squad.empty())
    for (UnitType kind : profile->UserData().equippedUnits) names.emplace_back(enumName(kind));
  for (const std::string& name : options_.squad) {
    if (name == kBoughtSquad) {
      names.insert(names.end(), boughtKinds().begin(), boughtKinds().end());
      if (level <= 0) level = kBoughtLevel;
    } else {
      names.push_back(name);
    }
  }
  std::vector<UnitType> kinds;
  for (const std::string& name : names) {
    const std::optional<UnitType> kind = enumFromName<UnitType>(name);
    const PlayerUnitConfig* config = profile->playerUnitConfig();
    if (!kind || !config || !config->GetUnitDataDetail(*kind)) {
      if (error) *error = fmt::format("the squad names '{}', which is no player kind of the game", name);
      return false;
    }
    if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) kinds.push_back(*kind);
  }
  const int limit = profile->playerUnitConfig()->maxUnitEquipped;
  if (static_cast<int>(kinds.size()) > limit) {
    if (error) *error = fmt::format("the squad has {} kinds; at most {} can be equipped", kinds.size(), limit);
    return false;
  }
  PlayerPersistentData& data = profile->UserData();
  data.equippedUnits.clear();
  for (UnitType kind : kinds) {
    if (!profile->IsUnitObtained(kind)) data.obtainUnits.push_back(kind);
    data.equippedUnits.push_back(kind);
    if (level > 0) data.unitLevelData[kind] = std::min(level, profile->GetPlayerUnitMaxLevel(kind));
  }
  profile->OnSaveDataModified();
  return true;
}

void Autoplay::clearScreen() {
  // The bot has no privacy to give away: it declines, and the dialog no longer covers the field.
  for (ConsentDialog* dialog : world().findObjectsOfType<ConsentDialog>())
    if (dialog->asking()) dialog->Decline();
  // A popup over the main menu (the daily reward, the rating request) is closed as a player
  // closes it before pressing play; left open it would take the taps meant for the field.
  if (UIController* menus = world().findObjectOfType<UIController>()) {
    MenuBase* main = menus->GetMenu(MenuName::MainMenu);
    for (int i = 0; i < 8 && menus->TopMenu() && menus->TopMenu() != main; ++i) menus->CloseMenu(true);
  }
}

void Autoplay::closeGreetings(World& world) {
  UIController* ui = world.findObjectOfType<UIController>();
  for (int i = 0; ui && i < 8 && dynamic_cast<PopUp*>(ui->TopMenu()); ++i) ui->CloseMenu(true);
}

bool Autoplay::tap(World& world, const std::string& name) {
  GameObject* o = world.findObject(name);
  return o && tapObject(world, *o);
}

bool Autoplay::tapObject(World& world, GameObject& object) {
  RectTransform* rt = object.getComponent<RectTransform>();
  if (!rt || !object.activeInHierarchy()) return false;
  const glm::vec2 at = rt->screenRect().centre();
  UiInput& input = world.system<UiInput>();
  input.pointerDown(world, at);
  input.pointerUp(world, at);
  return true;
}

MenuName Autoplay::topMenu(World& world) {
  UIController* ui = world.findObjectOfType<UIController>();
  MenuBase* top = ui ? ui->TopMenu() : nullptr;
  return top ? top->id() : MenuName::None;
}

bool Autoplay::waitForBattleReady(int frameLimit) { return session_->runUntilBattleReady(frameLimit); }

bool Autoplay::tapUntil(const std::string& name, float seconds, const std::function<bool()>& done) {
  for (float t = 0; t < seconds; t += kFrameSeconds) {
    if (done()) return true;
    tap(world(), name);
    session_->frame(kFrameSeconds);
  }
  return done();
}

bool Autoplay::waitForMenu(MenuName menu, float seconds) {
  for (float t = 0; t < seconds; t += kFrameSeconds) {
    if (topMenu(world()) == menu) return true;
    frame();
  }
  return topMenu(world()) == menu;
}

AutoplayResult Autoplay::playLevel() {
  AutoplayResult r;
  PlayerProfile* profile = session_->profile();
  GameController* game = world().findObjectOfType<GameController>();
  SpawnUnitController* spawner = world().findObjectOfType<SpawnUnitController>();
  if (!profile || !game || !spawner) {
    log::error("Autoplay: the game scene lost its services; the battle counts as lost");
    return r;
  }
  const int progress = profile->UserData().currentProgress;
  const MapLevelIndex at = PlayerProfile::ProgressId(progress);
  r.map = std::string(enumName(at.mapId));
  r.level = std::string(enumName(at.levelId));
  stopRequested = false;

  // From the main menu the battle starts with a tap on PLAY; after a lost battle the lose
  // screen's retry has started it already.
  if (game->GameState() != GameState::Playing) {
    clearScreen();
    closeGreetings(world());
    if (options_.shop) {
      waitForMenu(MenuName::MainMenu, kMenuSeconds);
      AutoplayShopper::visit(world(), [this](float seconds) {
        for (float t = 0; t < seconds; t += kFrameSeconds) session_->frame(kFrameSeconds);
      });
      r.squad = AutoplayShopper::squadLine(*profile);
      r.coins = profile->Coin();
    }
    // A greeting can still arrive over the main menu (the daily reward waits for the consent
    // question to be answered): the bot closes whatever comes before each tap on PLAY.
    auto cleared = [&] {
      if (game->GameState() == GameState::Playing) return true;
      clearScreen();
      closeGreetings(world());
      return false;
    };
    if (!tapUntil("PlayButton", kMenuSeconds, cleared)) {
      log::error("Autoplay: PLAY did not start {} {}; the battle counts as lost", r.map, r.level);
      return r;
    }
  }
  const double start = world().clock().time;
  const int placedBefore = spawner->tapPlacements;
  bot_.beginBattle(world());
  Level* level = currentLevel();
  while (game->GameState() != GameState::EndGame) {
    if (world().clock().time - start > options_.maxGameSeconds) {
      log::warn("Autoplay: {} {} still running after {} game seconds; stopped", r.map, r.level,
                options_.maxGameSeconds);
      r.timedOut = true;
      break;
    }
    frame();
    if (world().findObjectOfType<GameController>() != game) break;  // the scene went away under the battle
    if (stopRequested) break;
  }
  const bool stopped = stopRequested;
  r.gameSeconds = world().clock().time - start;
  if (Level* now = currentLevel(); now == level && level) r.enemiesSpawned = level->curUnitCount;
  if (UnitManager* units = world().findObjectOfType<UnitManager>()) r.enemiesKilled = units->totalEnemiesDied;
  r.unitsPlaced = spawner->tapPlacements - placedBefore;
  r.boostersUsed = BattleJournal::of(world()).boostersSpent();
  r.boosterKills = bot_.boosterKills();
  r.won = !r.timedOut && !stopped && profile->UserData().currentProgress > progress;

  if (r.timedOut || stopped) {
    // As the settings popup's home button does: the field cleared, back to the main menu.
    game->ForceStop();
    game->BackToHome();
    frame();
    return r;
  }
  // The game goes on as a player takes it, through the screen that comes.
  if (r.won) {
    // The wheel is spun and its prize claimed; the claim goes on to the next level.
    if (!waitForMenu(MenuName::Win, kMenuSeconds) ||
        !tapUntil("SpinButton", kMenuSeconds, [&] { return topMenu(world()) == MenuName::Rewards; }) ||
        !tapUntil("ClaimButton", kMenuSeconds, [&] { return topMenu(world()) != MenuName::Rewards; }))
      log::error("Autoplay: the win screen did not lead on from {} {}", r.map, r.level);
  } else if (options_.shop || homeAfterLoss) {
    // The coins for the share destroyed are claimed, which leads home, where the shop is.
    if (!waitForMenu(MenuName::Lose, kMenuSeconds) ||
        !tapUntil("ClaimButton", kMenuSeconds, [&] { return topMenu(world()) == MenuName::MainMenu; }))
      log::error("Autoplay: the lose screen did not lead home from {} {}", r.map, r.level);
  } else {
    // The lose screen's retry starts the level afresh.
    if (!waitForMenu(MenuName::Lose, kMenuSeconds) ||
        !tapUntil("RetryButton", kMenuSeconds, [&] {
          GameController* g = world().findObjectOfType<GameController>();
          return g && g->GameState() == GameState::Playing;
        }))
      log::error("Autoplay: the lose screen did not retry {} {}", r.map, r.level);
  }
  if (!waitForBattleReady(kBootFrameLimit)) log::error("Autoplay: the next battle never became ready");
  return r;
}

std::vector<AutoplayResult> Autoplay::run(const std::function<void(const AutoplayResult&)>& onResult,
                                          const std::function<void(int, float, double)>& onFrame) {
  std::vector<AutoplayResult> results;
  for (int battle = 0; battle < options_.levels; ++battle) {
    if (onFrame) {
      const int n = battle;
      const double start = world().clock().time;
      afterFrame = [n, start, &onFrame](World& w) {
        if (w.clock().frameCount % 30 != 0) return;
        Level* level = currentLevel();
        const float fraction = level && level->totalEnemiesNum > 0
                                   ? static_cast<float>(level->curUnitCount) / static_cast<float>(level->totalEnemiesNum)
                                   : 0.0f;
        onFrame(n, fraction, w.clock().time - start);
      };
    }
    results.push_back(playLevel());
    if (onResult) onResult(results.back());
  }
  afterFrame = nullptr;
  return results;
}

std::string Autoplay::line(const AutoplayResult& r) {
  const std::string boosters =
      r.boostersUsed > 0 ? fmt::format("   {} boosters, {} killed by them", r.boostersUsed, r.boosterKills) : "";
  const std::string squad = r.squad.empty() ? "" : fmt::format("   {} coins left, squad {}", r.coins, r.squad);
  return fmt::format("{:<5} {:<7} {:<4} {:>7.1f} s   enemies {:>3} spawned {:>3} killed   {:>3} units placed{}{}{}", r.map,
                     r.level, r.won ? "won" : "lost", r.gameSeconds, r.enemiesSpawned, r.enemiesKilled, r.unitsPlaced,
                     boosters, r.timedOut ? "   (stopped: too long)" : "", squad);
}

std::string Autoplay::reportJson(uint64_t seed, const std::vector<AutoplayResult>& results) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const AutoplayResult& r : results) {
    nlohmann::ordered_json one;
    one["map"] = r.map;
    one["level"] = r.level;
    one["result"] = r.won ? "won" : "lost";
    one["game_seconds"] = std::round(r.gameSeconds * 100.0) / 100.0;
    one["enemies_spawned"] = r.enemiesSpawned;
    one["enemies_killed"] = r.enemiesKilled;
    one["units_placed"] = r.unitsPlaced;
    one["boosters_used"] = r.boostersUsed;
    one["booster_kills"] = r.boosterKills;
    levels.push_back(std::move(one));
  }
  nlohmann::ordered_json report;
  report["seed"] = seed;
  report["levels"] = std::move(levels);
  return report.dump(2) + "\n";
}

}  // namespace lh
