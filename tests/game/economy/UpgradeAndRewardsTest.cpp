// The account-wide upgrade widgets, the daily reward popup and the online reward's countdown
// and button.

#include "EconomyFixture.h"

#include "game/economy/OnlineReward.h"
#include "game/economy/OnlineRewardUI.h"
#include "game/economy/UpgradeItemUI.h"

#include <algorithm>

namespace lh::test {
namespace {

// Builds the upgrade layout and sorts its widgets by type, so each test can drive the HP and the
// ATK widget against one shared profile.
class UpgradeItemTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    GameObject* holder = addLayoutObject("UI_Upgrade");
    ASSERT_NE(holder, nullptr);
    std::vector<UpgradeItemUI*> widgets;
    holder->getComponentsInChildren(widgets);
    // The conditional picks the member to assign. A widget of another type than HP lands in atk,
    // so the layout must hold no third kind, or it could replace the ATK widget here.
    for (UpgradeItemUI* w : widgets) (w->type == UpgradeType::HP ? hp : atk) = w;
    // A fatal failure in SetUp makes the framework skip the test body, so the tests use both
    // pointers without a check.
    ASSERT_TRUE(hp && atk);
  }
  GameObject* addLayoutObject(const char* name) {
    ContentError error;
    GameObject* tmpl = world.system<ContentLoader>().getTemplate(world, name, &error);
    EXPECT_NE(tmpl, nullptr) << error.text();
    // A missing template gives null after the failure is recorded with the loader's text. The
    // caller has to check the result.
    return tmpl ? world.instantiate(*tmpl, &canvas->transform(), true) : nullptr;
  }
  // The button's state index is read directly as an UpgradeWay, so the order of its states must
  // match the values of the enum.
  static UpgradeWay face(UpgradeItemUI* w) { return static_cast<UpgradeWay>(w->upgradeBtn->currentIndex); }
  UpgradeItemUI* hp = nullptr;
  UpgradeItemUI* atk = nullptr;
};

TEST_F(UpgradeItemTest, FacesPricesAndLevelsFollowTheProfile) {
  ASSERT_EQ(profile->UserData().hpLevel, 0);
  ASSERT_EQ(profile->UserData().atkLevel, 1);
  // 250 lies between the two prices, 200 for HP and 300 for ATK, so one widget must offer coins
  // while the other asks for an advertisement.
  profile->SetCoin(250);
  world.step();
  EXPECT_EQ(atk->fromLvTxt->text, "Lv1");
  EXPECT_EQ(atk->toLvTxt->text, "Lv2");
  EXPECT_EQ(atk->coinTxt->text, "300");
  EXPECT_EQ(face(atk), UpgradeWay::Ads);
  EXPECT_EQ(hp->fromLvTxt->text, "Lv0");
  EXPECT_EQ(hp->coinTxt->text, "200");
  EXPECT_EQ(face(hp), UpgradeWay::Coin);

  // 250 less 200 leaves 50, too little for a further upgrade by coins.
  hp->OnClick();  // paid with coins
  EXPECT_EQ(profile->UserData().hpLevel, 1);
  EXPECT_EQ(coins(), 50);
  ASSERT_FALSE(sounds().empty());
  EXPECT_EQ(sounds().back(), UISound::UpgradeUnitClick);
  world.step();
  EXPECT_EQ(face(hp), UpgradeWay::Ads) << "the face follows the coins on the next frame";

  atk->OnClick();  // too few coins: one advertisement
  afterAd();
  EXPECT_EQ(services.cardsShown, 1);
  EXPECT_EQ(profile->UserData().atkLevel, 2);
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(lastEvent(), "watch_ads_for_upgrade_ATK");

  // The level is written straight into the profile, so the widget has to pick up the change by
  // itself on the next step.
  profile->UserData().atkLevel = 9;  // past the table: its last entry
  profile->SetCoin(10000);
  world.step();
  EXPECT_EQ(atk->coinTxt->text, "450");
  EXPECT_EQ(face(atk), UpgradeWay::Coin);
}

TEST_F(UpgradeItemTest, ExactlyThePricePaysInCoinsOneShortAsksForAnAdvertisement) {
  // Exactly 200 coins and then 199. Level and coins are set anew in each pass, so the second does
  // not depend on what the first one bought.
  for (int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    profile->UserData().hpLevel = 0;  // the next level costs 200
    profile->SetCoin(200 - shortBy);
    // The number of events before the tap. The coin purchase must leave it as it was, and the
    // advertised one must raise it.
    const size_t sent = events().size();
    world.step();
    EXPECT_EQ(face(hp), shortBy ? UpgradeWay::Ads : UpgradeWay::Coin);
    hp->OnClick();
    if (shortBy) afterAd();
    EXPECT_EQ(profile->UserData().hpLevel, 1);
    EXPECT_EQ(coins(), shortBy ? 199 : 0);
    EXPECT_EQ(events().size() == sent, shortBy == 0) << "only the coin-short upgrade is paid by an advertisement";
  }
}

// Runs the daily reward popup on a date the test sets, so that days pass without waiting.
class DailyRewardTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    daily = addLayout<PopupDailyReward>("UI_DailyReward");
    ASSERT_NE(daily, nullptr);
    // The lambda captures the fixture, not a date, so a later change to now is seen by the popup
    // at its next query.
    daily->now = [this] { return now; };
  }
  void open() {
    world.step();
    controller->ShowPopupDailyReward();
    world.stepSeconds(1);
  }
  // The popup's ordinary cards come first and the large card last, so index 4 is day 5.
  std::vector<ItemState> states() const {
    std::vector<ItemState> out;
    for (auto& c : daily->itemsUI) out.push_back(static_cast<ItemState>(c->stateShower->currentIndex));
    out.push_back(static_cast<ItemState>(daily->lastDayPrefab->stateShower->currentIndex));
    return out;
  }
  PopupDailyReward* daily = nullptr;
};

TEST_F(DailyRewardTest, DaysClaimsAndDoubling) {
  using S = ItemState;
  // With no day claimed and a default date as the last claim, the reward counts as due.
  profile->UserData().dailyRewardDay = 0;
  profile->UserData().lastDailyReward = DateTime();
  ASSERT_TRUE(profile->IsDailyRewardReady());
  open();
  ASSERT_EQ(daily->itemsUI.size(), 4u) << "the last day has the popup's own large card";
  EXPECT_EQ(states(), (std::vector<S>{S::Selected, S::Locked, S::Locked, S::Locked, S::Locked}));
  EXPECT_EQ(daily->itemsUI[0]->dayText->text, "Day 1");
  EXPECT_EQ(daily->itemsUI[0]->coinText->text, "100");
  EXPECT_EQ(daily->itemsUI[1]->boosterAmount->text, "x1");
  EXPECT_EQ(daily->lastDayPrefab->dayText->text, "Day 5");

  const int startCoins = coins();
  daily->Claim(1);
  EXPECT_EQ(coins(), startCoins + 100) << "coins are added at once";
  EXPECT_FALSE(rewardPanelUp());
  EXPECT_EQ(profile->UserData().dailyRewardDay, 1);
  EXPECT_EQ(profile->UserData().lastDailyReward, now);
  EXPECT_FALSE(profile->IsDailyRewardReady()) << "claimed today";
  EXPECT_EQ(lastEvent(), "Daily_Reward_Day_0");
  EXPECT_EQ(states()[0], S::Unlocked);
  EXPECT_EQ(states()[1], S::Locked) << "the next day is selected only when the cards are built again";

  // Opened again the same day, the popup hands out nothing more.
  daily->Claim(1);
  // The doubled claim must also check that a prize is due, and do so before it asks for an
  // advertisement.
  daily->ClaimX2();
  EXPECT_EQ(coins(), startCoins + 100);
  EXPECT_EQ(profile->UserData().dailyRewardDay, 1);
  EXPECT_EQ(services.cardsShown, 0) << "no advertisement for a prize that is not due";
  EXPECT_EQ(lastNotice(), PopupDailyReward::kComeBackNotice);

  int day = 10;
  // The day is raised before it is used, so the first call gives 11 March 2026 at 9:00, and each
  // later call moves one day on.
  auto nextDay = [&] { now = DateTime::FromParts(2026, 3, ++day, 9, 0, 0); };
  nextDay();
  const int nukes = profile->UserData().obtainBoosters[BoosterType::Nuke];
  // The card showed x1 for this day, so the doubled prize reads x2 on the panel.
  daily->ClaimX2();  // the booster day, doubled after an advertisement
  afterAd();
  world.stepSeconds(1);
  ASSERT_TRUE(rewardPanelUp()) << "a booster waits on the reward panel";
  EXPECT_EQ(rewards->rewardData.rewardType, RewardType::Booster);
  EXPECT_EQ(rewards->amountText->text, "x2");
  // A prize that was already doubled in the popup is not offered for doubling a second time.
  EXPECT_FALSE(rewards->claimX2->gameObject().activeSelf());
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], nukes) << "nothing before the claim";
  claimOnPanel();
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], nukes + 2);
  // Kept in one variable, so that begin and end below belong to the same sequence.
  const auto sent = events();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "watch_ads_for_x2_daily"), 1);
  // The event counts days from 0: the second claim sends Day_1, although its card is day 2.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "Daily_Reward_Day_1"), 1);

  // The rest, a day apart, each claimed on the panel where it shows one; a sixth claim gives
  // nothing.
  int panels = 0;
  // Two days are claimed by now, so the first three passes take days 3, 4 and 5, and the fourth is
  // the claim that must give nothing.
  for (int i = 0; i < 4; ++i) {
    nextDay();
    daily->Claim(1);
    world.stepSeconds(1);
    if (rewardPanelUp()) {
      ++panels;
      claimOnPanel();
      // Gives the panel time to go away, so the next pass does not count it again.
      world.stepSeconds(1);
    }
  }
  EXPECT_EQ(panels, 1) << "only the unit of day 4 waits on the panel";
  EXPECT_TRUE(profile->IsUnitObtained(UnitType::P_Goku));
  // Day 1 gave 100 coins, and days 3 and 5 together 1300. Days 2 and 4 paid a booster and a unit,
  // which leave the coins alone.
  EXPECT_EQ(coins(), startCoins + 100 + 300 + 1000);
  EXPECT_EQ(profile->UserData().dailyRewardDay, 5);
  EXPECT_EQ(states().back(), S::Unlocked);
  nextDay();
  EXPECT_FALSE(profile->IsDailyRewardReady()) << "never again after the fifth";
}

// Puts a running countdown and its button into one world. The countdown is initialised before the
// button is instantiated, and one step then brings both to their first reading.
class OnlineRewardTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    GameObject* o = world.createObject("OnlineReward");
    reward = o->addComponent<OnlineReward>();
    reward->Initialize();
    ContentError error;
    GameObject* tmpl = world.system<ContentLoader>().getTemplate(world, "UI_OnlineReward", &error);
    ASSERT_NE(tmpl, nullptr) << error.text();
    button = world.instantiate(*tmpl, &canvas->transform(), true)->getComponent<OnlineRewardUI>();
    ASSERT_NE(button, nullptr);
    world.step();
  }
  // Invokes the click event itself, so a tap reaches the handlers whatever the button looks like
  // at that moment.
  void tapButton() { button->claimBtn->Click().invoke(); }
  OnlineReward* reward = nullptr;
  OnlineRewardUI* button = nullptr;
};

TEST_F(OnlineRewardTest, CountdownClaimAndCycle) {
  EXPECT_EQ(reward->GetTimeRemaining(), 59) << "the first second is taken at once";
  world.clock().timeScale = 0;  // real time: a paused battle does not stop it
  // 57.5 of the 59 seconds pass, so the button still counts and a tap comes too early.
  world.stepSeconds(57.5f);
  EXPECT_GT(reward->GetTimeRemaining(), 0);
  EXPECT_EQ(button->timeCountTxt->text, OnlineRewardUI::MinutesSeconds(float(reward->GetTimeRemaining())));
  const int startCoins = coins();
  tapButton();
  world.stepSeconds(0.5f);
  EXPECT_FALSE(rewardPanelUp());
  // Searching backwards from position 0 finds the text only at the very start, which makes this a
  // prefix test. The last digit is left open, as it depends on where the tap falls within the
  // second.
  EXPECT_EQ(lastNotice().rfind("Please wait 00:0", 0), 0u) << lastNotice();

  // 57.5, 0.5 and 2 add up to 60 seconds, enough to use up the 59.
  world.stepSeconds(2);
  EXPECT_EQ(reward->GetTimeRemaining(), 0);
  EXPECT_EQ(button->timeCountTxt->text, "CLAIM NOW!!!");
  EXPECT_EQ(button->timeCountTxt->colour, OnlineRewardUI::kClaimColour) << "the claim stands out from the countdown";
  EXPECT_TRUE(button->effect->gameObject().activeSelf());
  EXPECT_FALSE(button->clockIcon->gameObject().activeSelf());
  EXPECT_EQ(button->takeIcon->sprite, button->spr2);

  tapButton();
  tapButton();  // a second tap in the same second claims nothing more
  world.stepSeconds(1);
  ASSERT_TRUE(rewardPanelUp());
  EXPECT_EQ(rewards->rewardData.amount, 100) << "the entry just selected";
  EXPECT_EQ(rewards->amountText->text, "x100");
  EXPECT_TRUE(rewards->claimX2->gameObject().activeSelf()) << "the double claim is offered";
  claimOnPanel();
  EXPECT_EQ(coins(), startCoins + 100) << "granted once";
  // The next countdown is already running while the prize waits on the panel, so waiting to claim
  // there costs the player no time.
  EXPECT_EQ(reward->GetTimeRemaining(), 118);
  EXPECT_EQ(button->timeCountTxt->colour, glm::vec4(1, 1, 1, 1));

  // One second more than the 118 left, so the next tap finds the reward due.
  world.stepSeconds(119);
  tapButton();
  world.stepSeconds(1);
  ASSERT_TRUE(rewardPanelUp());
  EXPECT_EQ(rewards->rewardData.amount, 50) << "the cycle wraps to the first entry";
  claimOnPanel();
  EXPECT_EQ(coins(), startCoins + 150);
  EXPECT_EQ(reward->GetTimeRemaining(), 58);
}

TEST(OnlineRewardText, MinutesAndSeconds) {
  // The first pair fixes the type of the list, float and text, and the others are converted to it.
  // 6000 seconds give 100 minutes, so minutes run on past 59 and may take three digits. 59.9 gives
  // 59: fractions are cut off, not rounded up to a minute.
  for (auto [seconds, text] : {std::pair{65.0f, "01:05"}, {6000.0f, "100:00"}, {0.0f, "00:00"}, {59.9f, "00:59"}})
    EXPECT_EQ(OnlineRewardUI::MinutesSeconds(seconds), text) << seconds;
}

}  // namespace
}  // namespace lh::test
