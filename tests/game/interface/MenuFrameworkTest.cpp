// The menu stack, the greeting popup, menu animations on real time, and the small widgets.

#include "InterfaceFixture.h"

#include "engine/ui/UiActions.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/SwitchButton.h"
#include "game/interface/UIShower.h"

namespace lh::test {

LH_DEFINE_COMPONENT(TestScene)
LH_DEFINE_COMPONENT(TestPopup)

namespace {

class MenuStackTest : public InterfaceFixture {};

// The second argument of ShowMenu decides the case: true replaces the top menu, false pushes above
// it. The stack is carried from step to step, so the expected counts depend on the order of the
// calls.
TEST_F(MenuStackTest, ShowingInPlaceReplacesOnlyTheTopAndClosingReopensTheOneBeneath) {
  auto* mainMenu = menu<TestScene>(MenuName::MainMenu);
  auto* gameplay = menu<TestScene>(MenuName::Gameplay);
  auto* win = menu<TestScene>(MenuName::Win);
  auto* setting = menu<TestPopup>(MenuName::Setting);

  // Nothing open yet: closing does nothing, showing in place just pushes.
  controller->CloseMenu(true);
  EXPECT_TRUE(stack().empty());
  controller->ShowMenu(mainMenu, true);
  EXPECT_EQ(stack(), std::vector<MenuBase*>{mainMenu});

  controller->ShowGameplayUI();  // in place of the main menu
  EXPECT_EQ(stack(), std::vector<MenuBase*>{gameplay});
  EXPECT_EQ(mainMenu->offs, 1);

  controller->ShowMenu(setting, false);  // on top
  EXPECT_EQ(stack(), (std::vector<MenuBase*>{gameplay, setting}));
  // Later siblings are drawn over earlier ones, so a menu that opens has to become the canvas's
  // last child.
  EXPECT_EQ(canvasObject->transform().children().back(), &setting->transform()) << "drawn above its siblings";

  controller->ShowWinScene();  // pops only the popup: the gameplay screen stays beneath
  EXPECT_EQ(stack(), (std::vector<MenuBase*>{gameplay, win}));
  EXPECT_EQ(setting->offs, 1);
  EXPECT_EQ(gameplay->offs, 0);

  // Counted from here, so the checks below see only what the two ways of closing add.
  const int gameplayOns = gameplay->ons;
  controller->CloseMenu(true);  // the one beneath opens again (its animation replays)
  EXPECT_EQ(stack(), std::vector<MenuBase*>{gameplay});
  EXPECT_EQ(gameplay->ons, gameplayOns + 1);

  controller->ShowMenu(setting, false);
  controller->CloseMenu(false);
  EXPECT_EQ(gameplay->ons, gameplayOns + 1) << "closing without showPrevious leaves the one beneath alone";

  controller->ShowMenu(setting, false);
  controller->CloseAllMenus();
  EXPECT_TRUE(stack().empty());
  // The first Off this screen receives: being covered by the popup or the win screen, and being
  // reopened, did not turn it off.
  EXPECT_EQ(gameplay->offs, 1);
}

TEST_F(MenuStackTest, UnknownMenuIsSkippedAndStartHidesEveryMenuThenShowsTheMainMenu) {
  auto* mainMenu = menu<TestScene>(MenuName::MainMenu);
  auto* gameplay = menu<TestScene>(MenuName::Gameplay);
  world.step();  // the controller's first frame
  EXPECT_EQ(stack(), std::vector<MenuBase*>{mainMenu});
  EXPECT_TRUE(mainMenu->gameObject().activeSelf());
  EXPECT_FALSE(gameplay->gameObject().activeSelf());
  EXPECT_EQ(gameplay->wipedList[0]->anchoredPosition, glm::vec2(-800, 0)) << "wiped parts wait off screen";
  // Popped parts wait at zero scale, so that opening has something to grow from.
  EXPECT_EQ(gameplay->poppedList[0]->transform().localScale(), glm::vec3(0));

  controller->ShowShopScene();  // no shop in this scene
  // A name with no registered menu must leave the stack untouched. Taking the top off before the
  // lookup would lose the main menu here.
  EXPECT_EQ(stack(), std::vector<MenuBase*>{mainMenu});
  EXPECT_EQ(controller->GetMenu(MenuName::Shop), nullptr);
}

// One row of the greeting table: the profile's state before the main menu is shown, and the menu
// expected on top afterwards. MainMenu there means that no popup opens.
struct GreetingCase {
  int progress;
  bool dailyReady;
  bool hasRate;
  MenuName top;
};

TEST_F(MenuStackTest, GreetingPopupIsTheDailyRewardWhenReadyElseTheRatingRequestWhenDue) {
  // Progress 3 and 6 bring the rating request, 0 and 4 do not. At 3 a ready daily reward goes
  // before it, and an earlier rating suppresses it.
  const GreetingCase cases[] = {
      {3, false, false, MenuName::RateUs},     {6, false, false, MenuName::RateUs},
      {3, true, false, MenuName::DailyReward}, {4, true, true, MenuName::DailyReward},
      {0, false, false, MenuName::MainMenu},   {4, false, false, MenuName::MainMenu},
      {3, false, true, MenuName::MainMenu},
  };
  menu<TestScene>(MenuName::MainMenu);
  menu<TestPopup>(MenuName::DailyReward);
  menu<TestPopup>(MenuName::RateUs);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "progress " << c.progress << " daily " << c.dailyReady << " rated " << c.hasRate);
    // The rows share one world, so the menus and sounds of the last row are cleared before the
    // next.
    controller->CloseAllMenus();
    clearSounds();
    auto& data = profile->UserData();
    data.currentProgress = c.progress;
    data.hasRate = c.hasRate;
    // The profile's clock stands at noon on 10 March. A claim on the 9th makes the reward ready,
    // while one at eight on the 10th does not.
    data.lastDailyReward = c.dailyReady ? DateTime::FromParts(2026, 3, 9, 8, 0, 0) : DateTime::FromParts(2026, 3, 10, 8, 0, 0);
    controller->ShowMainMenu();
    ASSERT_FALSE(stack().empty());
    EXPECT_EQ(stack().front()->id(), MenuName::MainMenu);
    EXPECT_EQ(stack().back()->id(), c.top);
    EXPECT_LE(stack().size(), 2u) << "one greeting popup at most";
    // Compares two truths: the daily sound, alone and once, is heard exactly when the daily popup
    // is on top.
    EXPECT_EQ(sounds() == std::vector<UISound>{UISound::DailyRewardOn}, c.top == MenuName::DailyReward);
  }
}

class MenuAnimationTest : public InterfaceFixture {};

TEST_F(MenuAnimationTest, PopupOpensAndClosesWhileTheBattleClockIsStopped) {
  auto* popup = menu<TestPopup>(MenuName::Setting);
  world.step();
  // With the scaled clock at zero, an animation that ran on battle time would stay at its starting
  // values, and the checks below would fail.
  world.clock().timeScale = 0;  // the battle is paused
  controller->ShowMenu(popup, false);
  world.stepSeconds(1.5f);
  EXPECT_FLOAT_EQ(popup->popUpTransform->transform().localScale().x, 1);
  EXPECT_NEAR(popup->bgMask->alpha(), popup->bgFaded, 1e-4f);
  EXPECT_NEAR(popup->wipedList[0]->anchoredPosition.x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(popup->poppedList[0]->transform().localScale().x, 1);

  controller->CloseMenu(true);
  EXPECT_EQ(popup->poppedList[0]->transform().localScale(), glm::vec3(0)) << "popped parts vanish at once";
  // Checked before any step: the object has to stay active while its panel shrinks, as an inactive
  // one would vanish at once.
  EXPECT_TRUE(popup->gameObject().activeSelf()) << "hidden only when the panel has shrunk";
  world.stepSeconds(0.5f);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_NEAR(popup->bgMask->alpha(), 0, 1e-4f);
}

TEST_F(MenuAnimationTest, SceneWithoutWipedPartsHidesAtOnceAndAMenuReopenedWhileClosingStaysOpen) {
  auto* bare = menu<TestScene>(MenuName::Win, /*withParts=*/false);
  auto* scene = menu<TestScene>(MenuName::MainMenu);
  world.step();  // shows the main menu
  bare->On();
  bare->Off();
  // With no parts to slide out there is nothing to wait for, so Off hides the object within the
  // call.
  EXPECT_FALSE(bare->gameObject().activeSelf());

  world.stepSeconds(0.5f);
  scene->Off();
  scene->On();  // before its slide out has ended
  // Long enough for the hide begun by Off to have come due. If On did not cancel it, the reopened
  // menu would disappear here.
  world.stepSeconds(1.0f);
  EXPECT_TRUE(scene->gameObject().activeSelf());
  EXPECT_NEAR(scene->wipedList[0]->anchoredPosition.x, 0, 1e-3f);
}

class WidgetTest : public InterfaceFixture {};

TEST_F(WidgetTest, ExtendButtonThatIsNotInteractableNeitherShrinksNorSoundsNorCalls) {
  RectTransform* rt = node("Button", nullptr, {200, 100});
  // Gives the pointer something to hit. Without it the disabled half of the test would pass simply
  // because no press reached the button.
  rt->gameObject().addComponent<Image>();
  auto* button = rt->gameObject().addComponent<ExtendButton>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  world.step();
  UiInput& input = world.system<UiInput>();
  const glm::vec2 at = rt->screenRect().centre();

  button->setInteractable(false);
  input.pointerDown(world, at);
  // Looked at between down and up, because the pressed scale lasts only while the pointer is held.
  EXPECT_FLOAT_EQ(rt->transform().localScale().x, 1);
  input.pointerUp(world, at);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(sounds().empty());

  button->setInteractable(true);
  input.pointerDown(world, at);
  EXPECT_FLOAT_EQ(rt->transform().localScale().x, ExtendButton::kPressedScale);
  input.pointerUp(world, at);
  EXPECT_FLOAT_EQ(rt->transform().localScale().x, 1);
  EXPECT_EQ(clicks, 1);
  // Sounds are not cleared between the halves, so a single click also confirms that the disabled
  // press was silent.
  EXPECT_EQ(sounds(), std::vector<UISound>{UISound::BtnClick});
}

TEST_F(WidgetTest, SwitchAsksThroughItsActionsAndShowerKeepsTheExtraElementThroughTheFirstCleanUp) {
  RectTransform* rt = node("Switch", nullptr);
  rt->gameObject().addComponent<Image>();
  auto* sw = rt->gameObject().addComponent<SwitchButton>();
  sw->on = &node("On", &rt->gameObject())->gameObject();
  sw->off = &node("Off", &rt->gameObject())->gameObject();
  // The switch is its own target: a tap finds these methods by name, and the outcome shows in its
  // own `isOn`.
  sw->toggleOn = {{sw, "ToggleOn", ""}};
  sw->toggleOff = {{sw, "ToggleOff", ""}};
  world.step();
  sw->SetToggle(true);
  EXPECT_TRUE(sw->isOn);
  EXPECT_TRUE(sw->on->activeSelf());
  EXPECT_FALSE(sw->off->activeSelf());
  world.system<UiInput>().pointerDown(world, rt->screenRect().centre());
  world.system<UiInput>().pointerUp(world, rt->screenRect().centre());
  EXPECT_FALSE(sw->isOn);
  EXPECT_TRUE(sw->off->activeSelf());

  auto* shower = node("Shower", nullptr)->gameObject().addComponent<UIShower>();
  // The position in the list is the numeric value of the menu name, so four elements cover the
  // values 0 to 3 used below.
  for (int i = 0; i < 4; ++i) shower->showingList.push_back(&node("E" + std::to_string(i), &shower->gameObject())->gameObject());
  // Has to come before SingleShow, whose clean-up hides the other elements: 0 and 1 go dark, 2 is
  // the one asked for, and 3 stays as the extra.
  shower->ExtraShow(MenuName::DailyReward /*3*/, true);
  shower->SingleShow(MenuName::Setting /*2*/);
  EXPECT_FALSE(shower->element(0)->activeSelf());
  EXPECT_FALSE(shower->element(1)->activeSelf());
  EXPECT_TRUE(shower->element(2)->activeSelf());
  EXPECT_TRUE(shower->element(3)->activeSelf()) << "the extra element survives the clean-up";
  shower->SingleShow(MenuName::Shop /*1*/);
  EXPECT_FALSE(shower->element(2)->activeSelf());
  EXPECT_TRUE(shower->element(1)->activeSelf());
  EXPECT_EQ(shower->GetElement(MenuName::Shop), shower->element(1));
}

}  // namespace
}  // namespace lh::test
