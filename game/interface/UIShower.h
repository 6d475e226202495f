#pragma once
// UIShower: shows one of a set of elements chosen by an enumeration (a tab's content, a
// reward's icon). One extra element may be marked to stay as it is through the first clean-up.

#include "engine/core/TypeInfo.h"

#include <vector>

namespace lh {

class UIShower : public Component {
  LH_COMPONENT(UIShower, Component)

 public:
  std::vector<Ref<GameObject>> showingList;  // elements by the enumeration's integer value
  int32_t extraShowIndex = 0;                // element left alone by the first clean-up
  int32_t currentIndex = 0;                  // element shown now
  bool hasDispel = false;                    // the first clean-up has run

  static void describe(FieldTable<UIShower>& f);

  template <class T>
  void SingleShow(T chosen) { SingleShowIndex(static_cast<int>(chosen)); }
  template <class T>
  void ExtraShow(T chosen, bool isOn) { ExtraShowIndex(static_cast<int>(chosen), isOn); }
  template <class T>
  GameObject* GetElement(T chosen) const { return element(static_cast<int>(chosen)); }
  template <class T>
  void ChangeElement(T chosen, GameObject* changed) { ChangeElementIndex(static_cast<int>(chosen), changed); }

  void SingleShowIndex(int chosen);
  void ExtraShowIndex(int chosen, bool isOn);
  void ChangeElementIndex(int chosen, GameObject* changed);
  // nullptr outside the list.
  GameObject* element(int index) const;

 private:
  void setActive(int index, bool on) const;
};

}  // namespace lh
