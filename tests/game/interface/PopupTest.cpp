// Notices and their throttling, the settings popup's variants and the pause, the rating
// popup, and the canvas's adaptation to the screen's shape.

#include "InterfaceFixture.h"

#include "engine/ui/UiActions.h"
#include "game/interface/CanvasAdapter.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/PopupRateUs.h"

namespace lh::test {
namespace {

// Gives the controller an inactive template and a start point. The tests read the live NoticeText
// components, not the controller's own bookkeeping.
class NoticeTest : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    notices_ = canvasObject->addComponent<NoticeController>();
    RectTransform* layer = node("Notices", nullptr);
    layer->anchorMin = {0, 0};
    layer->anchorMax = {1, 1};
    layer->sizeDelta = {0, 0};
    RectTransform* tmpl = node("Notice", &layer->gameObject(), {500, 80});
    auto* text = tmpl->gameObject().addComponent<Text>();
    auto* notice = tmpl->gameObject().addComponent<NoticeText>();
    notice->text = text;
    tmpl->gameObject().setActive(false);
    notices_->noticeTemplate = notice;
    notices_->startPoint = &layer->gameObject();
    world.step();
  }
  // The search without an argument passes over inactive objects, so a notice that has gone drops
  // out of the count. The template is left out by its pointer.
  std::vector<NoticeText*> shown() const {
    std::vector<NoticeText*> out;
    for (NoticeText* n : world.findObjectsOfType<NoticeText>())
      if (n != notices_->noticeTemplate.get()) out.push_back(n);
    return out;
  }
  NoticeController* notices_ = nullptr;
};

// Notices come at 0, 0.3 and 0.6 s of real time. The second falls within the half second and is
// refused. The third is 0.6 s after the last one shown but just 0.3 s after the refused one, so a
// refusal must not restart the wait.
TEST_F(NoticeTest, NoticesCloserThanHalfASecondAreDroppedEvenWhileTheBattleIsPaused) {
  EXPECT_TRUE(notices_->Notice("Not enough energy")) << "the very first notice shows, whenever it comes";
  world.stepSeconds(0.3f);
  EXPECT_FALSE(notices_->Notice("Can't place here"));
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0]->text->text, "Not enough energy");

  // Upper middle of the screen: (288, 256) in pixels, y down.
  RectTransform* rt = shown()[0]->gameObject().getComponent<RectTransform>();
  world.clock().timeScale = 0;  // paused: real time still counts
  world.stepSeconds(0.3f);
  EXPECT_TRUE(notices_->Notice("Speed Up 2x"));
  EXPECT_EQ(shown().size(), 2u);

  // The time scale is still 0, so the rise and the removal have to run on real time as well. With
  // y counted downwards, rising from 256 means a smaller y, here below 156.
  world.stepSeconds(1.0f);
  EXPECT_LT(rt->screenRect().centre().y, 256 - 100) << "it has risen";
  world.stepSeconds(1.0f);
  EXPECT_EQ(shown().size(), 0u) << "gone notices are deactivated";
  EXPECT_TRUE(notices_->Notice("again"));
  // Passing true counts inactive objects too: the template and the two earlier notices give 3, and
  // a fourth would mean that a new object was built.
  EXPECT_EQ(world.findObjectsOfType<NoticeText>(true).size(), 3u) << "a gone notice is reused";
}

TEST_F(NoticeTest, NoticeStartsInTheUpperMiddleOfTheScreen) {
  notices_->Notice("hello");
  RectTransform* rt = shown()[0]->gameObject().getComponent<RectTransform>();
  EXPECT_NEAR(rt->screenRect().centre().x, 288, 0.5f);
  EXPECT_NEAR(rt->screenRect().centre().y, 256, 0.5f);
  int confirmed = 0;
  // No time has passed since the first notice, so this one is dropped. The callback is checked
  // with no frame in between, so it has to run inside the call.
  notices_->Notice("dropped", [&] { ++confirmed; });
  EXPECT_EQ(confirmed, 1) << "the confirmation runs even for a dropped notice";
}

// Builds the popup by hand with three switches and registers it with the controller, whose
// ShowPopupSetting takes no popup argument.
class SettingTest : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    RectTransform* root = node("Setting", nullptr, {576, 1024});
    setting = root->gameObject().addComponent<PopUpSetting>();
    setting->popUpTransform = &node("Panel", &root->gameObject())->gameObject();
    setting->home = &node("Home", &root->gameObject())->gameObject();
    setting->rate = &node("Rate", &root->gameObject())->gameObject();
    setting->GDPR = &node("GDPR", &root->gameObject())->gameObject();
    for (auto* field : {&setting->soundBtn, &setting->bgmBtn, &setting->vibrationBtn}) {
      RectTransform* s = node("Switch", setting->popUpTransform.get());
      auto* sw = s->gameObject().addComponent<SwitchButton>();
      sw->on = &node("On", &s->gameObject())->gameObject();
      sw->off = &node("Off", &s->gameObject())->gameObject();
      *field = sw;
    }
    // As authored: each switch calls its own look and the setting it stands for.
    auto bind = [&](SwitchButton* sw, const char* on, const char* off) {
      // Listeners are given by method name, so the compiler does not notice here when such a
      // method is renamed.
      sw->toggleOn = {{sw, "ToggleOn", ""}, {setting, on, ""}};
      sw->toggleOff = {{sw, "ToggleOff", ""}, {setting, off, ""}};
    };
    bind(setting->soundBtn.get(), "SoundOn", "SoundOff");
    bind(setting->bgmBtn.get(), "BgmOn", "BgmOff");
    bind(setting->vibrationBtn.get(), "VibrationOn", "VibrationOff");
    controller->_menus.push_back(setting);
    world.step();
  }
  PopUpSetting* setting = nullptr;
};

// The first two fields are the input, the last two the buttons expected to be active. In the table
// home is the opposite of isHome, and rate needs isHome true and hasRate false.
struct SettingCase {
  bool isHome;
  bool hasRate;
  bool home, rate;
};

TEST_F(SettingTest, HomeAndRateButtonsFollowTheVariantAndTheRating) {
  const SettingCase cases[] = {
      {false, false, true, false},  // battle: home, never rate
      {false, true, true, false},
      {true, false, false, true},   // main menu, not yet rated
      {true, true, false, false},   // main menu, rated: neither
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "isHome " << c.isHome << " hasRate " << c.hasRate);
    // One popup object serves all the cases, so opening has to set the buttons afresh: rate, for
    // one, goes off, off, on, off.
    profile->UserData().hasRate = c.hasRate;
    controller->ShowPopupSetting(c.isHome);
    EXPECT_EQ(setting->home->activeSelf(), c.home);
    EXPECT_EQ(setting->rate->activeSelf(), c.rate);
    EXPECT_TRUE(setting->GDPR->activeSelf()) << "privacy is always offered: the consent dialog points the player to it";
    setting->OnClickClose();
    world.stepSeconds(1);
  }
}

TEST_F(SettingTest, PauseMenuPausesTheBattleUntilCloseAndSwitchesFollowTheProfile) {
  gameController->BackToGame();  // Playing
  profile->UserData().isSoundOn = false;
  profile->UserData().isVibrationOn = true;
  controller->ShowPopupSetting(false);
  EXPECT_EQ(gameController->GameState(), GameState::Pause);
  EXPECT_FALSE(setting->soundBtn->isOn);
  EXPECT_TRUE(setting->vibrationBtn->isOn);
  EXPECT_TRUE(audio->uiSource(UISound::BtnClick)->mute) << "the sound switch, set from the profile, silences the interface";
  world.stepSeconds(2);
  EXPECT_EQ(world.clock().timeScale, 0) << "the battle clock stands still";
  EXPECT_TRUE(setting->gameObject().activeSelf());

  // The click runs the switch's toggleOff list: ToggleOff on the switch itself, then VibrationOff
  // on the popup, which brings the change to the profile.
  setting->vibrationBtn->onPointerClick({});
  EXPECT_FALSE(profile->UserData().isVibrationOn);
  EXPECT_TRUE(sounds().empty()) << "the switch's click is silent with the sound off";
  EXPECT_TRUE(profile->HasDataChange());

  setting->OnClickClose();
  EXPECT_EQ(gameController->GameState(), GameState::Playing);

  // The battle ended behind the popup: closing it must not resume a battle.
  controller->ShowPopupSetting(false);
  // Moves the state on from Pause while the popup is open, so closing has to look at the present
  // state and not simply return to Playing.
  gameController->EndGame();
  setting->OnClickClose();
  EXPECT_EQ(gameController->GameState(), GameState::EndGame);
}

class RateUsTest : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    RectTransform* root = node("RateUs", nullptr, {576, 1024});
    rate = root->gameObject().addComponent<PopupRateUs>();
    GameObject* panel = &node("Panel", &root->gameObject())->gameObject();
    rate->popUpTransform = panel;
    rate->closeBtn = &node("Close", panel)->gameObject();
    GameObject* reward = &node("Reward", panel)->gameObject();
    // The popup is handed the reward object, not the label, so it has to find the Text below it by
    // itself; amountText is the test's own handle.
    node("Icon", reward);
    amountText = node("Amount", reward)->gameObject().addComponent<Text>();
    rate->rewardText = reward;
    RectTransform* button = node("RateButton", panel);
    button->gameObject().addComponent<Image>();
    rate->rateBtn = button->gameObject().addComponent<ExtendButton>();
    rate->scale = button->gameObject().addComponent<SelfScale>();
    // The order of insertion is the rating: star n sits at index n - 1.
    for (int i = 0; i < 5; ++i) {
      RectTransform* s = node("Star", panel);
      auto* star = s->gameObject().addComponent<Star>();
      star->goldStar = node("Gold", &s->gameObject())->gameObject().addComponent<Image>();
      rate->stars.push_back(star);
    }
    rate->rewardAmount = 500;
    controller->_menus.push_back(rate);
    rewards = rewardPanel();
    world.step();
  }
  PopupRateUs* rate = nullptr;
  Text* amountText = nullptr;
  PopUpRewards* rewards = nullptr;
};

// The remote setting pays the rating reward.
class RateUsRewardTest : public RateUsTest {
 protected:
  void SetUp() override {
    // The setting has to be in place before the base set-up runs, since nothing afterwards hands
    // it over again.
    serviceSettings.remoteConfig = {{AnalyticsManager::kRateAndReceive, "1"}};
    RateUsTest::SetUp();
  }
};

TEST_F(RateUsTest, OnlyFourOrFiveStarsOpenTheStorePage) {
  const std::string storePage = services.bridge->url;
  ASSERT_FALSE(storePage.empty());
  // Links opened up to the end of the round before. The list keeps growing, so each round looks at
  // the difference: the fourth goes from 0 to 1, the fifth from 1 to 2.
  size_t opened = 0;
  for (int stars = 1; stars <= 5; ++stars) {
    SCOPED_TRACE(stars);
    controller->ShowRateUs(false);
    // The round before left the button enabled, so from the second round on this also shows that
    // opening the popup locks it again.
    EXPECT_FALSE(rate->rateBtn->interactable) << "no rating before a star is chosen";
    rate->OnClickStar(stars);
    EXPECT_TRUE(rate->rateBtn->interactable);
    EXPECT_TRUE(rate->stars[static_cast<size_t>(stars - 1)]->isGold());
    // Star 5 has no right neighbour: stars[5] would be past the end.
    if (stars < 5) {
      EXPECT_FALSE(rate->stars[static_cast<size_t>(stars)]->isGold());
    }
    rate->Rate();
    const std::vector<std::string> links = services.openedLinks();
    EXPECT_EQ(links.size() - opened, stars >= 4 ? 1u : 0u);
    if (links.size() > opened) {
      EXPECT_EQ(links.back(), storePage);
    }
    opened = links.size();
    EXPECT_EQ(controller->TopMenu(), rate) << "with no reward the popup stays open";
    EXPECT_FALSE(rate->rewardText->activeSelf());
    controller->CloseAllMenus();
  }
  EXPECT_TRUE(profile->UserData().hasRate);
  EXPECT_TRUE(profile->HasDataChange()) << "the rating is stored";
}

// A desktop with no program to open links: the rating is kept and the player is told the page
// did not open, rather than nothing happening.
class RateUsWithoutOpenerTest : public RateUsTest {
 protected:
  void SetUp() override {
    serviceSettings.linkOpener = "lanehold-no-such-link-opener";
    RateUsTest::SetUp();
  }
};

TEST_F(RateUsWithoutOpenerTest, AStorePageThatCannotOpenIsANotice) {
  controller->ShowRateUs(false);
  rate->OnClickStar(5);
  rate->Rate();
  EXPECT_EQ(notices(), std::vector<std::string>{PopupRateUs::kNoStoreNotice});
  EXPECT_TRUE(profile->UserData().hasRate);
}

TEST_F(RateUsRewardTest, RatingWithARewardClaimsItOnThePanelAndGoingOnClosesThePopup) {
  controller->ShowRateUs(false);
  EXPECT_TRUE(rate->rewardText->activeSelf());
  EXPECT_EQ(amountText->text, "500");
  EXPECT_EQ(rate->closeBtn->transform().localScale(), glm::vec3(0));
  world.stepSeconds(2.6f);
  EXPECT_FLOAT_EQ(rate->closeBtn->transform().localScale().x, 1) << "the close button grows in after 2 s";

  const int before = profile->Coin();
  // Two stars are too few for the store page but still earn the reward, so the payment does not
  // hang on a high score.
  rate->OnClickStar(2);
  rate->Rate();
  world.stepSeconds(1);
  ASSERT_EQ(controller->TopMenu(), rewards) << "the reward waits on the reward panel";
  EXPECT_EQ(rewards->amountText->text, "x500");
  EXPECT_FALSE(rewards->claimX2->gameObject().activeSelf()) << "no double claim for a rating";
  // Rating alone pays nothing; the 500 coins arrive with the tap on the claim button.
  EXPECT_EQ(profile->Coin(), before);
  tap(rewards->claimButton->gameObject());
  EXPECT_EQ(profile->Coin(), before + 500);
  EXPECT_TRUE(stack().empty()) << "going on closes the rating popup too";
}

struct AdapterCase {
  glm::vec2 screen;
  float match;
};

// The limit is 9 / 16 = 0.5625. 1200 x 1920 gives 0.625 and matches the height (1), 720 x 1600
// gives 0.45 and stays at 0.5, and a screen at exactly 0.5625 counts as not wider. Narrow and wide
// screens alternate, so the value must be set back as well as raised.
TEST_F(InterfaceFixture, CanvasMatchesTheHeightOnScreensWiderThanNineBySixteen) {
  auto* adapter = canvasObject->addComponent<CanvasAdapter>();
  const AdapterCase cases[] = {
      {{1080, 1920}, 0.5f}, {{1200, 1920}, 1}, {{720, 1600}, 0.5f}, {{1920, 1080}, 1}, {{576, 1024}, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    ui().setScreenSize(c.screen);
    world.step();  // a resized window is adapted on the next frame
    EXPECT_FLOAT_EQ(canvasObject->getComponent<CanvasScaler>()->matchWidthOrHeight, c.match);
    EXPECT_FLOAT_EQ(adapter->width, c.screen.x);
  }
}

}  // namespace
}  // namespace lh::test
