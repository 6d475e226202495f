/*
 * Opens a screen by activating its object and then animating the parts in, and closes it in the
 * reverse order: the parts slide out first, and the object is switched off when WipeOut calls
 * back.
 */
#include "game/interface/UIScene.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace lh {

LH_DEFINE_COMPONENT(UIScene)

void UIScene::On() {
  StopAnimations();
  gameObject().setActive(true);
  WipeAndPopIn();
}

void UIScene::Off() {
  MaskBack();
  // The callback holds a reference and not a bare pointer, because the object may be destroyed
  // before the slide ends.
  Ref<GameObject> self(&gameObject());
  WipeOut([self] {
    if (GameObject* o = self.get()) o->setActive(false);
  });
  for (auto& p : poppedList)
    if (GameObject* o = p.get()) {
      // The running tween is ended before the scale is zeroed; left alive, it would write its own
      // scale over the 0.
      tweens::kill(o->transform(), /*complete=*/true);
      o->transform().setLocalScale(glm::vec3(0));
    }
}

void UIScene::WipeButton(RectTransform& rectTransform, glm::vec2 targetPos, bool activeState, float duration,
                         float delayTime) {
  if (duration == 0) duration = wipeDuraton;
  GameObject& part = rectTransform.gameObject();
  // Only a part that is to appear is activated up front; one that is to vanish stays visible until
  // its slide completes.
  if (!part.activeSelf() && activeState) part.setActive(true);
  Ref<GameObject> target(&part);
  uiTweens::anchorPos(rectTransform, targetPos, duration)
      .delay(delayTime)
      .ease(Ease::InOutBack)
      .realTime()
      .onComplete([target, activeState] {
        if (GameObject* o = target.get()) o->setActive(activeState);
      });
}

}  // namespace lh
