#include "game/interface/NoticeController.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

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
  if (GameObject* layer = startPoint.get()) layer->transform().setAsLastSibling();
  o.setActive(true);
  o.transform().setLocalScale(glm::vec3(1));

  // Upper middle of the screen, in whole pixels (y down on screen).
  RectTransform* rt = o.getComponent<RectTransform>();
  float rise = kRise;
  if (rt) {
    const glm::vec2 area = fitToScreen(*notice, *rt);
    const glm::ivec2 screen(world().system<UiSystem>().screenSize());
    const glm::vec2 at(static_cast<float>(screen.x / 2), static_cast<float>(screen.y - screen.y * 3 / 4));
    const UiFrame parentFrame = RectTransform::parentFrameOf(o.transform());
    glm::vec2 local;
    if (parentFrame.toLocalPoint(at, &local)) {
      const glm::vec2 anchor = parentFrame.min + (parentFrame.max - parentFrame.min) * rt->anchorMin;
      rt->anchoredPosition = local - anchor;
      // On a short screen the rise stops short of the top edge rather than leave the screen.
      const float top = (local.y + rt->sizeDelta.y * (1 - rt->pivot.y)) - parentFrame.min.y;
      rise = std::clamp(area.y - kMargin - top, 0.0f, kRise);
    }
    uiTweens::anchorPosY(*rt, rt->anchoredPosition.y + rise, kRiseTime).ease(Ease::InSine).realTime();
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

glm::vec2 NoticeController::fitToScreen(NoticeText& notice, RectTransform& rt) {
  const UiFrame parent = RectTransform::parentFrameOf(notice.transform());
  const glm::vec2 area = parent.max - parent.min;  // canvas units
  Text* label = notice.text.get();
  if (!label || area.x <= 0) return area;
  // The label's padding inside the panel, as authored on the template.
  RectTransform* labelRect = label->gameObject().getComponent<RectTransform>();
  const float padding = labelRect ? std::max(-labelRect->sizeDelta.x, 0.0f) : 0.0f;
  const float widest = std::max(area.x - 2 * kMargin, 1.0f);
  if (baseSize_.x <= 0) baseSize_ = rt.sizeDelta;
  const UiSystem& ui = world().system<UiSystem>();
  const float wanted = label->preferredSize(ui).x + padding + kTextRoom;
  if (wanted <= widest) {
    // One line, the panel as wide as its words (never narrower than authored on a wide screen).
    label->wrap = false;
    rt.sizeDelta = {std::clamp(std::max(wanted, baseSize_.x), 0.0f, widest), baseSize_.y};
  } else {
    // Too long for one line on this screen: it wraps, and the panel grows taller to hold it.
    label->wrap = true;
    TextLayout lines;
    lines.layout(ui.fontMetrics(), label->text, label->fontSize, widest - padding - kTextRoom, true, label->lineSpacing);
    const float lineHeight = lines.lineAdvance() > 0 ? lines.lineAdvance() : label->fontSize;
    rt.sizeDelta = {widest, std::max(baseSize_.y, lines.height() + baseSize_.y - lineHeight)};
  }
  return area;
}

void NoticeController::lateUpdate() {
  // Menus put themselves last when they open; a notice still showing stays on top of them.
  GameObject* layer = startPoint.get();
  if (!layer || !layer->transform().parent()) return;
  for (auto& n : made_)
    if (NoticeText* t = n.get(); t && t->gameObject().activeSelf()) {
      layer->transform().setAsLastSibling();
      return;
    }
}

bool NoticeController::Notice(const std::string& message, const std::function<void()>& onConfirm) {
  bool shown = Notice(message);
  if (onConfirm) onConfirm();
  return shown;
}

}  // namespace lh
