#pragma once
// MenuBase: one screen or popup of the game scene, registered with the UIController. It knows
// the parts that animate when it opens and closes: parts that slide in from off screen
// (wiped) and parts that pop in by scaling up one after the other (popped). Every menu
// animation runs on real time, so menus keep moving while the battle is paused or sped up.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/MenuName.h"

#include <vector>

namespace lh {

class MenuBase : public Component {
  LH_COMPONENT(MenuBase, Component)

 public:
  std::vector<Ref<RectTransform>> wipedList;  // parts sliding in to anchored position (0, 0)
  std::vector<glm::vec2> wipedPosList;        // off-screen anchored position of each wiped part (same index)
  std::vector<Ref<GameObject>> poppedList;    // parts popping in by scale 0 -> 1, in order
  Ref<Image> bgMask;                          // dimming backdrop behind a popup; may be absent
  float wipeDuraton = 0.2f;                   // seconds of one slide, >= 0
  float popDuration = 0.2f;                   // seconds of one part's pop, >= 0
  float popStepTime = 0.25f;                  // seconds between consecutive pops, >= 0

  static void describe(FieldTable<MenuBase>& f);

  Image* BgMask() const { return bgMask.get(); }
  const std::vector<Ref<RectTransform>>& WipedList() const { return wipedList; }
  const std::vector<Ref<GameObject>>& PoppedList() const { return poppedList; }
  const std::vector<glm::vec2>& WipedPosList() const { return wipedPosList; }
  float PopStepTime() const { return popStepTime; }

  virtual MenuName id() const { return MenuName::None; }
  // Once, when the controller starts: every part put at its closed place, the menu hidden.
  virtual void OnStart();
  virtual void On() {}
  virtual void Off() {}
  void Show() { On(); }
  void Hide() { Off(); }
  // The backdrop back under this menu (a popup may have lent it elsewhere).
  void MaskBack();

 protected:
  // The off-screen place of wiped part i ((0, 0) when the list is short).
  glm::vec2 wipedPos(size_t i) const { return i < wipedPosList.size() ? wipedPosList[i] : glm::vec2(0); }
  // Slides every wiped part in, and pops every popped part after the slide.
  void WipeAndPopIn();
  // Slides every wiped part out; `onLast` runs when the last slide ends (at once when there
  // are none).
  void WipeOut(std::function<void()> onLast);
  // Stops the menu's own running animations without finishing them, so a menu opened again
  // during its closing animation is not hidden by that animation's end.
  void StopAnimations();
};

}  // namespace lh
