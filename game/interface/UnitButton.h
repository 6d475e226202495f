#pragma once
// UnitButton: the gameplay screen's button of one equipped unit kind: its picture, name and
// energy cost. Grey while the player cannot afford the kind; the selected, affordable button
// turns green and glows. One button at a time is selected, shared by all of them; the selected
// kind is what a tap on the battlefield places.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerUnitDataDetail.h"

#include <memory>
#include <string>

namespace lh {

class UnitButton : public Component {
  LH_COMPONENT(UnitButton, Component)

 public:
  static constexpr int kStartEnergy = 1000;  // shown before the level's energy is known: every button affordable

  Ref<Image> bgImg;        // background
  Ref<Image> icon;
  Ref<GameObject> blur;    // glow of the selected, affordable button
  Ref<Text> priceText;
  Ref<Text> nameText;
  std::string bg = "unit_bg";            // sprite: affordable
  std::string grayBg = "unit_bg_gray";   // sprite: unaffordable
  std::string green = "unit_bg_green";   // sprite: selected
  // The same three looks as tints, so a button reads right with or without its sprites.
  glm::vec4 bgColour{0.16f, 0.55f, 0.78f, 1};     // affordable: player blue
  glm::vec4 grayColour{0.45f, 0.48f, 0.52f, 1};   // unaffordable
  glm::vec4 greenColour{0.18f, 0.78f, 0.55f, 1};  // selected: teal green
  std::shared_ptr<PlayerUnitDataDetail> pData;  // the kind shown; set by Init
  int curEnergy = 0;                     // energy last shown

  static void describe(FieldTable<UnitButton>& f);

  // The selected button; none at first, and none once it has been destroyed.
  static UnitButton* currChoosen() { return choosen_.get(); }
  static void clearChoice() { choosen_.reset(); }

  void Init(std::shared_ptr<PlayerUnitDataDetail> data);
  void SetUp(int energy);
  void ResetBg();
  void OnClickUnit();

  int energyCost() const { return pData ? pData->energyCost : 0; }
  bool isSelected() const { return currChoosen() == this; }

 private:
  void SetChoosenBg();

  static inline Ref<UnitButton> choosen_;
};

}  // namespace lh
