#include "game/battle/TimeManager.h"

#include "game/battle/GameController.h"

namespace lh {

LH_DEFINE_COMPONENT(TimeManager)

void TimeManager::UseSpeedUp() {
  if (speedUpFactor_ != 1.0f) speedUpFactor_ = 1.5f;
}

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
