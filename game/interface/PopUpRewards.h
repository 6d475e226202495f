#pragma once
// PopUpRewards: the panel that shows one reward being granted, with its claim button and,
// when offered, a double claim for a rewarded advertisement. Whoever claims supplies what
// the claim button does (grant, close, go on); closing the panel otherwise grants nothing.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardData.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/PopUp.h"

#include <functional>

namespace lh {

class PopUpRewards : public PopUp {
  LH_COMPONENT(PopUpRewards, PopUp)

 public:
  Ref<Image> icon;               // picture of the reward
  Ref<Text> amountText;          // "x" and the amount
  Ref<Text> nameText;            // what the reward is ("COINS", the kind's name); may be absent
  Ref<Image> iconDisc;           // the coloured disc behind the picture; may be absent
  Ref<ExtendButton> claimButton;
  Ref<ExtendButton> claimX2;
  std::function<void()> onNext;  // what the claim button does, from the claimer
  RewardData rewardData;         // the reward shown

  static void describe(FieldTable<PopUpRewards>& f);

  MenuName id() const override { return MenuName::Rewards; }

  void Init(const RewardData& data, int amount, std::function<void()> next, bool showX2Btn);
  void ClaimX2();
  void OnClose();
  // The prize shown, granted once if it has not been yet, without the claimer's follow-up
  // (a screen under the panel moves the game on by itself); the panel leaves the menus.
  void Settle();

 private:
  float claimX_ = 0;  // canvas units, the claim button's authored place beside the double claim
  bool claimPlaceKnown_ = false;
};

}  // namespace lh
