#pragma once
// PopupRateUs: the rating request: five stars, a rate button that takes good ratings (4 or 5
// stars) to the game's store page, and, when the remote setting says so, a reward for rating.
// The close button appears only after a short wait.

#include "game/data/RewardData.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/PopUp.h"
#include "game/interface/SelfScale.h"
#include "game/interface/Star.h"

#include <vector>

namespace lh {

class PopupRateUs : public PopUp {
  LH_COMPONENT(PopupRateUs, PopUp)

 public:
  static constexpr float kCloseDelay = 2;      // seconds (game time) before the close button grows in
  static constexpr float kCloseGrowTime = 0.5f;
  static constexpr int kStoreStars = 4;        // ratings from this many stars go to the store page
  static constexpr const char* kNoStoreNotice = "Could not open the store page";

  // The rating reward, authored as its kind and amount.
  RewardType rewardType = RewardType::Gold;
  int rewardAmount = 0;                 // coins or boosters, >= 0
  std::string rewardIcon;               // sprite on the reward panel
  Ref<GameObject> closeBtn;
  Ref<GameObject> rewardText;           // announces the reward; its second child holds the amount's text
  Ref<ExtendButton> rateBtn;
  std::vector<Ref<Star>> stars;         // in order, 1 to 5
  Ref<SelfScale> scale;                 // the rate button's pulse
  bool isTakeReward = false;            // rating pays the reward
  int starCount = 0;                    // stars chosen, 0..5

  static void describe(FieldTable<PopupRateUs>& f);

  MenuName id() const override { return MenuName::RateUs; }
  RewardData reward() const;

  void Init(bool takeReward);
  void OnClickStar(int count);
  void Rate();
  void Close();
};

}  // namespace lh
