#include "game/interface/PopUpRewards.h"

#include "engine/ui/RectTransform.h"
#include "game/interface/MenuServices.h"
#include "game/interface/RewardClaim.h"
#include "game/interface/RewardLook.h"
#include "game/interface/UIController.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(PopUpRewards)

void PopUpRewards::describe(FieldTable<PopUpRewards>& f) {
  f.field("icon", &PopUpRewards::icon)
      .field("amountText", &PopUpRewards::amountText)
      .field("nameText", &PopUpRewards::nameText)
      .field("iconDisc", &PopUpRewards::iconDisc)
      .field("claimButton", &PopUpRewards::claimButton)
      .field("claimX2", &PopUpRewards::claimX2);
}

void PopUpRewards::Init(const RewardData& data, int amount, std::function<void()> next, bool showX2Btn) {
  rewardData = data;
  onNext = std::move(next);
  if (Text* t = amountText.get()) t->setText(data.rewardType == RewardType::Unit ? "x1" : fmt::format("x{}", amount));
  if (Text* t = nameText.get()) t->setText(RewardLook::Caption(data));
  RewardLook::ShowIcon(data, icon.get(), nameText.get());
  if (Image* d = iconDisc.get()) d->colour = RewardLook::Colour(data);
  if (ExtendButton* b = claimButton.get()) {
    b->RemoveAllListeners();
    // One claim per showing: a second tap while the panel shrinks away must not grant again.
    // The action runs from a copy, since it may set this panel up anew.
    Ref<PopUpRewards> self(this);
    b->AddListener([self] {
      PopUpRewards* p = self.get();
      if (!p || !p->onNext) return;
      std::function<void()> next = std::move(p->onNext);
      p->onNext = nullptr;
      next();
    });
  }
  if (ExtendButton* b = claimX2.get()) b->gameObject().setActive(showX2Btn);
  // Alone, the claim button sits in the middle; beside the double claim, where it was laid out.
  if (RectTransform* rt = claimButton ? claimButton->gameObject().getComponent<RectTransform>() : nullptr) {
    if (!claimPlaceKnown_) {
      claimX_ = rt->anchoredPosition.x;
      claimPlaceKnown_ = true;
    }
    rt->anchoredPosition.x = showX2Btn ? claimX_ : 0;
  }
}

void PopUpRewards::ClaimX2() {
  Ref<PopUpRewards> self(this);
  MenuServices::ShowRewarded([self] {
    PopUpRewards* p = self.get();
    if (!p) return;
    if (!p->onNext) return;  // claimed already
    const RewardData reward = p->rewardData;
    std::function<void()> next = std::move(p->onNext);
    p->onNext = nullptr;
    RewardClaim::ClaimReward(reward, 1, {}, false, false);
    if (next) next();
  });
}

void PopUpRewards::OnClose() {
  // However the panel is left, its prize is the player's: closing it claims what it shows,
  // once; a panel already claimed only closes.
  if (onNext) {
    std::function<void()> next = std::move(onNext);
    onNext = nullptr;
    next();
    return;
  }
  if (UIController* ui = UIController::Instance(); ui && ui->TopMenu() == this) ui->CloseMenu(true);
}

void PopUpRewards::Settle() {
  if (onNext) {
    onNext = nullptr;
    RewardClaim::ClaimReward(rewardData, 1, {}, false, false);
  }
  UIController* ui = UIController::Instance();
  if (!ui) return;
  auto& stack = ui->menuStack;
  const size_t before = stack.size();
  std::erase_if(stack, [this](const Ref<MenuBase>& m) { return m.get() == this; });
  if (stack.size() != before) Off();
}

}  // namespace lh
