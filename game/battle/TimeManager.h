#pragma once
// TimeManager: the battle clock. Every frame it sets the engine's time scale from the game
// state: the chosen battle speed while playing, 0 while paused, 1 otherwise (menus between
// battles run at normal speed). Its speed survives scene loads, so the speed of one battle is
// offered again in the next. A persistent service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"

namespace lh {

class TimeManager : public TravellerSingleton<TimeManager> {
  LH_COMPONENT(TimeManager, Component)
 public:
  static void describe(FieldTable<TimeManager>&) {}

  float speedUpFactor() const { return speedUpFactor_; }
  // A battle begins at most at 1.5x: any speed other than exactly 1 becomes 1.5.
  void UseSpeedUp();
  // The speed control; takes effect on the next frame.
  void ChangeTimeScale(float factor);
  // Time scale 1 at once (a forced stop).
  void NormalizeTimeScale();

  void update() override;

 private:
  float speedUpFactor_ = 1;  // battle speed while playing, > 0 (1, 1.5, 2 on the speed control)
};

}  // namespace lh
