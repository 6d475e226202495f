#pragma once
// MenuFocus: the menus without a mouse. Arrow keys, Tab (Shift+Tab back), the pad's D-pad and
// left stick move a focus between the controls a tap could reach; Enter or the pad's A taps the
// focused one, as a finger on its middle would. Left and right move a focused slider. The
// focused control is framed in a bright, pulsing ring edged in dark; a mouse press takes the ring away until
// the keys are used again. While a battle shows the pad's cursor, the pad drives the cursor
// instead. It sits on its own overlay canvas, measured in pixels.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <vector>

namespace lh {

class Image;
class PointerHandler;

class MenuFocus : public Component {
 public:
  static constexpr float kStickStep = 0.6f;      // stick travel that counts as one step
  static constexpr float kRepeatSeconds = 0.28f;  // a stick held over kStickStep steps again this often
  static constexpr float kSliderStep = 0.1f;      // share of a slider one key press moves
  static constexpr float kRingWidth = 4;          // pixels

  void awake() override;
  void update() override;

  // The focused control's object while the ring shows it; nullptr otherwise.
  GameObject* focused() const;

 private:
  struct Control {
    GameObject* object;
    UiRect rect;  // screen pixels
  };
  std::vector<Control> controls() const;
  void moveFocus(const std::vector<Control>& all, glm::vec2 direction);
  void stepFocus(const std::vector<Control>& all, int by);
  void activate();
  void placeRing();

  Ref<GameObject> focus_;
  Ref<GameObject> ring_;
  std::array<Ref<Image>, 8> bars_{};  // a dark frame under a bright one: seen on any colour
  bool shown_ = false;
  glm::vec2 stickHeld_{0};  // the direction the stick is held in (0 when at rest)
  float repeatIn_ = 0;      // real seconds until a held stick steps again
};

}  // namespace lh
