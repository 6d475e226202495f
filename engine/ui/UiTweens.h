#pragma once
// uiTweens: tweens of interface values (anchored position, size, colour and opacity, image
// fill, slider value), made through the tween library's getter and setter form. Each tween
// belongs to the widget's object: tweens::kill(object) or tweens::kill(object.transform())
// ends it, and it ends silently when the object or the widget is destroyed. Settings chain
// as for any tween:
//
//   uiTweens::anchorPos(panel, {0, 0}, 0.3f).ease(Ease::OutBack).realTime();
//   uiTweens::fillAmount(bar, 0.25f, 0.5f);

#include "engine/tween/Tweens.h"

#include <glm/glm.hpp>

namespace lh {

class Graphic;
class Image;
class RectTransform;
class Slider;

namespace uiTweens {

Tween anchorPos(RectTransform& rt, glm::vec2 end, float duration);
Tween anchorPosX(RectTransform& rt, float end, float duration);
Tween anchorPosY(RectTransform& rt, float end, float duration);
Tween sizeDelta(RectTransform& rt, glm::vec2 end, float duration);
Tween sizeDeltaX(RectTransform& rt, float end, float duration);  // width only; height kept
Tween sizeDeltaY(RectTransform& rt, float end, float duration);  // height only; width kept
Tween colour(Graphic& g, const glm::vec4& end, float duration);
Tween fade(Graphic& g, float endAlpha, float duration);
Tween fillAmount(Image& image, float end, float duration);
// Through setValue: clamped, and the slider's listeners hear every step.
Tween sliderValue(Slider& slider, float end, float duration);

}  // namespace uiTweens
}  // namespace lh
