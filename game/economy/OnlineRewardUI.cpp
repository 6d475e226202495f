/*
 * Polls the reward countdown once a second and shows it on a button. Display calls Refresh, which
 * stores the remaining whole seconds in timeLeft and sets the text, colour and icons from them.
 * OnClickClaim decides by that stored value, so a tap acts on what the last refresh showed.
 */
#include "game/economy/OnlineRewardUI.h"

#include "game/economy/OnlineReward.h"
#include "game/interface/MenuServices.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(OnlineRewardUI)

void OnlineRewardUI::describe(FieldTable<OnlineRewardUI>& f) {
  f.field("timeCountTxt", &OnlineRewardUI::timeCountTxt)
      .field("claimBtn", &OnlineRewardUI::claimBtn)
      .field("clockIcon", &OnlineRewardUI::clockIcon)
      .field("effect", &OnlineRewardUI::effect)
      .field("takeIcon", &OnlineRewardUI::takeIcon)
      .field("spr1", &OnlineRewardUI::spr1)
      .field("spr2", &OnlineRewardUI::spr2);
}

std::string OnlineRewardUI::MinutesSeconds(float seconds) {
  // The fraction is dropped before the split: 125.9 becomes 125, which gives 2 and 5 and so
  // "02:05".
  const int s = static_cast<int>(seconds);
  return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

void OnlineRewardUI::start() {
  if (ExtendButton* b = claimBtn.get()) {
    // The listener holds a Ref instead of a raw pointer, so a click after the widget is gone does
    // nothing.
    Ref<OnlineRewardUI> self(this);
    b->AddListener([self] {
      if (OnlineRewardUI* ui = self.get()) ui->OnClickClaim();
    });
  }
}

void OnlineRewardUI::OnClickClaim() {
  if (timeLeft <= 0) {
    if (OnlineReward* reward = OnlineReward::Instance()) reward->Claim();
    Refresh();
    return;
  }
  MenuServices::Notice("Please wait " + MinutesSeconds(float(timeLeft)) + " to claim");
}

void OnlineRewardUI::onEnable() { startRoutine(Display(Ref<OnlineRewardUI>(this))); }

Routine OnlineRewardUI::Display(Ref<OnlineRewardUI> self) {
  while (self) {
    self->Refresh();
    co_await RealSeconds(1);
  }
}

void OnlineRewardUI::Refresh() {
  OnlineReward* reward = OnlineReward::Instance();
  if (!reward) return;  // no timer in this scene: the button keeps its authored face
  timeLeft = reward->GetTimeRemaining();
  Text* text = timeCountTxt.get();
  if (text) text->setText(MinutesSeconds(float(timeLeft)));
  const bool ready = timeLeft <= 0;
  if (ready) {
    if (text) {
      text->setText(kClaimNow);
      text->colour = kClaimColour;
    }
  } else if (text) {
    // White has to be set again, or the gold of a finished countdown would stay on the next one.
    text->colour = {1, 1, 1, 1};
  }
  if (Image* c = clockIcon.get()) c->gameObject().setActive(!ready);
  if (Image* e = effect.get()) e->gameObject().setActive(ready);
  if (Image* t = takeIcon.get()) t->sprite = ready ? spr2 : spr1;
}

}  // namespace lh
