/*
 * Supplies the opening and closing animations that the menus deriving from it share. OnStart()
 * puts the parts in their closed state, WipeAndPopIn() brings them in and WipeOut() slides the
 * wiped ones back to their off-screen places. Each new slide first kills the one running on that
 * part, so an opening and a closing never pull at the same position.
 */
#include "game/interface/MenuBase.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace lh {

LH_DEFINE_COMPONENT(MenuBase)

void MenuBase::describe(FieldTable<MenuBase>& f) {
  f.field("wipedList", &MenuBase::wipedList)
      .field("wipedPosList", &MenuBase::wipedPosList)
      .field("poppedList", &MenuBase::poppedList)
      .field("bgMask", &MenuBase::bgMask)
      .field("wipeDuraton", &MenuBase::wipeDuraton)
      .field("popDuration", &MenuBase::popDuration)
      .field("popStepTime", &MenuBase::popStepTime);
}

void MenuBase::OnStart() {
  for (size_t i = 0; i < wipedList.size(); ++i)
    if (RectTransform* rt = wipedList[i].get()) rt->anchoredPosition = wipedPos(i);
  for (auto& p : poppedList)
    if (GameObject* o = p.get()) o->transform().setLocalScale(glm::vec3(0));
  gameObject().setActive(false);
}

void MenuBase::MaskBack() {
  // Reparents without keeping the world placement, so the backdrop's local rectangle applies under
  // this menu again.
  if (Image* mask = bgMask.get())
    if (mask->transform().parent() != &transform()) mask->transform().setParent(&transform(), false);
}

void MenuBase::StopAnimations() {
  for (auto& w : wipedList)
    if (RectTransform* rt = w.get()) tweens::kill(rt->gameObject());
}

void MenuBase::WipeAndPopIn() {
  for (auto& w : wipedList)
    if (RectTransform* rt = w.get()) {
      tweens::kill(rt->gameObject());
      uiTweens::anchorPos(*rt, glm::vec2(0), wipeDuraton).ease(Ease::OutBack).realTime();
    }
  for (size_t i = 0; i < poppedList.size(); ++i)
    if (GameObject* o = poppedList[i].get()) {
      tweens::kill(o->transform());
      // Pops wait for the slide and then follow in steps: with the default timings the parts start
      // at 0.2, 0.45 and 0.7 seconds.
      tweens::scale(o->transform(), 1.0f, popDuration)
          .ease(Ease::OutBack)
          .delay(wipeDuraton + popStepTime * static_cast<float>(i))
          .realTime();
    }
}

void MenuBase::WipeOut(std::function<void()> onLast) {
  // Finds the last entry that still refers to a part, since the list may end in empty references.
  // Tying onLast to that one slide makes it run once, and as all slides start together and last
  // equally long, the others are due to end then too.
  RectTransform* last = nullptr;
  size_t lastIndex = 0;
  for (size_t i = 0; i < wipedList.size(); ++i)
    if (RectTransform* rt = wipedList[i].get()) {
      last = rt;
      lastIndex = i;
    }
  if (!last) {
    // With nothing to slide no tween would ever complete, so the callback has to be called here.
    if (onLast) onLast();
    return;
  }
  for (size_t i = 0; i < wipedList.size(); ++i)
    if (RectTransform* rt = wipedList[i].get()) {
      tweens::kill(rt->gameObject());
      Tween t = uiTweens::anchorPos(*rt, wipedPos(i), wipeDuraton).ease(Ease::InBack).realTime();
      if (i == lastIndex && onLast) t.onComplete(onLast);
    }
}

}  // namespace lh
