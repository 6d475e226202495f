#pragma once
// NoticeController: short messages to the player ("Not enough energy", "Speed Up 1.5x"). A
// notice appears in the upper middle of the screen, rises, holds, shrinks away, all on real
// time. Notices closer than half a second to the last one shown are dropped, not queued, so a
// burst of taps does not stack messages. A scene service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"
#include "game/interface/NoticeText.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace lh {

class RectTransform;

class NoticeController : public Singleton<NoticeController> {
  LH_COMPONENT(NoticeController, Component)

 public:
  static constexpr float kMinInterval = 0.5f;  // seconds between two notices shown
  static constexpr float kRise = 150;          // canvas units a notice rises
  static constexpr float kRiseTime = 1;        // seconds
  static constexpr float kHoldTime = 0.2f;     // seconds
  static constexpr float kShrinkTime = 0.5f;   // seconds
  static constexpr float kMargin = 16;         // canvas units a notice keeps from the screen's edges
  static constexpr float kTextRoom = 16;       // canvas units of panel beside the words, beyond the label's padding

  Ref<NoticeText> noticeTemplate;  // copied for each notice (reused once it has gone)
  Ref<GameObject> startPoint;      // parent of the notices; an interface node

  static void describe(FieldTable<NoticeController>& f) {
    f.field("noticeTemplate", &NoticeController::noticeTemplate).field("startPoint", &NoticeController::startPoint);
  }

  // Shows `message`; false when it was dropped (too soon after the last one, or nothing to
  // show it with).
  bool Notice(const std::string& message);
  // Notice(message), then `onConfirm` at once.
  bool Notice(const std::string& message, const std::function<void()>& onConfirm);
  bool Show(const std::string& value) { return Notice(value); }

  // Seconds (real time) of the last notice shown; negative before the first.
  double lastTime() const { return lastTime_; }

  void lateUpdate() override;

 private:
  NoticeText* take();
  // Sizes the notice's panel to its words within the screen's width (wrapping a long message);
  // returns the area it is shown in (canvas units).
  glm::vec2 fitToScreen(NoticeText& notice, RectTransform& rt);

  double lastTime_ = -1;
  glm::vec2 baseSize_{0};  // the template's authored panel size (canvas units)
  std::vector<Ref<NoticeText>> made_;  // every notice made, shown or gone
};

}  // namespace lh
