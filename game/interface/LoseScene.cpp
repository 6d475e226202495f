#include "game/interface/LoseScene.h"

#include "game/interface/PopUpRewards.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelManager.h"
#include "game/data/GameDataManager.h"
#include "game/interface/MenuServices.h"
#include "game/interface/RewardClaim.h"
#include "game/interface/UIController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(LoseScene)

void LoseScene::describe(FieldTable<LoseScene>& f) { f.field("percentText", &LoseScene::percentText); }

double LoseScene::DestroyedShare(int died, int spawned) {
  // A level lost before its first enemy came out destroyed nothing (not 0/0).
  if (spawned <= 0) return 0;
  return std::clamp(static_cast<double>(died) / static_cast<double>(spawned), 0.0, 1.0);
}

int LoseScene::Percent(double share) {
  // nearbyint rounds a half to the even neighbour (12.5 -> 12), as the screen promises.
  return std::min(kMaxPercent, static_cast<int>(std::nearbyint(share * 100)));
}

std::string LoseScene::PercentText(double share) { return fmt::format("You destroyed {}% of enemies", Percent(share)); }

int LoseScene::Coins(double share, int baseAmount) { return static_cast<int>(share * baseAmount); }

void LoseScene::onEnable() {
  UIController* ui = world().findObjectOfType<UIController>();
  if (ui && std::find(ui->menuStack.begin(), ui->menuStack.end(), Ref<MenuBase>(this)) == ui->menuStack.end()) return;
  SetUp();
}

void LoseScene::onDisable() {
  UIController* ui = UIController::Instance();
  if (MenuBase* panel = ui ? ui->GetMenu(MenuName::Rewards) : nullptr)
    if (Image* mask = panel->BgMask()) mask->gameObject().setActive(true);
}

void LoseScene::SetUp() {
  MenuServices::PlaySound(UISound::LosePanelOn);
  GameController* game = GameController::Instance();
  if (game) {
    game->EndGame();
    game->ForceStop();
  }
  LevelManager* levels = LevelManager::Instance();
  const int died = levels ? levels->TotalEnemiesDied() : 0;
  const int spawned = levels ? levels->TotalEnemiesSpawned() : 0;
  log::info("{}/{}", died, spawned);
  const double share = DestroyedShare(died, spawned);
  if (Text* t = percentText.get()) t->setText(PercentText(share));

  UIController* ui = UIController::Instance();
  if (MenuBase* panel = ui ? ui->GetMenu(MenuName::Rewards) : nullptr)
    if (Image* mask = panel->BgMask()) mask->gameObject().setActive(false);

  rewardData = RewardData{};
  rewardData.rewardType = RewardType::Gold;
  GameDataManager* data = GameDataManager::Instance();
  auto rewards = data ? data->GetRewards() : std::vector<std::shared_ptr<RewardData>>{};
  if (rewards.size() > kBaseRewardIndex && rewards[kBaseRewardIndex]) {
    rewardData.icon = rewards[kBaseRewardIndex]->icon;
    rewardData.amount = Coins(share, rewards[kBaseRewardIndex]->amount);
  } else {
    log::warn("The wheel's reward list has no entry {}: the loss pays no coins", kBaseRewardIndex);
  }
  startRoutine(ClaimLater());
}

Routine LoseScene::ClaimLater() {
  co_await NextFrame();
  // Only while this screen is the one open: a screen switched on again for a moment as the
  // menus unwind must not pay for the loss a second time.
  UIController* ui = UIController::Instance();
  if (!ui || ui->TopMenu() != this) co_return;
  Ref<LoseScene> self(this);
  auto bonus = [self] {
    LoseScene* s = self.get();
    if (!s) return;
    s->gameObject().setActive(false);
    // The lose screen is switched off: the wait runs on the menu controller.
    if (UIController* ui = UIController::Instance())
      ui->invoke([self] {
        if (LoseScene* l = self.get()) l->Restart();
      }, kHomeDelay);
  };
  RewardClaim::ClaimReward(rewardData, 1, bonus, true, true);
}

void LoseScene::OnClickWatchAgain() {
  // Leaving for the replay leaves this screen: the consolation shown is the player's first.
  SettleReward();
  BattleHooks::fire(BattleHooks::of(world()).watchAgain);
}

void LoseScene::Restart() {
  if (GameController* game = GameController::Instance()) game->BackToHome();
}

void LoseScene::OnClickAgain() {
  GameController* game = GameController::Instance();
  if (!game) return;
  // The consolation shown on the panel is the player's even when the retry comes first.
  SettleReward();
  BattleJournal::of(world()).retryNext();
  game->ReStart();
  // The retried level runs at once: starting it shows the battle screen in place of the top menu.
  game->StartGame();
  UIController* ui = UIController::Instance();
  if (ui && (!ui->TopMenu() || ui->TopMenu()->id() != MenuName::Gameplay)) ui->ShowGameplayUI();
  Leave();
}

void LoseScene::SettleReward() {
  UIController* ui = UIController::Instance();
  if (auto* panel = ui ? ui->GetMenu<PopUpRewards>(MenuName::Rewards) : nullptr)
    if (std::find(ui->menuStack.begin(), ui->menuStack.end(), Ref<MenuBase>(panel)) != ui->menuStack.end()) panel->Settle();
}

void LoseScene::Leave() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  auto& stack = ui->menuStack;
  const size_t before = stack.size();
  std::erase_if(stack, [this](const Ref<MenuBase>& m) { return m.get() == this; });
  if (stack.size() != before) Off();
}

void LoseScene::OnSkipLevel() {
  Ref<LoseScene> self(this);
  MenuServices::ShowRewarded([self] {
    if (LoseScene* lose = self.get()) lose->SettleReward();
    if (GameController* game = GameController::Instance()) game->SkipLevel();
    if (UIController* ui = UIController::Instance()) ui->ShowMainMenu();
    if (LoseScene* lose = self.get()) lose->Leave();
    MenuServices::LogEvent("watch_ads_for_skip_level");
  });
}

}  // namespace lh
