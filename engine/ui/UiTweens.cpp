#include "engine/ui/UiTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <type_traits>

namespace lh::uiTweens {
namespace {

// A tween of one value of widget `w`, owned by its object. The widget is held weakly so a
// widget destroyed alone (its object living on) is never written to. The getter and setter
// capture nothing, so each stored function holds the reference alone and fits in place: an
// interface that tweens its bars at every change allocates nothing.
template <class T, class W, class Get, class Set>
Tween widgetTween(W& w, Get, Set, const T& end, float duration) {
  static_assert(std::is_empty_v<Get> && std::is_empty_v<Set>, "a widget tween's getter and setter capture nothing");
  Ref<W> ref(&w);
  return tweens::to<T>(
      w.gameObject().id(),
      [ref]() -> T {
        W* p = ref.get();
        return p ? Get{}(*p) : T{};
      },
      [ref](const T& v) {
        if (W* p = ref.get()) Set{}(*p, v);
      },
      end, duration);
}

}  // namespace

Tween anchorPos(RectTransform& rt, glm::vec2 end, float duration) {
  return widgetTween<glm::vec2>(
      rt, [](RectTransform& r) { return r.anchoredPosition; },
      [](RectTransform& r, const glm::vec2& v) { r.anchoredPosition = v; }, end, duration);
}

Tween anchorPosX(RectTransform& rt, float end, float duration) {
  return widgetTween<float>(
      rt, [](RectTransform& r) { return r.anchoredPosition.x; },
      [](RectTransform& r, const float& v) { r.anchoredPosition.x = v; }, end, duration);
}

Tween anchorPosY(RectTransform& rt, float end, float duration) {
  return widgetTween<float>(
      rt, [](RectTransform& r) { return r.anchoredPosition.y; },
      [](RectTransform& r, const float& v) { r.anchoredPosition.y = v; }, end, duration);
}

Tween sizeDelta(RectTransform& rt, glm::vec2 end, float duration) {
  return widgetTween<glm::vec2>(
      rt, [](RectTransform& r) { return r.sizeDelta; }, [](RectTransform& r, const glm::vec2& v) { r.sizeDelta = v; },
      end, duration);
}

Tween sizeDeltaX(RectTransform& rt, float end, float duration) {
  return widgetTween<float>(
      rt, [](RectTransform& r) { return r.sizeDelta.x; }, [](RectTransform& r, const float& v) { r.sizeDelta.x = v; },
      end, duration);
}

Tween sizeDeltaY(RectTransform& rt, float end, float duration) {
  return widgetTween<float>(
      rt, [](RectTransform& r) { return r.sizeDelta.y; }, [](RectTransform& r, const float& v) { r.sizeDelta.y = v; },
      end, duration);
}

Tween colour(Graphic& g, const glm::vec4& end, float duration) {
  return widgetTween<glm::vec4>(
      g, [](Graphic& x) { return x.colour; }, [](Graphic& x, const glm::vec4& v) { x.colour = v; }, end, duration);
}

Tween fade(Graphic& g, float endAlpha, float duration) {
  return widgetTween<float>(
      g, [](Graphic& x) { return x.colour.a; }, [](Graphic& x, const float& v) { x.colour.a = v; }, endAlpha,
      duration);
}

Tween fillAmount(Image& image, float end, float duration) {
  return widgetTween<float>(
      image, [](Image& x) { return x.fillAmount; }, [](Image& x, const float& v) { x.fillAmount = v; }, end,
      duration);
}

Tween sliderValue(Slider& slider, float end, float duration) {
  return widgetTween<float>(
      slider, [](Slider& x) { return x.value; }, [](Slider& x, const float& v) { x.setValue(v); }, end, duration);
}

}  // namespace lh::uiTweens
