#pragma once
// PadControls: a battle played with a game pad. The left stick (or the D-pad) moves a cursor
// over the field and A places the selected kind there, as a finger would (held and moved, it
// lays out a row); the shoulder buttons pick the kind before or after, X changes the speed, Y
// drops the nuke, Back calls the unit booster, and Start or B pause (and close the pause menu
// again). Outside a battle the pad drives MenuFocus. It sits on its own overlay canvas,
// measured in pixels.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace lh {

class GameplayUI;

class PadControls : public Component {
 public:
  static constexpr float kCursorSpeed = 0.9f;  // screen heights a fully pushed stick crosses per second
  static constexpr float kCursorSize = 44;     // pixels

  void awake() override;
  void update() override;

  // Where the cursor is (pixels, bottom-left origin) while the battle shows it.
  bool cursorShown() const;
  glm::vec2 cursor() const { return cursor_; }

 private:
  void pickKind(GameplayUI& screen, int by);
  void showCursor(bool on);

  Ref<GameObject> mark_;
  glm::vec2 cursor_{0};
  bool padUsed_ = false;  // the pad was touched in this battle: the cursor shows
};

}  // namespace lh
