// The shop: the order and look of the unit cards, the shared action buttons of the selected
// card, buying and unlocking, upgrading to the top level, the squad, the booster and coin
// cards, and the tab animations.

#include "EconomyFixture.h"

#include <algorithm>

namespace lh::test {
namespace {

using U = UnitType;

// Every test starts with the shop open on the fixture's profile, in which the swat and the tank
// are owned, equipped and at level 1. Tests that need another state write it into the profile and
// then select a card, so that the shared buttons follow.
class ShopTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    openShop();
  }
  // Reads the shop's own list of cards, which runs across all three sections.
  std::vector<U> cardKinds() const {
    std::vector<U> out;
    for (auto& c : shop->unitItems) out.push_back(c->kind());
    return out;
  }
  // Reads one section as it is laid out on screen: the children in order, leaving out inactive
  // ones and any that are not unit cards.
  std::vector<U> listed(const Ref<RectTransform>& list) const {
    std::vector<U> out;
    for (Transform* k : list->transform().children())
      if (auto* c = k->gameObject().getComponent<ShopUnitItemUI>(); c && k->gameObject().activeSelf()) out.push_back(c->kind());
    return out;
  }
};

TEST_F(ShopTest, OpensWithOwnedKindsFirstAndTheFirstOwnedKindSelected) {
  EXPECT_EQ(cardKinds(), (std::vector<U>{U::P_Swat, U::P_Tank, U::P_Goku, U::P_CameraMan})) << "no card for a hidden kind";
  // The sorting reaches the configuration itself and not just the cards, so code that reads
  // `dataDetails` by index after the shop has opened sees the owned kinds first.
  EXPECT_EQ(gameData->playerUnitConfig()->dataDetails[1]->id, U::P_Tank) << "the configuration keeps the new order";
  // Each section keeps the overall order among its own cards, so the owned swat comes before the
  // camera man.
  EXPECT_EQ(listed(shop->normalContent), (std::vector<U>{U::P_Swat, U::P_CameraMan}));
  EXPECT_EQ(listed(shop->vipContent), (std::vector<U>{U::P_Tank}));
  EXPECT_EQ(listed(shop->legendaryContent), (std::vector<U>{U::P_Goku}));

  EXPECT_EQ(shop->curUnitShowing, U::P_Swat);
  EXPECT_EQ(shop->selectedItem(), card(U::P_Swat));
  EXPECT_FALSE(shown(shop->priceBtn));
  EXPECT_FALSE(shown(shop->adsBtn));
  EXPECT_TRUE(shown(shop->upgradeBtn));
  EXPECT_TRUE(shown(shop->adsToUpgradeBtn));
  EXPECT_EQ(labelOf(shop->upgradeBtn), "300") << "the next upgrade's price";
  EXPECT_EQ(labelOf(shop->adsToUpgradeBtn), "0/1");
  EXPECT_EQ(shop->equippedText->text, "Equipped: 2/2");
  EXPECT_EQ(shop->infoPanel->hpText->text, "100");
  EXPECT_EQ(shop->infoPanel->atkText->text, "10");
  EXPECT_EQ(shop->infoPanel->levelText->text, "1");

  // Owned blue, dear red, the rest gray; ticks on equipped cards, locks on kinds not owned.
  EXPECT_EQ(card(U::P_Swat)->bg->sprite, card(U::P_Swat)->blueBg);
  EXPECT_EQ(card(U::P_Goku)->bg->sprite, card(U::P_Goku)->redBg);
  EXPECT_EQ(card(U::P_CameraMan)->bg->sprite, card(U::P_CameraMan)->grayBg);
  EXPECT_TRUE(shownImage(card(U::P_Tank)->tickIcon));
  EXPECT_FALSE(shownImage(card(U::P_Goku)->tickIcon));
  EXPECT_EQ(card(U::P_CameraMan)->nameText->text, "Camera Man");
  EXPECT_EQ(card(U::P_CameraMan)->iconLabel->text, "CM");
  EXPECT_TRUE(shownImage(card(U::P_Goku)->lockIcon));
  EXPECT_FALSE(shownImage(card(U::P_Swat)->lockIcon));
}

TEST_F(ShopTest, BuyingAKindNeedsItsCoinsAndThenTurnsTheCardBlue) {
  // A kind not owned brings up the coin and advertisement buttons in place of the two upgrade
  // buttons.
  tap(card(U::P_CameraMan));
  EXPECT_TRUE(shown(shop->priceBtn));
  EXPECT_TRUE(shown(shop->adsBtn));
  EXPECT_FALSE(shown(shop->upgradeBtn));
  EXPECT_EQ(labelOf(shop->priceBtn), "3500");
  EXPECT_EQ(labelOf(shop->adsBtn), "0/4");

  // One coin short of the 3500. The purse changes after the card was selected, so the button has
  // to check the coins at the moment of the click.
  profile->SetCoin(3499);
  shop->priceBtn->Click().invoke();
  EXPECT_EQ(lastNotice(), "Not enough coin");
  EXPECT_EQ(coins(), 3499);
  EXPECT_FALSE(profile->IsUnitObtained(U::P_CameraMan));

  profile->SetCoin(5000);
  shop->priceBtn->Click().invoke();
  EXPECT_EQ(coins(), 1500);
  EXPECT_TRUE(profile->IsUnitObtained(U::P_CameraMan));
  EXPECT_EQ(card(U::P_CameraMan)->bg->sprite, card(U::P_CameraMan)->blueBg);
  EXPECT_FALSE(shownImage(card(U::P_CameraMan)->lockIcon));
  EXPECT_FALSE(shown(shop->priceBtn)) << "owned now";
  EXPECT_FALSE(shown(shop->upgradeBtn)) << "a kind of one level is at its top already";
  EXPECT_FALSE(shown(shop->adsToUpgradeBtn));
}

TEST_F(ShopTest, ExactlyThePriceBuysOneCoinShortDoesNot) {
  enum class Deal { Buy, Upgrade };
  struct Case {
    U kind;
    Deal deal;
    int price;  // the kind's price, or that of its level 2
  };
  const Case cases[] = {{U::P_CameraMan, Deal::Buy, 3500}, {U::P_Swat, Deal::Upgrade, 300}, {U::P_Tank, Deal::Upgrade, 1200}};
  for (const Case& c : cases) {
    // Zero comes first, so the round that is one coin short follows a deal that went through. The
    // lines below must therefore undo ownership and level each time, or the second round would
    // find the kind already bought or upgraded.
    for (int shortBy : {0, 1}) {
      SCOPED_TRACE(fmt::format("{} with {} coin(s) short", enumName(c.kind), shortBy));
      auto& owned = profile->UserData().obtainUnits;
      owned.erase(std::remove(owned.begin(), owned.end(), c.kind), owned.end());
      // An upgrade needs the kind owned, while a purchase needs it absent, which the erase above
      // has ensured.
      if (c.deal == Deal::Upgrade) owned.push_back(c.kind);
      profile->UserData().unitLevelData[c.kind] = 1;
      // Notices pile up over the rounds, so each round compares with the count taken at its start.
      const size_t told = notices().size();
      profile->SetCoin(c.price - shortBy);
      // Selects the card again after the profile was changed underneath it. This is not a tap,
      // because tapping an owned card also changes the squad.
      shop->OnChangeItem(card(c.kind));
      (c.deal == Deal::Buy ? shop->priceBtn : shop->upgradeBtn)->Click().invoke();
      // Success is read from the profile rather than from the card or its buttons.
      const bool done = c.deal == Deal::Buy ? profile->IsUnitObtained(c.kind) : level(c.kind) == 2;
      if (shortBy == 0) {
        EXPECT_TRUE(done);
        // The exact price is enough and leaves nothing: 300 coins for a price of 300 end at 0.
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(notices().size(), told);
      } else {
        EXPECT_FALSE(done);
        EXPECT_EQ(coins(), c.price - 1);
        // Exactly one notice per refusal. The assertion also guards the `back()` below against an
        // empty list.
        ASSERT_EQ(notices().size(), told + 1);
        EXPECT_EQ(notices().back(), "Not enough coin");
      }
    }
  }
}

TEST_F(ShopTest, AdvertisementsUnlockAKindOnlyWhenWatchedToTheEnd) {
  // The click only opens the advertisement; its outcome arrives through afterAd, so the label and
  // the profile are read after both. `services.answer` has to be set before the click.
  auto watch = [&] {
    shop->adsBtn->Click().invoke();
    afterAd();
  };
  tap(card(U::P_Goku));
  services.answer = ScriptedServices::Card::Close;
  watch();
  EXPECT_EQ(labelOf(shop->adsBtn), "0/3") << "closed early: nothing counted";
  services.answer = ScriptedServices::Card::Watch;
  watch();
  watch();
  EXPECT_EQ(labelOf(shop->adsBtn), "2/3");
  EXPECT_FALSE(profile->IsUnitObtained(U::P_Goku));
  // The third full view completes 3/3 and unlocks the kind without any coins.
  watch();
  // One card closed early and three watched. The event count below is 3, so the closed one is not
  // reported.
  EXPECT_EQ(services.cardsShown, 4);
  EXPECT_TRUE(profile->IsUnitObtained(U::P_Goku));
  EXPECT_EQ(card(U::P_Goku)->bg->sprite, card(U::P_Goku)->blueBg);
  EXPECT_TRUE(shown(shop->upgradeBtn));
  const auto sent = events();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "watch_ads_for_object_unit P_Goku"), 3);
}

TEST_F(ShopTest, UpgradingByCoinsAndAdvertisementsStopsAtTheTopLevel) {
  profile->SetCoin(1000);
  // Level 2 costs 300, so 1000 coins become 700, and the buttons move on to the price and the
  // advertisement need of the next level.
  shop->upgradeBtn->Click().invoke();
  EXPECT_EQ(level(U::P_Swat), 2);
  EXPECT_EQ(coins(), 700);
  EXPECT_EQ(card(U::P_Swat)->pData->health, 120) << "the card carries the new level's record";
  EXPECT_EQ(shop->infoPanel->hpText->text, "120");
  EXPECT_EQ(labelOf(shop->upgradeBtn), "450");
  EXPECT_EQ(labelOf(shop->adsToUpgradeBtn), "0/2") << "the need of level 2";

  shop->adsToUpgradeBtn->Click().invoke();
  afterAd();
  // The first of two views only counts. The level rises with the second one, which shows that the
  // need is taken from the current level and not from level 1, where one view would do.
  EXPECT_EQ(level(U::P_Swat), 2);
  EXPECT_EQ(labelOf(shop->adsToUpgradeBtn), "1/2");
  shop->adsToUpgradeBtn->Click().invoke();
  afterAd();
  EXPECT_EQ(level(U::P_Swat), 3);
  EXPECT_EQ(coins(), 700) << "advertisements cost no coins";
  EXPECT_FALSE(shown(shop->upgradeBtn)) << "top level: neither upgrade button";
  EXPECT_FALSE(shown(shop->adsToUpgradeBtn));

  // Calls the card directly since both buttons are hidden by now. The card has to refuse on its
  // own and keep the coins.
  card(U::P_Swat)->OnUpgradeClick();
  EXPECT_EQ(lastNotice(), "Max level");
  EXPECT_EQ(coins(), 700);

  // The tank's next level costs 1200, so 100 coins fall short and its level stays at 1.
  profile->SetCoin(100);
  tap(card(U::P_Tank));
  shop->upgradeBtn->Click().invoke();
  EXPECT_EQ(lastNotice(), "Not enough coin");
  EXPECT_EQ(level(U::P_Tank), 1);
}

TEST_F(ShopTest, TappingOwnedCardsEquipsAndUnequipsWithinTheSquadLimit) {
  // Ownership is granted behind the shop's back, so the tap has to look it up in the profile.
  profile->UserData().obtainUnits.push_back(U::P_Goku);
  ShopUnitItemUI* goku = card(U::P_Goku);
  tap(goku);  // selects it and, owned, takes it into the full squad: the oldest leaves
  // The squad lists its oldest member first. With swat and tank filling both places, adding goku
  // drops the swat from the front and appends goku.
  EXPECT_EQ(profile->UserData().equippedUnits, (std::vector<U>{U::P_Tank, U::P_Goku}));
  EXPECT_TRUE(shownImage(goku->tickIcon));
  EXPECT_FALSE(shownImage(card(U::P_Swat)->tickIcon)) << "the card of the kind pushed out is refreshed";
  EXPECT_EQ(shop->equippedText->text, "Equipped: 2/2");

  // A second tap on an equipped card takes it out again, leaving one of two places filled.
  tap(goku);
  EXPECT_EQ(profile->UserData().equippedUnits, (std::vector<U>{U::P_Tank}));
  EXPECT_FALSE(shownImage(goku->tickIcon));
  EXPECT_EQ(shop->equippedText->text, "Equipped: 1/2");
  // The same tap that removed goku is refused here, because it would empty the squad.
  tap(card(U::P_Tank));
  EXPECT_EQ(profile->UserData().equippedUnits, (std::vector<U>{U::P_Tank})) << "the last kind stays";
  EXPECT_TRUE(shownImage(card(U::P_Tank)->tickIcon));

  // A kind pushed out that has no card refreshes nothing else.
  profile->UserData().obtainUnits.push_back(U::P_Barrie);
  // Barrie stands first and so is the one pushed out, yet the shop has no card for it. Looking up
  // the card to refresh must cope with finding none, and the tank's tick must survive.
  profile->UserData().equippedUnits = {U::P_Barrie, U::P_Tank};
  tap(goku);
  EXPECT_EQ(profile->UserData().equippedUnits, (std::vector<U>{U::P_Tank, U::P_Goku}));
  EXPECT_TRUE(shownImage(card(U::P_Tank)->tickIcon));
}

TEST_F(ShopTest, BoosterCardsGrantAtOnceAndCoinOffersAfterAnAdvertisement) {
  // Removes whatever the fixture granted, so that the counts start at "+0" and the card at its
  // locked look.
  profile->UserData().obtainBoosters.clear();
  shop->OnClickBoosterTab();
  for (auto& t : shop->titleBar) EXPECT_FALSE(t->activeSelf());
  ShopItemUI* first = shop->selectedItem();
  // The selected card is held as the common base type. The cast gives null for another sort of
  // card, and the assertion stops the test before it is used.
  auto* nuke = dynamic_cast<ShopBoosterItemUI*>(first);
  ASSERT_NE(nuke, nullptr);
  EXPECT_EQ(nuke->kind(), BoosterType::Nuke);
  // The section is shared between the tabs, so a count of two also shows that the unit cards have
  // left it.
  EXPECT_EQ(shop->normalContent->transform().children().size(), 2u) << "the kit, then the unit booster";
  EXPECT_EQ(labelOf(shop->priceBtn), "500") << "the price, truncated";
  EXPECT_EQ(labelOf(shop->adsBtn), "FREE");
  EXPECT_FALSE(shown(shop->upgradeBtn));
  EXPECT_EQ(nuke->remainTxt->text, "+0");
  EXPECT_TRUE(shownImage(nuke->lockIcon));

  profile->SetCoin(50);
  shop->priceBtn->Click().invoke();
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], 0) << "50 coins do not pay 500";
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(lastNotice(), "Not enough coin");
  profile->SetCoin(550);
  // The purse pays 500 of 550 and the booster arrives at once, which turns the card purple and its
  // count to "+1".
  shop->priceBtn->Click().invoke();
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], 1);
  EXPECT_EQ(coins(), 50) << "the price shown is the price taken";
  EXPECT_EQ(nuke->remainTxt->text, "+1");
  EXPECT_EQ(nuke->bg->sprite, nuke->purpleBg);
  // The kit asks for two advertisements, so one view raises the counter to 1 and leaves the number
  // of boosters where the purchase put it.
  shop->adsBtn->Click().invoke();
  afterAd();
  EXPECT_EQ(profile->UserData().adsToGetBooster[BoosterType::Nuke], 1) << "one of the kit's two advertisements counted";
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], 1);
  EXPECT_EQ(lastEvent(), "watch_ads_for_object_booster_Nuke");

  shop->OnClickCoinTab();
  EXPECT_FALSE(shown(shop->priceBtn));
  EXPECT_FALSE(shown(shop->adsBtn));
  std::vector<int> offers;
  for (Transform* k : shop->normalContent->transform().children())
    offers.push_back(k->gameObject().getComponent<ShopCoinItemUI>()->cData->coinGet);
  EXPECT_EQ(offers, (std::vector<int>{200, 500, 1000})) << "smallest first";
  auto* offer = dynamic_cast<ShopCoinItemUI*>(shop->selectedItem());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->price->text, "FREE");
  services.answer = ScriptedServices::Card::Close;
  // The shared buttons are hidden on this tab, so the offer is taken through the card itself.
  offer->OnBuyClick();
  afterAd();
  EXPECT_EQ(coins(), 50);
  services.answer = ScriptedServices::Card::Watch;
  offer->OnBuyClick();
  afterAd();
  // The selected offer is the first and smallest one, so 50 + 200 = 250. The view closed early
  // before it added nothing.
  EXPECT_EQ(coins(), 250);
  EXPECT_EQ(lastEvent(), "watch_ads_for_object_free_coin");
}

TEST_F(ShopTest, LeavingTheUnitTabSlidesTheStatisticsOutAndTheShopReopensOnIt) {
  RectTransform* panel = shop->infoPanelRect.get();
  RectTransform* preview = shop->previewRect.get();
  ASSERT_TRUE(panel && preview);
  // Taken before any tab change, because the booster tab moves this anchor to 0.5. The last part
  // of the test compares with it to see that the authored layout is restored.
  const float authoredMin = preview->anchorMin.x;

  shop->OnClickBoosterTab();
  // The slide runs over several frames; positions and the panel's active state are read only once
  // half a second has passed.
  world.stepSeconds(0.5f);
  EXPECT_EQ(panel->anchoredPosition, ShopUI::kPanelOutPos);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(preview->anchorMin.x, 0.5f);
  EXPECT_FLOAT_EQ(shop->previewRawImage->transform().localScale().x, 1.5f);
  EXPECT_EQ(shop->tabBtns[1]->currentIndex, int(ButtonActiveType::Active));
  EXPECT_EQ(shop->tabBtns[0]->currentIndex, int(ButtonActiveType::Deactive));

  // The very same card object must stay selected, so a repeated click may not rebuild the cards.
  ShopItemUI* selected = shop->selectedItem();
  shop->OnClickBoosterTab();
  EXPECT_EQ(shop->selectedItem(), selected) << "the same tab again does nothing";

  shop->OnClickCoinTab();
  world.stepSeconds(0.5f);
  EXPECT_NEAR(shop->podium->colour.a, 0, 1e-3);
  // Coming back from the coin tab fades the podium in again, while the statistics panel stays out
  // because it belongs to the unit tab.
  shop->OnClickBoosterTab();
  world.stepSeconds(0.8f);
  EXPECT_NEAR(shop->podium->colour.a, 1, 1e-3) << "only the podium comes back";
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // The shop is closed while on the booster tab, so reopening has to reset the tab, the panel, the
  // preview's anchor and the selected card instead of resuming where it was left.
  controller->CloseMenu(false);
  world.stepSeconds(0.5f);
  controller->ShowShopScene();
  world.stepSeconds(0.8f);
  EXPECT_EQ(shop->currentTab, ShopTab::Unit);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->anchoredPosition, glm::vec2(0));
  EXPECT_FLOAT_EQ(preview->anchorMin.x, authoredMin);
  EXPECT_EQ(shop->selectedItem(), card(U::P_Swat));
}

}  // namespace
}  // namespace lh::test
