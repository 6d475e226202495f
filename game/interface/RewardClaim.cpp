/*
 * Grants a reward to the player's profile, at once or after a panel is confirmed. ClaimReward
 * chooses the path; both end in SaveReward followed by the optional bonus action, so the bonus
 * runs after the grant has been attempted.
 */
#include "game/interface/RewardClaim.h"

#include "engine/core/Log.h"
#include "game/interface/MenuServices.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/UIController.h"

#include <algorithm>

namespace lh {

void RewardClaim::ClaimReward(const RewardData& reward, int multiple, std::function<void()> bonusActionOnNext,
                              bool isShowPopUp, bool showX2Btn) {
  if (!isShowPopUp) {
    SaveReward(reward, multiple);
    if (bonusActionOnNext) bonusActionOnNext();
    return;
  }
  UIController* ui = UIController::Instance();
  if (!ui || !ui->GetMenu(MenuName::Rewards)) {
    // Without a panel to confirm on, the reward is granted at once rather than lost.
    log::warn("There is no reward panel to show; the reward is granted at once");
    SaveReward(reward, multiple);
    if (bonusActionOnNext) bonusActionOnNext();
    return;
  }
  // The confirm callback can run after this call has returned, so it holds its own copy of the
  // reward.
  RewardData kept = reward;
  auto onConfirm = [kept, multiple, bonus = std::move(bonusActionOnNext)] {
    SaveReward(kept, multiple);
    // The panel closes before the bonus runs, because the bonus may itself open the next screen.
    if (UIController* c = UIController::Instance()) c->CloseMenu(false);
    if (bonus) bonus();
    MenuServices::PlaySound(UISound::RewardPanelOn);
  };
  const int shown = multiple * reward.amount;
  ui->ShowPopupReward([&](MenuBase& menu) {
    if (auto* panel = dynamic_cast<PopUpRewards*>(&menu)) panel->Init(kept, shown, onConfirm, showX2Btn);
  });
}

void RewardClaim::SaveReward(const RewardData& reward, int multiple) {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (!profile) {
    log::error("A reward cannot be granted: there is no player profile");
    return;
  }
  switch (reward.rewardType) {
    case RewardType::Booster:
      profile->ObtainBooster(reward.boosterId, multiple * reward.amount);
      break;
    case RewardType::Unit:
      // The amount is ignored for units and the multiple is held to 1..kMaxUnitGrants: 0 grants
      // once, 5 grants twice.
      for (int i = 0; i < std::clamp(multiple, 1, kMaxUnitGrants); ++i) profile->ObtainUnit(reward.unitId);
      break;
    case RewardType::Gold:
      // Widened to 64 bits before multiplying, so a large multiple cannot overflow int.
      profile->SetCoin(int64_t{profile->Coin()} + int64_t{multiple} * reward.amount);
      break;
  }
  profile->OnSaveDataModified();
}

}  // namespace lh
