/*
 * Opens and closes a popup with tweens on real time, so they also run while the game is paused. On
 * fades the backdrop in, grows the panel from zero and lets the parts pop in once it is full size;
 * Off reverses this and deactivates the object last. Either may interrupt the other halfway, so
 * each kills the running tweens before starting its own.
 */
#include "game/interface/PopUp.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace lh {

LH_DEFINE_COMPONENT(PopUp)

void PopUp::describe(FieldTable<PopUp>& f) {
  f.field("popUpTransform", &PopUp::popUpTransform)
      .field("popUpDuration", &PopUp::popUpDuration)
      .field("fadeDuration", &PopUp::fadeDuration)
      .field("bgFaded", &PopUp::bgFaded);
}

void PopUp::OnStart() {
  MenuBase::OnStart();
  if (GameObject* panel = popUpTransform.get()) panel->transform().setLocalScale(glm::vec3(0));
}

void PopUp::On() {
  StopAnimations();
  if (Image* mask = bgMask.get()) {
    tweens::kill(mask->gameObject());
    uiTweens::fade(*mask, bgFaded, fadeDuration).realTime();
  }
  gameObject().setActive(true);
  if (Image* mask = bgMask.get()) mask->transform().setLocalScale(glm::vec3(1));
  GameObject* panel = popUpTransform.get();
  if (!panel) {
    WipeAndPopIn();
    return;
  }
  // A shrink left over from Off would deactivate the popup on completion, so it must be gone
  // before the growth starts.
  tweens::kill(panel->transform());
  panel->transform().setLocalScale(glm::vec3(0));
  Ref<PopUp> self(this);
  tweens::scale(panel->transform(), 1.0f, popUpDuration).ease(Ease::OutBack).realTime().onComplete([self] {
    if (PopUp* p = self.get()) p->WipeAndPopIn();
  });
}

void PopUp::Off() {
  if (Image* mask = bgMask.get()) {
    tweens::kill(mask->gameObject());
    uiTweens::fade(*mask, 0, fadeDuration).realTime();
  }
  for (auto& p : poppedList)
    if (GameObject* o = p.get()) {
      tweens::kill(o->transform());
      o->transform().setLocalScale(glm::vec3(0));
    }
  // A weak handle instead of `this`: the popup may be destroyed before the shrink ends.
  Ref<GameObject> self(&gameObject());
  auto hide = [self] {
    if (GameObject* o = self.get()) o->setActive(false);
  };
  if (GameObject* panel = popUpTransform.get()) {
    tweens::kill(panel->transform());
    tweens::scale(panel->transform(), 0.0f, popUpDuration).ease(Ease::InBack).realTime().onComplete(hide);
  } else {
    hide();
  }
  WipeOut(nullptr);
}

}  // namespace lh
