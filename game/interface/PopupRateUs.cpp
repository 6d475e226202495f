/*
 * Runs the rating request from a blank choice to the reward. Init clears the stars and locks the
 * rate button, OnClickStar records a choice and unlocks it, and Rate marks the profile as rated
 * whatever the score before it turns to the store page and the reward. Init is needed before each
 * showing, since the stars, the button and the reward flag otherwise keep their last values.
 */
#include "game/interface/PopupRateUs.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/MenuServices.h"
#include "game/interface/RewardClaim.h"
#include "game/services/OstrelBridge.h"
#include "game/interface/UIController.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(PopupRateUs)

void PopupRateUs::describe(FieldTable<PopupRateUs>& f) {
  f.field("rewardType", &PopupRateUs::rewardType)
      .field("rewardAmount", &PopupRateUs::rewardAmount)
      .field("rewardIcon", &PopupRateUs::rewardIcon).names("sprite")
      .field("closeBtn", &PopupRateUs::closeBtn)
      .field("rewardText", &PopupRateUs::rewardText)
      .field("rateBtn", &PopupRateUs::rateBtn)
      .field("stars", &PopupRateUs::stars)
      .field("scale", &PopupRateUs::scale);
}

RewardData PopupRateUs::reward() const {
  RewardData r;
  r.rewardType = rewardType;
  r.amount = rewardAmount;
  r.icon = rewardIcon;
  return r;
}

void PopupRateUs::Init(bool takeReward) {
  isTakeReward = takeReward;
  if (GameObject* c = closeBtn.get()) {
    // A growth still waiting from an earlier showing would bring the button in too soon, so it is
    // killed before the 2 second delay starts afresh.
    tweens::kill(c->transform());
    c->transform().setLocalScale(glm::vec3(0));
    tweens::scale(c->transform(), 1.0f, kCloseGrowTime).delay(kCloseDelay);
  }
  if (GameObject* r = rewardText.get()) {
    r->setActive(isTakeReward);
    const auto& kids = r->transform().children();
    // The amount's label is found by position, as the second child; reordering the children in the
    // scene breaks this.
    if (kids.size() > 1)
      if (Text* t = kids[1]->gameObject().getComponent<Text>()) t->setText(std::to_string(rewardAmount));
  }
  if (ExtendButton* b = rateBtn.get()) b->setInteractable(false);
  if (SelfScale* s = scale.get()) s->setEnabled(false);
  // A fresh request: nothing chosen yet.
  starCount = 0;
  for (auto& s : stars)
    if (Star* star = s.get()) star->SetSilver();
}

void PopupRateUs::OnClickStar(int count) {
  count = std::clamp(count, 0, static_cast<int>(stars.size()));
  if (ExtendButton* b = rateBtn.get()) b->setInteractable(true);
  if (SelfScale* s = scale.get()) s->setEnabled(true);
  starCount = count;
  // Stars count from 1 but are indexed from 0: a count of 3 turns 0, 1 and 2 gold and 3 and 4
  // silver, so a lower second choice also takes gold back.
  for (size_t i = 0; i < stars.size(); ++i)
    if (Star* star = stars[i].get()) static_cast<int>(i) < count ? star->SetGold() : star->SetSilver();
}

void PopupRateUs::Rate() {
  if (PlayerProfile* p = PlayerProfile::Instance()) {
    p->UserData().hasRate = true;
    // Stored with the next save for certain: a rating must not be asked for again after a restart.
    p->OnSaveDataModified();
  }
  if (starCount >= kStoreStars) {
    // A tap on RATE must answer: when the page cannot open the player is told so.
    OstrelBridge* bridge = OstrelBridge::Instance();
    if (!bridge || !bridge->RateGame()) MenuServices::Notice(kNoStoreNotice);
  }
  if (!isTakeReward) return;
  Ref<PopupRateUs> self(this);
  auto onNext = [self] {
    if (PopupRateUs* p = self.get()) p->Close();
  };
  // Closing is left to the claim's follow-up, which does nothing if the popup is gone by then.
  RewardClaim::ClaimReward(reward(), 1, onNext, true, false);
}

void PopupRateUs::Close() {
  if (UIController* ui = UIController::Instance()) ui->CloseMenu(true);
}

}  // namespace lh
