#pragma once
// GameController: the battle's state machine. It prepares the map and level behind the main
// menu when the game scene starts, starts a battle when the player presses play, declares the
// win on the physics step after the last wave was spawned and the last enemy died, reacts to
// the turret's fall, and offers the transitions the menus call. It owns no units and no
// waves: it drives the level manager, the unit manager, energy and the battle clock. A scene
// service.

#include "engine/core/TypeInfo.h"
#include "game/battle/GameState.h"
#include "game/foundation/Singleton.h"

namespace lh {

class GameController : public Singleton<GameController> {
  LH_COMPONENT(GameController, Component)
 public:
  static constexpr float kWinScreenDelay = 2;   // real seconds from the win to its screen
  static constexpr float kLoseScreenDelay = 1;  // real seconds from the loss to its screen
  static constexpr const char* kGameScene = "SampleScene";

  static void describe(FieldTable<GameController>&) {}

  // Read by everyone; written only here.
  lh::GameState GameState() const { return gameState_; }

  // Play: a fresh field, the last equipped kind selected, Playing, the level started.
  void StartGame();
  // After a won (or skipped) level: the next level prepared (a new map reloads the scene).
  void NextLevel();
  // A fresh field and the level's spawning ended; the state stays as it was.
  void ReStart();
  // Back to the main menu: Pregame, the win routine stopped, the field cleared.
  void BackToHome();
  // EndGame and the win routine (progress advanced, the win screen 2 s later).
  void Win();
  // Only while Playing: EndGame and the loss routine (spawning stops, the lose screen 1 s later).
  void Lose();
  // After the lose screen's advertisement: the level counts as passed.
  void SkipLevel();
  // EndGame at once: the field cleared, normal speed, the level's spawning ended.
  void ForceStop();
  // The player's pause and its end (the settings popup, an advertisement over the battle).
  void PauseGame();
  void BackToGame();
  void EndGame() { gameState_ = GameState::EndGame; }
  // The game scene again, from scratch.
  void Reload();

  void start() override;
  void fixedUpdate() override;

 private:
  void ResetGameplayData();
  void DisableProjectile();
  Routine PlayerWin();
  Routine EnemyWin();

  lh::GameState gameState_ = GameState::Pregame;
  RoutineHandle coroLose;  // the running loss routine
  RoutineHandle coroWin;   // the running win routine
};

}  // namespace lh
