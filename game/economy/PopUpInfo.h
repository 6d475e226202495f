#pragma once
// PopUpInfo: the unit information popup, opened from the shop for the kind on display. One
// button per level of the kind, a bar of how far it has been upgraded, the statistics and the
// model of the chosen level, and an upgrade button. Closing it brings the shop's card and the
// preview back to the level the player owns.

#include "engine/ui/Slider.h"
#include "game/economy/InfoPanel.h"
#include "game/economy/LevelNumUI.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/PopUp.h"

#include <string>
#include <vector>

namespace lh {

class ShopUI;

class PopUpInfo : public PopUp {
  LH_COMPONENT(PopUpInfo, PopUp)
 public:
  static constexpr float kSliderTime = 0.3f;      // seconds for the bar to reach a new level
  static constexpr float kTankTopScale = 0.45f;   // the tank's model at its top level
  static constexpr float kTankScale = 0.6f;       // the tank's model at every other level
  static constexpr int kTankTopLevel = 5;

  Ref<ExtendButton> close;
  Ref<LevelNumUI> levelNumUI;         // template of one level button (outside `content`)
  Ref<RectTransform> content;         // holds the level buttons; positions run from its left edge
  Ref<ShopUI> shopUI;                 // tells the kind on display
  std::vector<std::string> levelColors;  // sprite of the button of level i + 1 at index i
  std::vector<glm::vec4> levelTints;  // the same as tints; may be shorter (the last one repeats)
  Ref<Slider> upgradeSlider;          // how far the kind has been upgraded, 0..1
  Ref<ExtendButton> upgradeButton;
  Ref<InfoPanel> infoPanel;
  float contentWidth = 0;             // canvas units, measured at every opening

  static void describe(FieldTable<PopUpInfo>& f);

  MenuName id() const override { return MenuName::Info; }

  void OnClickClose();
  void OnClickUpgrade();
  void On() override;

  // The statistics and model of `level` of the kind on display.
  void ShowLevel(int level);
  // Where level button i (from 0) of `levels` buttons stands along a row `width` wide, and
  // where the bar stands at `level`: a kind with one level has its one button in the middle
  // and a full bar.
  static float ButtonX(float width, int levels, int i);
  static float SliderValue(int levels, int level);

 private:
  void Refresh();
  void TweenSlider(float duration);
  void RefreshUpgradeButton();
  void PreviewLevel(int level);
  ShopUI* shop() const;
};

}  // namespace lh
