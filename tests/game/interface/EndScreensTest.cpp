// The end of a battle: the lose screen's share and consolation coins, reward claiming with
// and without the reward panel, and the win wheel's prize rules and take-all order.

#include "InterfaceFixture.h"

#include "engine/core/Random.h"
#include "game/interface/LoseScene.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/RewardClaim.h"
#include "game/interface/SpinWheel.h"

#include <algorithm>
#include <cmath>

namespace lh::test {
namespace {

// 1 of 8 is 12.5% and shows 12, 3 of 8 is 37.5% and shows 38, 5 of 8 is 62.5% and shows 62: halves
// go to the even neighbour. Coins are cut instead, so 3 of 8 pays 37 of 100, and 70% of 125 pays
// 87 of 87.5. A full share shows 99% but still pays the whole 125, so the cap belongs to the text
// alone. With nothing spawned the share is 0 and there is no division by zero.
TEST(LoseShareTest, PercentRoundsHalvesToEvenAndStopsShortOfAHundredCoinsAreTruncated) {
  struct Case {
    int died, spawned, base;
    int percent, coins;
  };
  for (const Case& c : {Case{7, 10, 125, 70, 87}, Case{10, 10, 125, 99, 125}, Case{1, 8, 100, 12, 12},
                        Case{3, 8, 100, 38, 37}, Case{5, 8, 100, 62, 62}, Case{0, 10, 100, 0, 0},
                        Case{0, 0, 100, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.died << "/" << c.spawned);
    const double share = LoseScene::DestroyedShare(c.died, c.spawned);
    EXPECT_EQ(LoseScene::Percent(share), c.percent);
    EXPECT_EQ(LoseScene::Coins(share, c.base), c.coins);
  }
  EXPECT_EQ(LoseScene::PercentText(0.7), "You destroyed 70% of enemies");
}

// The reward panel, registered with the controller.
class ClaimFixture : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    main = menu<TestScene>(MenuName::MainMenu, false);
    panel = rewardPanel();
    world.step();  // the controller starts: every menu hidden, the main menu shown
    // A known balance, from which the coin totals in the tests below are counted.
    profile->UserData().coin = 500;
  }
  // Goes through the button like a player's tap, so the panel's own handling of repeated taps is
  // tested too.
  void claim() { tap(panel->claimButton->gameObject()); }
  static RewardData coins(int amount) {
    RewardData r;
    r.rewardType = RewardType::Gold;
    r.amount = amount;
    return r;
  }
  static RewardData unit(UnitType kind) {
    RewardData r;
    r.rewardType = RewardType::Unit;
    r.unitId = kind;
    return r;
  }
  TestScene* main = nullptr;
  PopUpRewards* panel = nullptr;
};

TEST_F(ClaimFixture, PanelGrantsOnceHoweverItIsLeftAndThenGoesOn) {
  int wentOn = 0;
  // The arguments are the prize, its multiplier, what to do afterwards, whether to show the panel
  // and whether to offer the double claim there.
  RewardClaim::ClaimReward(coins(100), 2, [&] { ++wentOn; }, true, false);
  world.stepSeconds(1);
  ASSERT_EQ(controller->TopMenu(), panel);
  EXPECT_EQ(panel->amountText->text, "x200");
  EXPECT_FALSE(panel->claimX2->gameObject().activeSelf());
  EXPECT_EQ(profile->Coin(), 500) << "nothing before the claim";

  // The balance goes from 500 to 700. If the second tap counted, it would reach 900, and the
  // continuation would run twice.
  claim();
  claim();  // a second tap while the panel shrinks away
  EXPECT_EQ(profile->Coin(), 700);
  EXPECT_EQ(wentOn, 1);
  EXPECT_EQ(controller->TopMenu(), main);
  const auto heard = sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), UISound::RewardPanelOn), 1);

  // Closed any other way (Escape), the panel grants its prize all the same, once.
  RewardClaim::ClaimReward(coins(100), 1, [&] { ++wentOn; }, true, true);
  world.stepSeconds(1);
  // Closing takes the place of the claim button: 700 and 100 make 800, and the repeated close adds
  // nothing.
  panel->OnClose();
  panel->OnClose();
  world.stepSeconds(1);
  EXPECT_EQ(profile->Coin(), 800);
  EXPECT_EQ(wentOn, 2);
}

TEST_F(ClaimFixture, WithoutThePanelTheRewardIsGrantedAtOnceAndUnitsTurnIntoCoinsWhenOwned) {
  // The kind is owned beforehand, so claiming it again pays 5000 coins in its place: 500 becomes
  // 5500.
  profile->UserData().obtainUnits = {UnitType::P_Swat};
  int wentOn = 0;
  RewardClaim::ClaimReward(unit(UnitType::P_Swat), 1, [&] { ++wentOn; }, false, false);
  EXPECT_EQ(profile->Coin(), 5500);
  EXPECT_EQ(wentOn, 1);
  // Twice for a kind not owned: the kind, then 5000 coins; never more than twice.
  RewardClaim::ClaimReward(unit(UnitType::P_Goku), 3, {}, false, false);
  EXPECT_TRUE(profile->IsUnitObtained(UnitType::P_Goku));
  // A multiplier of 3 is held to 2: the first copy unlocks the kind and the second pays 5000.
  // Without the limit a third copy would bring the balance to 15500.
  EXPECT_EQ(profile->Coin(), 10500);
  RewardData nukes;
  nukes.rewardType = RewardType::Booster;
  nukes.boosterId = BoosterType::Nuke;
  nukes.amount = 2;
  RewardClaim::ClaimReward(nukes, 2, {}, false, false);
  // An amount of 2 claimed twice over gives 4, so amount and multiplier are multiplied.
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], 4);
  EXPECT_EQ(controller->TopMenu(), main) << "no panel was shown";
}

TEST_F(ClaimFixture, DoubleClaimGrantsTwiceOnlyAfterAWatchedAdvertisement) {
  // Hold keeps the advertisement on screen until the test ends it, so the balance can be checked
  // while it is still playing.
  services.answer = ScriptedServices::Card::Hold;
  int wentOn = 0;
  RewardClaim::ClaimReward(coins(100), 1, [&] { ++wentOn; }, true, true);
  world.stepSeconds(1);
  EXPECT_TRUE(panel->claimX2->gameObject().activeSelf());
  panel->ClaimX2();
  ASSERT_TRUE(services.cardOnScreen());
  services.finishCard(world, false);  // closed early
  world.stepSeconds(1);
  EXPECT_EQ(profile->Coin(), 500);
  EXPECT_EQ(controller->TopMenu(), panel) << "the panel stays open";

  // Closing the first advertisement early did not use up the offer, so the player may try again.
  panel->ClaimX2();
  ASSERT_TRUE(services.cardOnScreen());
  EXPECT_EQ(profile->Coin(), 500) << "nothing while the advertisement plays";
  services.finishCard(world, true);
  // Twice 100 on top of 500. The panel needs no further tap once the advertisement was watched.
  EXPECT_EQ(profile->Coin(), 700);
  EXPECT_EQ(wentOn, 1);
  EXPECT_EQ(controller->TopMenu(), main);
}

// A wheel of six slots with the reward panel to claim on.
class WheelFixture : public ClaimFixture {
 protected:
  void SetUp() override {
    ClaimFixture::SetUp();
    GameObject* w = &node("Wheel", nullptr, {440, 440})->gameObject();
    wheel = w->addComponent<SpinWheel>();
    // Slots carry just the amount text, the one part of a slot that is wired here.
    for (int i = 0; i < 6; ++i) {
      auto* slot = node("Slot" + std::to_string(i), w)->gameObject().addComponent<SpinRewardItem>();
      slot->amountText = slot->gameObject().addComponent<Text>();
      wheel->rewardItems.push_back(slot);
    }
    wheel->spinBtn = node("Spin", nullptr)->gameObject().addComponent<ExtendButton>();
    wheel->takeAllBtn = node("TakeAll", nullptr)->gameObject().addComponent<ExtendButton>();
    // A spin lasts one second, so the 1.5 seconds stepped in the spin test are enough for the
    // wheel to come to rest.
    wheel->timeSpin = 1;
  }
  static std::shared_ptr<RewardData> make(RewardType type, int amount, std::string icon = {}) {
    auto r = std::make_shared<RewardData>();
    r->rewardType = type;
    r->amount = amount;
    r->icon = std::move(icon);
    return r;
  }
  // The coin slots add up to 700. Two slots share the highest amount but have different icons,
  // which shows which of them is taken as the icon for the sum. One slot is a unit, so a level
  // that gives a unit has a single possible prize.
  std::vector<std::shared_ptr<RewardData>> sixRewards() const {
    return {make(RewardType::Gold, 100, "small"), make(RewardType::Gold, 300, "first300"),
            make(RewardType::Booster, 1),         make(RewardType::Gold, 300, "second300"),
            make(RewardType::Unit, 1),            make(RewardType::Booster, 2)};
  }
  // Reads the slot as it stands on the wheel. Tests look prizes up this way after InitWheel and do
  // not rely on the order of sixRewards.
  const RewardData& slot(int i) const { return *wheel->rewardItems[i]->data(); }
  SpinWheel* wheel = nullptr;
};

TEST_F(WheelFixture, TheWheelAvoidsTheUnitSlotUnlessTheLevelGivesAUnitAndRestsOnThePrize) {
  for (bool takeUnit : {false, true})
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "take unit " << takeUnit << ", seed " << seed);
      // Seeded before the wheel is filled, so a failing run can be repeated from the seed named in
      // the trace.
      Random::seed(seed);
      wheel->InitWheel(sixRewards(), {UnitType::P_Swat, UnitType::P_Goku}, takeUnit);
      int firstUnit = -1;
      for (int i = 0; i < 6 && firstUnit < 0; ++i)
        if (slot(i).rewardType == RewardType::Unit) firstUnit = i;
      // Chooses the prize without spinning, which lets many seeds be tried without stepping the
      // world.
      wheel->SetupPrize();
      if (takeUnit)
        EXPECT_EQ(wheel->prizeNumber, firstUnit);
      else
        EXPECT_NE(slot(wheel->prizeNumber).rewardType, RewardType::Unit);
    }

  // A spin: the buttons lock, and the wheel rests with the prize's slot under the pointer.
  Random::seed(3);
  wheel->InitWheel(sixRewards(), {UnitType::P_Swat}, false);
  wheel->SpinNormal();
  EXPECT_FALSE(wheel->spinBtn->Interactable());
  EXPECT_FALSE(wheel->takeAllBtn->Interactable());
  world.stepSeconds(1.5f);
  ASSERT_TRUE(wheel->spinDone);
  // fmod keeps the sign of its argument, so a full turn is added and the remainder taken again. A
  // rotation of -30 becomes 330.
  const float rest = std::fmod(std::fmod(wheel->transform().localEulerAngles().z, 360.0f) + 360.0f, 360.0f);
  // Six slots take 60 degrees each. For prize 2 the wheel has to rest between 139.5 and 159.5
  // degrees, which leaves a margin to both edges of the slot.
  const float offset = rest - 60.0f * static_cast<float>(wheel->prizeNumber);
  EXPECT_GE(offset, 19.5f);
  EXPECT_LE(offset, 39.5f);
  EXPECT_EQ(controller->TopMenu(), panel) << "the prize waits on the reward panel";
  EXPECT_FALSE(wheel->spinBtn->Interactable()) << "one spin per showing";
}

TEST_F(WheelFixture, UnitSlotOffersAKindNotOwnedAndFallsBackWhenNoneIsLeft) {
  profile->UserData().obtainUnits = {UnitType::P_Swat};
  // On a unit-giving level P_Goku is passed over although it is not owned, so P_Barrie, the last
  // in the list, is the answer.
  wheel->isTakeUnit = true;
  EXPECT_EQ(wheel->UnitPrize({UnitType::P_Swat, UnitType::P_Goku, UnitType::P_Barrie}), UnitType::P_Barrie)
      << "owned and excluded kinds are never offered on a unit-giving level";
  wheel->isTakeUnit = false;
  // The same unowned P_Goku is allowed once the level does not give a unit.
  EXPECT_EQ(wheel->UnitPrize({UnitType::P_Swat, UnitType::P_Goku}), UnitType::P_Goku);
  // The only candidate is owned, so the fallback is returned although the list does not contain
  // it.
  EXPECT_EQ(wheel->UnitPrize({UnitType::P_Swat}), UnitType::P_ClownPomni);
}

TEST_F(WheelFixture, TakeAllClaimsTheCoinSumFirstThenTheOtherSlotsFromLastToFirstThenGoesHome) {
  wheel->InitWheel(sixRewards(), {UnitType::P_Goku}, false);
  // The expected order is read from the filled wheel, from slot 5 down to slot 0, leaving out the
  // coin slots that are summed into one prize.
  std::vector<RewardType> others;
  for (int i = 5; i >= 0; --i)
    if (slot(i).rewardType != RewardType::Gold) others.push_back(slot(i).rewardType);
  // Zeroed so that the check at the end sees just what happens from here on.
  main->ons = 0;

  wheel->TakeAll();
  world.stepSeconds(1);
  ASSERT_EQ(controller->TopMenu(), panel);
  EXPECT_EQ(panel->rewardData.amount, 700);
  // The icon is that of the first 300 slot in wheel order.
  for (int i = 0; i < 6; ++i)
    if (slot(i).amount == 300) {
      EXPECT_EQ(panel->rewardData.icon, slot(i).icon);
      break;
    }
  std::vector<RewardType> claimed;
  // Four panels follow one another: the coin sum, then two boosters and a unit. The type is read
  // after each claim, so the list starts with the second panel, and the fourth claim has no panel
  // after it.
  for (int n = 0; n < 4; ++n) {
    claim();
    world.stepSeconds(1);
    if (n < 3) {
      ASSERT_EQ(controller->TopMenu(), panel) << "panel " << n + 2;
      claimed.push_back(panel->rewardData.rewardType);
    }
  }
  EXPECT_EQ(claimed, others);
  // 500 plus the sum of 700. A unit that was already owned would have added 5000 more.
  EXPECT_EQ(profile->Coin(), 1200);
  EXPECT_EQ(controller->TopMenu(), main) << "home after the last panel";
  EXPECT_GE(main->ons, 1);
}

}  // namespace
}  // namespace lh::test
