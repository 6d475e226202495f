/*
 * Runs a battle from start to finish through gameState_, which decides what each call may do.
 * StartGame sets Playing; fixedUpdate then watches for the win, while a loss is reported through
 * Lose. Either one moves to EndGame and starts a routine that waits before showing its screen.
 * ResetGameplayData is the shared clean-up between battles, and the journal is told of the start,
 * pauses and resumes. The scene services are looked up at each use and skipped when absent.
 */
#include "game/battle/GameController.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/TimeManager.h"
#include "game/battle/UnitManager.h"
#include "game/units/AudioManager.h"
#include "game/combat/Projectile.h"
#include "game/data/PlayerProfile.h"
#include "game/units/BattleData.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(GameController)

namespace {
void logEvent(World& world, const std::string& name) { BattleHooks::fire(BattleHooks::of(world).logEvent, name); }

MapLevelIndex progressId() { return PlayerProfile::ProgressId(BattleData::currentProgress()); }
}  // namespace

// Only prepares the scene: the state stays Pregame, so fixedUpdate checks nothing until StartGame.
void GameController::start() {
  world().clock().targetFrameRate = 60;
  gameState_ = GameState::Pregame;
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->InitMap();
    levels->InitLevel();
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM();
}

void GameController::fixedUpdate() {
  if (gameState_ != GameState::Playing) return;
  LevelManager* levels = LevelManager::Instance();
  UnitManager* units = UnitManager::Instance();
  // Both conditions are needed: an empty field alone may just be a gap before more enemies, and
  // the end flag alone may leave some still standing.
  if (!levels || !units || !levels->isEndOfLevel || !units->IsThereNoEnemies()) return;
  // Cleared at once so that the flag cannot carry over and win the next battle as soon as its
  // field is empty.
  levels->isEndOfLevel = false;
  Win();
  units->SetCharWinState();
}

// Brings the field back to its state before a battle: no shots, no units, no deaths counted, full
// energy. It leaves gameState_ alone, so callers set that themselves.
void GameController::ResetGameplayData() {
  if (LevelManager* levels = LevelManager::Instance()) levels->isEndOfLevel = false;
  DisableProjectile();
  UnitManager* units = UnitManager::Instance();
  if (units) units->totalEnemiesDied = 0;
  if (EnergyManager* energy = EnergyManager::Instance()) energy->ResetEnergy();
  if (units) {
    units->ClearUnit();
    units->ResetPriority();
  }
}

void GameController::DisableProjectile() {
  ObjectPool& pool = world().system<ObjectPool>();
  for (Projectile* shot : world().findObjectsOfType<Projectile>()) pool.despawn(&shot->gameObject());
}

// The journal's begin comes before everything else because it sets the battle's seed: the reset
// and the level's start then run on that seed. Its started call comes last, when the level is
// already running, so that a replay's first inputs find a battle to act on.
void GameController::StartGame() {
  BattleJournal& journal = BattleJournal::of(world());
  journal.begin(world());
  ResetGameplayData();
  PlayerProfile* profile = BattleData::profile();
  const std::vector<UnitType> equipped = profile ? profile->UserData().equippedUnits : std::vector<UnitType>{};
  // The last equipped unit becomes the kind chosen for placing; with none equipped the spawner
  // keeps the kind it had.
  if (!equipped.empty())
    if (SpawnUnitController* spawner = SpawnUnitController::Instance()) spawner->unitSpawn = equipped.back();
  gameState_ = GameState::Playing;
  if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel();
  const MapLevelIndex at = progressId();
  logEvent(world(), fmt::format("Play_Level: {} map: {}", enumName(at.levelId), enumName(at.mapId)));
  for (UnitType kind : equipped) logEvent(world(), fmt::format("Player_Use: {}", enumName(kind)));
  journal.started(world());
}

void GameController::PauseGame() {
  // Noted only when play really stops, so a second call while already paused adds no input to the
  // journal. BackToGame does the same for resuming.
  if (gameState_ == GameState::Playing) BattleJournal::of(world()).note(world(), {.kind = BattleInput::Kind::Pause});
  gameState_ = GameState::Pause;
}

void GameController::BackToGame() {
  if (gameState_ == GameState::Pause) BattleJournal::of(world()).note(world(), {.kind = BattleInput::Kind::Resume});
  gameState_ = GameState::Playing;
}

void GameController::NextLevel() {
  if (LevelManager* levels = LevelManager::Instance()) levels->NextLevel();
  // The clean-up follows the level manager's move, while ReStart cleans up first and then resets
  // the level.
  ResetGameplayData();
}

void GameController::ReStart() {
  ResetGameplayData();
  if (LevelManager* levels = LevelManager::Instance()) levels->ResetLevel();
}

void GameController::BackToHome() {
  gameState_ = GameState::Pregame;
  // A win routine still waiting would otherwise show the win screen over the main menu and reset
  // the field once more.
  stopRoutine(coroWin);
  ReStart();
  // The main menu shows the level as before a battle: the turret of the one just left goes.
  if (LevelManager* levels = LevelManager::Instance())
    if (Map* map = levels->map())
      if (Level* level = map->curLv.get()) level->ClearTurret();
  BattleHooks& hooks = BattleHooks::of(world());
  BattleHooks::fire(hooks.closeAllMenus);
  BattleHooks::fire(hooks.showMainMenu);
}

// Leaving Playing is what makes a win final: fixedUpdate stops checking and a later Lose returns
// early.
void GameController::Win() {
  gameState_ = GameState::EndGame;
  coroWin = startRoutine(PlayerWin());
}

void GameController::Lose() {
  if (gameState_ != GameState::Playing) return;  // a second report, or one after the win
  gameState_ = GameState::EndGame;
  // A lose routine left from an earlier battle is stopped, so that its screen cannot appear
  // besides the new one.
  stopRoutine(coroLose);
  coroLose = startRoutine(EnemyWin());
}

Routine GameController::PlayerWin() {
  const MapLevelIndex at = progressId();  // the level just won: the progress has not moved yet
  logEvent(world(), fmt::format("Pass level: {} map: {}", enumName(at.levelId), enumName(at.mapId)));
  // Progress moves on before the wait, so a routine stopped during the delay, as BackToHome does,
  // still leaves the level passed.
  BattleData::OnNextLevel();
  co_await RealSeconds(kWinScreenDelay);
  BattleHooks::fire(BattleHooks::of(world()).showWinScene);
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySound(UISound::WinPanelOn, false);
    audio->StopAllGameplaySound();
  }
  // Cleared only after the win screen is up, so the field stays as it was during the delay.
  ResetGameplayData();
}

// Spawning stops before the wait so that the level sends no more units while the lose screen is
// pending. The field is not cleared here; that is left to the next StartGame, ReStart or
// BackToHome.
Routine GameController::EnemyWin() {
  LevelManager* levels = LevelManager::Instance();
  if (Map* map = levels ? levels->map() : nullptr)
    if (Level* level = map->curLv.get()) level->StopSpawnUnit();
  co_await RealSeconds(kLoseScreenDelay);
  BattleHooks::fire(BattleHooks::of(world()).showLoseScene);
  if (AudioManager* audio = AudioManager::Instance()) audio->StopAllGameplaySound();
}

void GameController::SkipLevel() {
  BattleData::OnNextLevel();
  NextLevel();
}

// Ends the battle with no winner: neither routine is started, so this call shows no result screen
// and moves no progress. EndGame is set first, which already shuts out a win check or a reported
// loss while the field is being cleared.
void GameController::ForceStop() {
  gameState_ = GameState::EndGame;
  if (UnitManager* units = UnitManager::Instance()) units->ClearUnit();
  DisableProjectile();
  if (TimeManager* clock = TimeManager::Instance()) clock->NormalizeTimeScale();
  if (LevelManager* levels = LevelManager::Instance()) levels->EndLevel();
}

void GameController::Reload() { world().loadScene(kGameScene); }

}  // namespace lh
