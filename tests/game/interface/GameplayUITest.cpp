// The battle's head-up display: unit buttons (order, looks, selection), the energy threshold
// and its pulse, the speed control, the boosters and their advertisement, and the spawn bar.

#include "InterfaceFixture.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/MapUIProgress.h"

#include <cmath>

namespace lh::test {
namespace {

// Assembles the battle screen by hand, with plain nodes in place of the real layout, and registers
// it with the controller. Tests start a battle through play and then read the widgets' state.
class GameplayUITest : public InterfaceFixture {
 protected:
  void SetUp() override {
    InterfaceFixture::SetUp();
    RectTransform* root = node("Gameplay", nullptr, {576, 1024});
    GameObject* g = &root->gameObject();
    screen = g->addComponent<GameplayUI>();
    screen->energyText = node("EnergyText", g)->gameObject().addComponent<Text>();
    screen->levelText = node("LevelText", g)->gameObject().addComponent<Text>();
    screen->speedUpText = node("SpeedText", g)->gameObject().addComponent<Text>();
    RectTransform* bar = node("Energy", g, {300, 20});
    screen->energySlider = bar->gameObject().addComponent<Slider>();
    RectTransform* spawn = node("Spawn", g, {300, 20});
    screen->spawnProgress = spawn->gameObject().addComponent<Slider>();
    screen->energyIcon = &node("EnergyIcon", g)->gameObject();
    screen->adsIcon = &node("AdsIcon", g)->gameObject();
    screen->energyBtn = &node("EnergyBtn", g)->gameObject();
    screen->speedUpArrow = &node("SpeedHint", g)->gameObject();
    screen->arrow = &node("Needle", g)->gameObject();
    screen->unitParent = &node("Units", g, {500, 120})->gameObject();

    // The unit button template, outside the row, its click bound in the layout's way.
    RectTransform* tmpl = node("UnitButton", g, {100, 120});
    // Stays inactive as a pattern: the buttons a player sees are copies of it in the row.
    tmpl->gameObject().setActive(false);
    auto* b = tmpl->gameObject().addComponent<UnitButton>();
    b->bgImg = tmpl->gameObject().addComponent<Image>();
    b->priceText = node("Price", &tmpl->gameObject())->gameObject().addComponent<Text>();
    b->nameText = node("Name", &tmpl->gameObject())->gameObject().addComponent<Text>();
    b->icon = node("Icon", &tmpl->gameObject())->gameObject().addComponent<Image>();
    b->blur = &node("Blur", &tmpl->gameObject())->gameObject();
    auto* click = tmpl->gameObject().addComponent<Button>();
    // The click is bound by target and method name. The target is the template's own UnitButton,
    // so a copy works only if its binding is moved over to the copy.
    click->onClickActions = {{b, "OnClickUnit", ""}};
    screen->unitButton = b;

    // Walks over the addresses of the two fields, so both boosters are built alike and stored in
    // the screen through the pointer.
    for (auto* field : {&screen->unitBooster, &screen->kitBooster}) {
      RectTransform* item = node("Booster", g);
      auto* booster = item->gameObject().addComponent<BoosterItemUI>();
      booster->numText = node("Count", &item->gameObject())->gameObject().addComponent<Text>();
      booster->adsBtn = &node("Ads", &item->gameObject())->gameObject();
      *field = booster;
    }
    // Added before the step below, so the screen is already on the controller's list when that
    // frame runs.
    controller->_menus.push_back(screen);
    g->setActive(false);
    world.step();
  }

  // Starts a battle with the given energy. Levels are changed on each map, so it does not matter
  // which one the profile is on. The change has to come before ResetEnergy, which fills up to the
  // level's value, and before the screen is shown.
  void play(int levelEnergy = 60) {
    for (auto& map : maps.maps)
      for (auto& l : map->levels) l->energy = levelEnergy;
    gameController->BackToGame();
    energy->ResetEnergy();
    controller->ShowGameplayUI();
    world.step();
  }
  // Reads the costs in child order, which is the order on screen. Buttons already marked as
  // destroyed can still hang in the row and are skipped, or a rebuilt row would seem doubled.
  std::vector<int> buttonCosts() const {
    std::vector<int> costs;
    for (Transform* t : screen->unitParent->transform().children())
      if (auto* b = t->gameObject().getComponent<UnitButton>(); b && !t->gameObject().isDestroyed())
        costs.push_back(std::stoi(b->priceText->text));
    return costs;
  }
  // Looks a button up by its unit kind among those the screen keeps, passing over references that
  // are empty. Null means the row has no such kind.
  UnitButton* buttonOf(UnitType kind) const {
    for (auto& b : screen->unitButtons)
      if (b && b->pData->id == kind) return b.get();
    return nullptr;
  }

  GameplayUI* screen = nullptr;
};

TEST_F(GameplayUITest, UnitButtonsAreOrderedByCostAndTheSelectedKindIsChosenAgain) {
  // Set before the screen is shown, since the row picks its selected button from this kind while
  // it is built.
  spawner->unitSpawn = UnitType::P_Tank;
  play();
  EXPECT_EQ(buttonCosts(), (std::vector<int>{10, 20, 30})) << "equipped order was 30, 10, 20";
  EXPECT_EQ(screen->levelText->text, "Level 1");
  ASSERT_NE(buttonOf(UnitType::P_Tank), nullptr);
  EXPECT_TRUE(buttonOf(UnitType::P_Tank)->isSelected());
  EXPECT_EQ(buttonOf(UnitType::P_Goku)->nameText->text, "Goku") << "the name the shop shows, not the identifier";

  // A tap on another copy selects it: the binding points at the copy, not the template.
  UnitButton* goku = buttonOf(UnitType::P_Goku);
  // Presses the Button component, so the copied binding is what gets tested and not a direct call
  // of the handler.
  goku->gameObject().getComponent<Button>()->press();
  EXPECT_EQ(spawner->unitSpawn, UnitType::P_Goku) << "the placement controller places the kind tapped";
  EXPECT_TRUE(goku->isSelected());
  EXPECT_EQ(buttonOf(UnitType::P_Tank)->bgImg->sprite, buttonOf(UnitType::P_Tank)->bg) << "the old one looks plain again";

  // Shown again (a retry): the row is rebuilt, not doubled.
  controller->ShowMenu(screen, true);
  // Switched off first, so that showing the screen activates it again and builds the row a second
  // time.
  screen->gameObject().setActive(false);
  controller->ShowGameplayUI();
  world.step();
  EXPECT_EQ(buttonCosts(), (std::vector<int>{10, 20, 30}));
}

TEST_F(GameplayUITest, SelectedButtonLooksGreyWhileUnaffordableAndGreenOnceAffordable) {
  spawner->unitSpawn = UnitType::P_Swat;  // costs 30
  play();
  UnitButton* swat = buttonOf(UnitType::P_Swat);
  ASSERT_TRUE(swat && swat->isSelected());
  EXPECT_EQ(swat->bgImg->sprite, swat->green);
  EXPECT_TRUE(swat->blur->activeSelf());

  // 60 less 40 leaves 20, which still pays for the units at 10 and 20 but not for the selected one
  // at 30.
  ASSERT_TRUE(energy->BuyUnit(40));  // 20 left
  EXPECT_EQ(swat->bgImg->sprite, swat->grayBg) << "selected but unaffordable stays grey";
  EXPECT_FALSE(swat->blur->activeSelf());
  EXPECT_EQ(buttonOf(UnitType::P_Tank)->bgImg->sprite, buttonOf(UnitType::P_Tank)->bg);

  // 20 and 10 make exactly 30, so having just the price counts as affordable.
  energy->AddEnergy(10);  // 30: exactly its cost
  EXPECT_EQ(swat->bgImg->sprite, swat->green);
  EXPECT_TRUE(swat->blur->activeSelf());
  EXPECT_EQ(screen->energyText->text, "30/60");
}

// A starting energy, the energy left, and which of the two icons is expected then. Both flags may
// be false, as there is a range in which neither icon shows.
struct EnergyCase {
  int levelEnergy;
  int energy;
  bool energyIcon, refill;
};

TEST_F(GameplayUITest, RefillIsOfferedAndPulsesBelowHalfTheStartingEnergy) {
  // With a start of 60 the refill appears at 29 and not at 30, half the start. The energy icon
  // goes by a fixed amount: it shows at 50 and not at 49, and with a start of 40 it stays hidden
  // even when full.
  const EnergyCase cases[] = {
      {60, 60, true, false}, {60, 50, true, false}, {60, 49, false, false}, {60, 30, false, false},
      {60, 29, false, true}, {60, 0, false, true},  {40, 40, false, false}, {40, 19, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.levelEnergy << " energy " << c.energy);
    play(c.levelEnergy);
    EXPECT_EQ(screen->energyThresshold, c.levelEnergy / 2);
    // Spends down to the energy wanted. In the cases that stay full this buys for 0.
    energy->BuyUnit(c.levelEnergy - c.energy);
    // Long enough for the slider to ease to its new value before it is compared.
    world.stepSeconds(0.7f);
    EXPECT_EQ(screen->energyIcon->activeSelf(), c.energyIcon);
    EXPECT_EQ(screen->adsIcon->activeSelf(), c.refill);
    EXPECT_EQ(tweens::isTweening(screen->energyBtn->transform()), c.refill);
    // Checked without a pulse only, since a running pulse may be anywhere in its swing.
    if (!c.refill) {
      EXPECT_FLOAT_EQ(screen->energyBtn->transform().localScale().x, 1);
    }
    // The slider holds a share from 0 to 1, so 30 of 60 reads 0.5. The cast keeps the division
    // from being done in whole numbers.
    EXPECT_NEAR(screen->energySlider->value, static_cast<float>(c.energy) / c.levelEnergy, 1e-4f);
    energy->ResetEnergy();  // back to full: the pulse stops at scale 1
    EXPECT_FALSE(tweens::isTweening(screen->energyBtn->transform()));
    EXPECT_FLOAT_EQ(screen->energyBtn->transform().localScale().x, 1);
    // The cases share one world, so the screen is closed and given time to go before play shows it
    // again.
    controller->CloseAllMenus();
    world.stepSeconds(0.5f);
  }
}

TEST_F(GameplayUITest, SpeedControlCyclesAndOnlyFasterSpeedsAreAnnounced) {
  play();
  EXPECT_EQ(screen->speedUpText->text, "1x");
  EXPECT_TRUE(notices().empty());
  // The tiers run 1x, 1.5x, 2x and back to 1x, so two clicks reach the fastest.
  screen->ClickSpeedUp();
  screen->ClickSpeedUp();
  EXPECT_FLOAT_EQ(clock->speedUpFactor(), 2);
  EXPECT_EQ(screen->speedUpText->text, "2x");
  EXPECT_FALSE(screen->speedUpArrow->activeSelf()) << "no faster tier to hint at";
  world.stepSeconds(0.5f);
  // The needle rests at -60 degrees, which may be reported as 300. Adding 60 and taking the
  // remainder by 360 gives 0 for both.
  EXPECT_NEAR(std::remainder(screen->arrow->transform().localEulerAngles().z + 60, 360.0f), 0, 0.01f);
  screen->ClickSpeedUp();
  EXPECT_FLOAT_EQ(clock->speedUpFactor(), 1);
  EXPECT_TRUE(screen->speedUpArrow->activeSelf());
  // Three clicks but two notices: going back to 1x is silent.
  EXPECT_EQ(notices(), (std::vector<std::string>{"Speed Up 1.5x", "Speed Up 2x"}));

  // The next battle starts at most at 1.5x.
  screen->SpeedUp(2);
  controller->CloseAllMenus();
  world.stepSeconds(0.5f);
  play();
  EXPECT_FLOAT_EQ(clock->speedUpFactor(), 1.5f);
  // Index 1 is the 1.5x tier, so index and factor were lowered together.
  EXPECT_EQ(screen->speedUpIndex, 1);
}

TEST_F(GameplayUITest, EmptyBoosterOffersAnAdvertisementThatGrantsOnlyWhenWatched) {
  play();
  BoosterItemUI* unit = screen->unitBooster.get();
  // at throws when the key is missing, so this also shows that an entry exists before a booster is
  // gained.
  EXPECT_EQ(profile->UserData().obtainBoosters.at(BoosterType::Unit), 0) << "a zero entry is made";
  EXPECT_TRUE(unit->adsBtn->activeSelf());
  EXPECT_FALSE(unit->numText->gameObject().activeSelf());

  // An advertisement closed early must give nothing and send no event.
  services.answer = ScriptedServices::Card::Close;
  unit->OnAdsClick();
  afterAd();
  EXPECT_EQ(profile->UserData().obtainBoosters.at(BoosterType::Unit), 0);
  EXPECT_TRUE(events().empty());

  services.answer = ScriptedServices::Card::Watch;
  unit->OnAdsClick();
  afterAd();
  // Both cards count as shown, the closed one too, while the three boosters come from the watched
  // one.
  EXPECT_EQ(services.cardsShown, 2);
  EXPECT_EQ(profile->UserData().obtainBoosters.at(BoosterType::Unit), 3);
  EXPECT_FALSE(unit->adsBtn->activeSelf());
  EXPECT_EQ(unit->numText->text, "3");
  EXPECT_EQ(events(), std::vector<std::string>{"watch_ads_for_object_booster_Unit"});

  // The energy refill too: only a watched advertisement refills.
  energy->BuyUnit(50);
  services.answer = ScriptedServices::Card::Close;
  screen->ResetEnergy();
  afterAd();
  // 50 of the 60 were spent, and the closed advertisement leaves the 10 as they are.
  EXPECT_EQ(energy->CurrentEnergy(), 10);
  services.answer = ScriptedServices::Card::Watch;
  screen->ResetEnergy();
  afterAd();
  EXPECT_EQ(energy->CurrentEnergy(), 60);
  EXPECT_EQ(events().back(), "watch_ads_for_energy");

  // No advertisement to be had: the player is told, and nothing is refilled.
  services.services->localAds().setFill(AdFill::FailLoad);
  screen->ResetEnergy();  // spends the one still loaded; the next load finds none
  // Gives the running advertisement time to finish and the next load time to fail.
  world.stepFrames(3);
  // Spent after that last refill, so there is something a wrong refill would change: 60 less 50
  // leaves 10.
  energy->BuyUnit(50);
  // Compared against the count so far, because earlier steps of this test have already shown
  // cards.
  const int cards = services.cardsShown;
  screen->ResetEnergy();
  world.stepFrames(3);
  EXPECT_EQ(services.cardsShown, cards) << "no card without an advertisement";
  EXPECT_EQ(energy->CurrentEnergy(), 10);
  ASSERT_FALSE(notices().empty());
  EXPECT_EQ(notices().back(), MenuServices::kNoAdsNotice);
}

TEST_F(GameplayUITest, ShownScreenEasesItsSpawnBarToTheBattlesProgress) {
  controller->ShowGameplayUI();
  world.step();
  EXPECT_EQ(controller->TopMenu(), screen);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  screen->SetSpawnProgress(0.5f);
  // The bar moves to the new value over time, so it is compared after half a second and not at
  // once.
  world.stepSeconds(0.5f);
  EXPECT_NEAR(screen->spawnProgress->value, 0.5f, 1e-4f);
  controller->CloseAllMenus();
  EXPECT_TRUE(stack().empty());
}

TEST_F(GameplayUITest, ProgressBarMarksThePassedLevelsOfTheCurrentMapAndNamesTheNextMap) {
  RectTransform* bar = node("Progress", nullptr, {500, 60});
  // Inactive while its fields are filled in. The bar builds its markers when it is activated and
  // needs the row and the marker by then.
  bar->gameObject().setActive(false);
  auto* progress = bar->gameObject().addComponent<MapUIProgress>();
  progress->currMap = node("Curr", &bar->gameObject())->gameObject().addComponent<Image>();
  progress->nextMap = node("Next", &bar->gameObject())->gameObject().addComponent<Image>();
  GameObject* row = &node("Row", &bar->gameObject())->gameObject();
  progress->lvParent = row;
  RectTransform* marker = node("Marker", &bar->gameObject(), {40, 40});
  progress->lvImg = marker->gameObject().addComponent<Image>();
  marker->gameObject().setActive(false);

  // 17 divided by 7 levels a map is 2, the third map, with a remainder of 3: three markers in that
  // map's colours and four grey ones. The next map would be number 3, which wraps to 0, Map1.
  profile->UserData().currentProgress = 7 * 2 + 3;  // Map3, level index 3
  bar->gameObject().setActive(true);
  EXPECT_EQ(progress->currMap->sprite, "map_Map3");
  EXPECT_EQ(progress->nextMap->sprite, "map_Map1") << "the map after the last is the first";
  ASSERT_EQ(row->transform().children().size(), 7u);
  std::vector<std::string> sprites;
  for (Transform* t : row->transform().children()) sprites.push_back(t->gameObject().getComponent<Image>()->sprite);
  EXPECT_EQ(sprites, (std::vector<std::string>{"turret_Map3", "turret_Map3", "turret_Map3", "turret_gray", "turret_gray",
                                               "turret_gray", "turret_gray"}));
  bar->gameObject().setActive(false);
  bar->gameObject().setActive(true);
  // The step lets the markers of the first build leave the row before the children are counted.
  world.step();
  EXPECT_EQ(row->transform().children().size(), 7u) << "rebuilt, not doubled";
}

}  // namespace
}  // namespace lh::test
