#include "game/interface/NoticeController.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace lh {

LH_DEFINE_COMPONENT(NoticeController)

NoticeText* NoticeController::take() {
  for (auto& n : made_)
    if (NoticeText* t = n.get(); t && !t->gameObject().activeSelf()) return t;
  NoticeText* tmpl = noticeTemplate.get();
  GameObject* parent = startPoint.get();
  if (!tmpl || !parent) return nullptr;
  GameObject* copy = world().instantiate(tmpl->gameObject(), &parent->transform(), false);
  auto* notice = copy ? copy->getComponent<NoticeText>() : nullptr;
  if (notice) made_.push_back(notice);
  return notice;
}

bool NoticeController::Notice(const std::string& message) {
  // Real time: a notice during a pause (time scale 0) must not hold back every later one.
  const double now = time().unscaledTime;
  if (lastTime_ >= 0 && now - lastTime_ < kMinInterval) return false;
  NoticeText* notice = take();
  if (!notice) {
    log::warn("Notice \"{}\" has no template or start point to show it", message);
    return false;
  }
  lastTime_ = now;
  GameObject& o = notice->gameObject();
  tweens::kill(o);
  notice->SetText(message);
  o.transform().setAsLastSibling();
  o.setActive(true);
  o.transform().setLocalScale(glm::vec3(1));

  // Upper middle of the screen, in whole pixels (y down on screen).
  RectTransform* rt = o.getComponent<RectTransform>();
  if (rt) {
    const glm::ivec2 screen(world().system<UiSystem>().screenSize());
    const glm::vec2 at(static_cast<float>(screen.x / 2), static_cast<float>(screen.y - screen.y * 3 / 4));
    const UiFrame parentFrame = RectTransform::parentFrameOf(o.transform());
    glm::vec2 local;
    if (parentFrame.toLocalPoint(at, &local)) {
      const glm::vec2 anchor = parentFrame.min + (parentFrame.max - parentFrame.min) * rt->anchorMin;
      rt->anchoredPosition = local - anchor;
    }
    uiTweens::anchorPosY(*rt, rt->anchoredPosition.y + kRise, kRiseTime).ease(Ease::InSine).realTime();
  }
  Ref<GameObject> self(&o);
  tweens::scale(o.transform(), 0.0f, kShrinkTime)
      .delay(kRiseTime + kHoldTime)
      .realTime()
      .onComplete([self] {
        if (GameObject* g = self.get()) g->setActive(false);
      });
  return true;
}

bool NoticeController::Notice(const std::string& message, const std::function<void()>& onConfirm) {
  bool shown = Notice(message);
  if (onConfirm) onConfirm();
  return shown;
}

}  // namespace lh
