#pragma once
// UpgradeItemUI: one account-wide upgrade on the main menu (health or attack): the step's coin
// price and the levels before and after it. The button pays with coins, or, when the player
// lacks them, offers the step for one rewarded advertisement; its face follows the coins the
// player holds from frame to frame.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeType.h"
#include "game/interface/UIShower.h"

namespace lh {

class UpgradeItemUI : public Component {
  LH_COMPONENT(UpgradeItemUI, Component)
 public:
  UpgradeType type = UpgradeType::HP;  // authored (as "upgradeType": "type" names the component in content)
  Ref<Text> coinTxt;                   // price of the next step
  Ref<Text> fromLvTxt;                 // "Lv" current level
  Ref<Text> toLvTxt;                   // "Lv" next level
  Ref<UIShower> upgradeBtn;            // the coin face or the advertisement face
  int32_t previousCoin = -1;           // coins at the last refresh; -1 before the first

  static void describe(FieldTable<UpgradeItemUI>& f);

  void OnClick();
  void Init();

  // Filled in as the card comes on screen, so its first drawn frame shows the real price.
  void onEnable() override;
  void update() override;

 private:
  int* level() const;
};

}  // namespace lh
