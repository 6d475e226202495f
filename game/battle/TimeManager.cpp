/*
 * Stores the chosen battle speed and leaves it to update() to carry it to the clock, so a speed
 * chosen during a pause waits until play resumes.
 */
#include "game/battle/TimeManager.h"

#include "game/battle/BattleJournal.h"
#include "game/battle/GameController.h"

namespace lh {

LH_DEFINE_COMPONENT(TimeManager)

void TimeManager::UseSpeedUp() {
  if (speedUpFactor_ != 1.0f) speedUpFactor_ = 1.5f;
}

void TimeManager::ChangeTimeScale(float factor) {
  BattleInput input{.kind = BattleInput::Kind::Speed};
  input.speed = factor;
  // Compared before the field is overwritten; choosing the present speed again notes nothing.
  if (factor != speedUpFactor_) BattleJournal::of(world()).note(world(), input);
  speedUpFactor_ = factor;
}

// Lasts until the next update() that finds a game controller.
void TimeManager::NormalizeTimeScale() { world().clock().timeScale = 1; }

void TimeManager::update() {
  GameController* game = world().findObjectOfType<GameController>();  // none in the start-up scene
  if (!game) return;
  float target = 1;
  switch (game->GameState()) {
    case GameState::Playing: target = speedUpFactor_; break;
    case GameState::Pause: target = 0; break;
    default: break;
  }
  Clock& clock = world().clock();
  if (clock.timeScale != target) clock.timeScale = target;
}

}  // namespace lh
