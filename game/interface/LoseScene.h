#pragma once
// LoseScene: the screen after a lost level. It stops the battle, tells the player what share
// of the level's enemies they destroyed, and pays consolation coins in proportion through the
// reward panel (claiming it goes home). From here the player can retry the level or watch a
// rewarded advertisement to skip it.

#include "engine/ui/Text.h"
#include "game/data/RewardData.h"
#include "game/interface/UIScene.h"

namespace lh {

class LoseScene : public UIScene {
  LH_COMPONENT(LoseScene, UIScene)

 public:
  static constexpr int kMaxPercent = 99;        // a lost level never reads as complete
  static constexpr float kHomeDelay = 0.6f;     // game seconds from the claim to the main menu
  static constexpr size_t kBaseRewardIndex = 1;  // the wheel reward whose coins and picture are paid

  Ref<Text> percentText;
  RewardData rewardData;  // the coin reward of this loss, made anew each showing

  static void describe(FieldTable<LoseScene>& f);

  MenuName id() const override { return MenuName::Lose; }

  // Share of the spawned enemies destroyed, 0..1 (0 when none was spawned).
  static double DestroyedShare(int died, int spawned);
  // The share as a whole percentage, nearest (a half to the even neighbour), at most 99.
  static int Percent(double share);
  // "You destroyed 70% of enemies"
  static std::string PercentText(double share);
  // The coins for the share of a base amount, truncated.
  static int Coins(double share, int baseAmount);

  void SetUp();
  void OnClickAgain();
  void OnSkipLevel();
  void Restart();
  // "Watch again": the battle just lost, replayed.
  void OnClickWatchAgain();
  // Off the menu stack and hidden, once the player has left it for a battle or the main menu:
  // left beneath, it would show under the next screens and be switched on again (paying for
  // the loss again) when the menus unwind.
  void Leave();

  void onEnable() override;
  // The reward panel's backdrop, taken away so that RETRY and SKIP stay in reach beside the
  // consolation, comes back for every later panel.
  void onDisable() override;

 private:
  Routine ClaimLater();
  // The consolation panel, when still open, grants its coins and goes (the player moves on
  // with RETRY or SKIP before claiming them).
  void SettleReward();
};

}  // namespace lh
