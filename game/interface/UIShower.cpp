/*
 * Keeps one element of a list visible by hiding the one at currentIndex and showing the chosen
 * one. The first choice also sets the activity of the whole list, after which hasDispel limits the
 * work to those two elements. Lookups go through element, so an index outside the list or an empty
 * slot is passed over.
 */
#include "game/interface/UIShower.h"

#include "engine/core/Log.h"

namespace lh {

LH_DEFINE_COMPONENT(UIShower)

void UIShower::describe(FieldTable<UIShower>& f) {
  f.field("showingList", &UIShower::showingList)
      .field("extraShowIndex", &UIShower::extraShowIndex)
      .field("currentIndex", &UIShower::currentIndex)
      .field("hasDispel", &UIShower::hasDispel);
}

GameObject* UIShower::element(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= showingList.size()) return nullptr;
  return showingList[static_cast<size_t>(index)].get();
}

void UIShower::setActive(int index, bool on) const {
  if (GameObject* e = element(index)) e->setActive(on);
}

void UIShower::SingleShowIndex(int chosen) {
  if (!hasDispel) {
    for (size_t i = 0; i < showingList.size(); ++i) setActive(static_cast<int>(i), static_cast<int>(i) == extraShowIndex);
    hasDispel = true;
  }
  if (!element(chosen)) log::warn("{} has no element {} to show", gameObject().name(), chosen);
  // Hiding comes before showing, so choosing the current element again leaves it visible.
  setActive(currentIndex, false);
  setActive(chosen, true);
  currentIndex = chosen;
}

void UIShower::ExtraShowIndex(int chosen, bool isOn) {
  extraShowIndex = chosen;
  setActive(chosen, isOn);
}

void UIShower::ChangeElementIndex(int chosen, GameObject* changed) {
  if (chosen < 0) return;
  // Grows the list to reach the index: with 2 elements, index 4 makes it 5 long and leaves slots 2
  // and 3 empty.
  if (static_cast<size_t>(chosen) >= showingList.size()) showingList.resize(static_cast<size_t>(chosen) + 1);
  showingList[static_cast<size_t>(chosen)] = changed;
}

}  // namespace lh
