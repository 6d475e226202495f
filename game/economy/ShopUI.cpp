/*
 * Runs the shop screen, whose three tabs share the card lists, one preview and one set of action
 * buttons. Opening a tab returns the old cards to the pool, takes fresh ones for the tab's
 * records, lays them out and selects the first. OnChangeItem is the centre of selection: it marks
 * the card, binds the shared buttons to it and updates the preview. awake must find the rects
 * before start records their anchors, and start does so before opening the first tab, since the
 * slide animations return to those values.
 */
#include "game/economy/ShopUI.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/economy/ShopPreview.h"
#include "game/interface/UIController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(ShopUI)

void ShopUI::describe(FieldTable<ShopUI>& f) {
  f.field("equippedText", &ShopUI::equippedText)
      .field("unitUiPrefab", &ShopUI::unitUiPrefab)
      .field("boosterUiPrefab", &ShopUI::boosterUiPrefab)
      .field("coinUiPrefab", &ShopUI::coinUiPrefab)
      .field("vipContent", &ShopUI::vipContent)
      .field("legendaryContent", &ShopUI::legendaryContent)
      .field("normalContent", &ShopUI::normalContent)
      .field("tabBtns", &ShopUI::tabBtns)
      .field("priceBtn", &ShopUI::priceBtn)
      .field("adsBtn", &ShopUI::adsBtn)
      .field("upgradeBtn", &ShopUI::upgradeBtn)
      .field("adsToUpgradeBtn", &ShopUI::adsToUpgradeBtn)
      .field("infoPanel", &ShopUI::infoPanel)
      .field("titleBar", &ShopUI::titleBar)
      .field("infoBtn", &ShopUI::infoBtn)
      .field("podium", &ShopUI::podium)
      .field("previewRect", &ShopUI::previewRect)
      .field("previewRawImage", &ShopUI::previewRawImage)
      .field("listScroll", &ShopUI::listScroll)
      .field("cardSpacing", &ShopUI::cardSpacing)
      .field("cardsPerRow", &ShopUI::cardsPerRow);
}

namespace {

void show(const Ref<ExtendButton>& b, bool on) {
  if (ExtendButton* button = b.get()) button->gameObject().setActive(on);
}

// Replaces the old listeners. Without the removal, a press would also act on the cards selected
// earlier, buying several things at once.
void bind(const Ref<ExtendButton>& b, std::function<void()> fn) {
  ExtendButton* button = b.get();
  if (!button) return;
  button->RemoveAllListeners();
  button->AddListener(std::move(fn));
}

void label(const Ref<ExtendButton>& b, const std::string& text) {
  if (ExtendButton* button = b.get()) button->SetText(text);
}

}  // namespace

void ShopUI::awake() {
  if (InfoPanel* p = infoPanel.get()) infoPanelRect = p->gameObject().getComponent<RectTransform>();
  // The button group has no field of its own; it is taken to be the parent of the upgrade button.
  if (ExtendButton* u = upgradeBtn.get())
    if (Transform* parent = u->transform().parent()) buttonGroupRect = parent->gameObject().getComponent<RectTransform>();
}

// Fetched on enabling, ahead of the coin tab, which builds an empty list while shopConfig is null.
void ShopUI::onEnable() { shopConfig = EconomyData::shop(); }

void ShopUI::start() {
  if (RectTransform* p = previewRect.get()) {
    // These are the authored anchors. They have to be read before any slide moves the rects, or
    // SlideInfoIn would have no true place to return to.
    firstPreviewAnchorMinX = p->anchorMin.x;
    firstPreviewAnchorMaxX = p->anchorMax.x;
  }
  if (RectTransform* g = buttonGroupRect.get()) {
    firstBtnGroupAnchorMinX = g->anchorMin.x;
    firstBtnGroupAnchorMaxX = g->anchorMax.x;
  }
  OnClickUnitTab();
}

void ShopUI::onDisable() {
  // Before its first frame the shop has nothing to reset (the menus are hidden at start-up).
  if (!hasStarted() || gameObject().isDestroyed()) return;
  // Going back to the unit tab while closing means the shop reopens there, with the info panel's
  // slide already requested.
  OnClickUnitTab();
}

void ShopUI::OnClickClose() {
  if (UIController* c = UIController::Instance()) c->CloseMenu(true);
}

// --- tabs ------------------------------------------------------------------------------------

void ShopUI::SlideInfoOut() {
  if (RectTransform* p = infoPanelRect.get()) WipeButton(*p, kPanelOutPos, false, 0, 0);
  if (RectTransform* b = infoBtn.get()) WipeButton(*b, kPanelOutPos, false, 0, 0);
  // Both ends go to the same x, so the preview is gathered around one point instead of stretching
  // between two. The button group gets the same treatment below.
  AnimateAnchors(previewRect.get(), kCentredAnchor, kCentredAnchor);
  AnimateAnchors(buttonGroupRect.get(), kCentredAnchor, kCentredAnchor);
  if (RectTransform* r = previewRawImage.get()) r->transform().setLocalScale(glm::vec3(kCentredScale));
}

void ShopUI::SlideInfoIn() {
  // Undoes SlideInfoOut step by step: offsets return to zero, the anchors to the values recorded
  // in start, and the picture's scale to 1.
  if (RectTransform* p = infoPanelRect.get()) WipeButton(*p, glm::vec2(0), true, 0, 0);
  if (RectTransform* b = infoBtn.get()) WipeButton(*b, glm::vec2(0), true, 0, 0);
  AnimateAnchors(previewRect.get(), firstPreviewAnchorMinX, firstPreviewAnchorMaxX);
  AnimateAnchors(buttonGroupRect.get(), firstBtnGroupAnchorMinX, firstBtnGroupAnchorMaxX);
  if (RectTransform* r = previewRawImage.get()) r->transform().setLocalScale(glm::vec3(1));
}

// Moves only the horizontal anchors, with one tween for each end. The tweens hold a Ref rather
// than the raw pointer, because the rect may be destroyed while they run.
void ShopUI::AnimateAnchors(RectTransform* rt, float minX, float maxX) {
  if (!rt) return;
  Ref<RectTransform> ref(rt);
  tweens::to<float>(
      rt->gameObject(), [ref] { return ref ? ref->anchorMin.x : 0.0f; },
      [ref](float v) {
        if (RectTransform* r = ref.get()) r->anchorMin.x = v;
      },
      minX, kAnchorTime)
      .ease(Ease::InOutBack)
      .realTime();
  tweens::to<float>(
      rt->gameObject(), [ref] { return ref ? ref->anchorMax.x : 0.0f; },
      [ref](float v) {
        if (RectTransform* r = ref.get()) r->anchorMax.x = v;
      },
      maxX, kAnchorTime)
      .ease(Ease::InOutBack)
      .realTime();
}

void ShopUI::FadePodium(float alpha, float duration) {
  if (Image* p = podium.get()) uiTweens::fade(*p, alpha, duration).ease(Ease::InOutBack).realTime();
}

// Unlike the other two tabs this one does not return early when already current: start and
// onDisable rely on it to rebuild the cards and reselect the first. The slide and the fade run
// only when another tab is being left.
void ShopUI::OnClickUnitTab() {
  if (currentTab != ShopTab::Unit) {
    SlideInfoIn();
    if (currentTab == ShopTab::Coin) FadePodium(1, kPodiumInTime);
  }
  currentTab = ShopTab::Unit;
  BuildUnitTab();
  RefreshTabButtons();
  if (ShopUnitItemUI* first = firstShopUnitItem.get()) OnChangeItem(first);
}

void ShopUI::OnClickBoosterTab() {
  if (currentTab == ShopTab::Booster) return;
  // Both tests look at the tab being left, so they must come before currentTab changes. Coming
  // from the coin tab the info panel is already out, and only the podium has to return.
  if (currentTab == ShopTab::Coin) FadePodium(1, kPodiumInTime);
  if (currentTab == ShopTab::Unit) SlideInfoOut();
  currentTab = ShopTab::Booster;
  RefreshTabButtons();
  BuildBoosterTab();
  if (ShopBoosterItemUI* first = firstShopBoosterItem.get()) OnChangeItem(first);
}

void ShopUI::OnClickCoinTab() {
  if (currentTab == ShopTab::Coin) return;
  if (currentTab == ShopTab::Unit) SlideInfoOut();
  // The podium carries models, and coin offers show a flat picture, so it fades out here. Leaving
  // for either other tab fades it back in.
  FadePodium(0, kPodiumOutTime);
  currentTab = ShopTab::Coin;
  BuildCoinTab();
  if (ShopCoinItemUI* first = firstShopCoinItem.get()) OnChangeItem(first);
  RefreshTabButtons();
}

// A button's place in tabBtns must equal its tab's value: with Coin current, entry 2 is Active and
// the rest Deactive. Empty entries are skipped.
void ShopUI::RefreshTabButtons() {
  for (size_t i = 0; i < tabBtns.size(); ++i)
    if (UIShower* s = tabBtns[i].get())
      s->SingleShow(static_cast<int>(i) == static_cast<int>(currentTab) ? ButtonActiveType::Active : ButtonActiveType::Deactive);
}

// --- lists -----------------------------------------------------------------------------------

void ShopUI::ClearLists() {
  ObjectPool& pool = world().system<ObjectPool>();
  for (const Ref<RectTransform>* list : {&normalContent, &legendaryContent, &vipContent}) {
    RectTransform* rt = list->get();
    if (!rt) continue;
    // Works on a copy of the child list, so despawning a card cannot disturb the loop that walks
    // it.
    std::vector<Transform*> kids = rt->transform().children();
    for (Transform* k : kids) pool.despawn(&k->gameObject());
  }
  // Parked cards hang under the shop itself, where the loop over the lists does not reach them.
  for (auto& stray : strayCards_)
    if (GameObject* o = stray.get()) pool.despawn(o);
  strayCards_.clear();
  // The selected card has gone back to the pool and may return as a different item. Keeping the
  // reference would let the next selection unmark the wrong card.
  selected_.reset();
}

// Gives a pooled copy of the template under the given list, or null when the template, the list or
// the copy's Card component is missing. Callers skip that record and go on.
template <class Card>
Card* ShopUI::TakeCard(const Ref<Card>& tmpl, RectTransform* into) {
  Card* t = tmpl.get();
  if (!t || !into) return nullptr;
  GameObject* copy = world().system<ObjectPool>().spawn(t->gameObject(), &into->transform());
  Card* card = copy ? copy->getComponent<Card>() : nullptr;
  // A reused card may still carry the frame from its last selection.
  if (card) card->SetSelected(false);
  return card;
}

void ShopUI::ShowTitles(bool on) {
  for (auto& t : titleBar)
    if (GameObject* o = t.get()) o->setActive(on);
}

void ShopUI::BuildUnitTab() {
  // References to the old cards are dropped before the pool takes them back. If the build then
  // stops for want of config or profile, the shop is left with no unit cards rather than stale
  // ones.
  unitItems.clear();
  firstShopUnitItem.reset();
  ClearLists();
  ShowTitles(true);
  OnChangeUnitEquipped();
  PlayerUnitConfig* units = EconomyData::playerUnits();
  PlayerProfile* profile = EconomyData::profile();
  if (!units || !profile) return;
  // Owned kinds first; the order stays so for every reader of the list.
  std::stable_partition(units->dataDetails.begin(), units->dataDetails.end(),
                        [profile](const auto& d) { return d && profile->IsUnitObtained(d->id); });
  for (const auto& record : units->dataDetails) {
    // Hidden kinds get no card at all, so GetShopUnitItem finds nothing for them.
    if (!record || record->hideInShop) continue;
    RectTransform* into = record->typeInShop == TypeInShop::Normal       ? normalContent.get()
                          : record->typeInShop == TypeInShop::VIP        ? vipContent.get()
                          : record->typeInShop == TypeInShop::Lengendary ? legendaryContent.get()
                                                                         : nullptr;
    ShopUnitItemUI* card = nullptr;
    if (into) {
      card = TakeCard(unitUiPrefab, into);
    } else if (ShopUnitItemUI* t = unitUiPrefab.get()) {
      // A kind of no list still gets a card, parked out of sight, so the shop can find it.
      GameObject* copy = world().system<ObjectPool>().spawn(t->gameObject(), &transform());
      card = copy ? copy->getComponent<ShopUnitItemUI>() : nullptr;
      if (card) {
        // Parked cards must be recorded in strayCards_, or ClearLists would miss them and they
        // would pile up with each build.
        card->gameObject().setActive(false);
        strayCards_.push_back(&card->gameObject());
      }
    }
    if (!card) continue;
    // The card keeps this callback and can call it later, so it captures a Ref instead of the bare
    // shop pointer.
    Ref<ShopUI> self(this);
    card->InitData(
        record,
        [self] {
          if (ShopUI* s = self.get()) s->OnChangeUnitEquipped();
        },
        this);
    if (!firstShopUnitItem) firstShopUnitItem = card;
    // Holds parked cards as well as listed ones, in the config's order after the partition.
    unitItems.push_back(card);
  }
  LayoutLists();
}

void ShopUI::BuildBoosterTab() {
  firstShopBoosterItem.reset();
  ClearLists();
  ShowTitles(false);
  const BoosterConfig* boosters = EconomyData::boosters();
  if (boosters) {
    // A copy of the kits, so the unit drop can be added at the end without changing the config.
    std::vector<std::shared_ptr<BoosterData>> records = boosters->kits;
    if (boosters->units) records.push_back(boosters->units);
    for (const auto& record : records) {
      if (!record) continue;
      ShopBoosterItemUI* card = TakeCard(boosterUiPrefab, normalContent.get());
      if (!card) continue;
      card->Init(record, this);
      if (!firstShopBoosterItem) firstShopBoosterItem = card;
    }
  }
  LayoutLists();
}

// All offers go into the normal list, cheapest yield first; sorting happens in the shared config,
// and offers with equal coins keep their order.
void ShopUI::BuildCoinTab() {
  firstShopCoinItem.reset();
  ClearLists();
  ShowTitles(false);
  if (shopConfig) {
    std::stable_sort(shopConfig->items.begin(), shopConfig->items.end(),
                     [](const auto& a, const auto& b) { return a && b && a->coinGet < b->coinGet; });
    for (const auto& record : shopConfig->items) {
      if (!record) continue;
      ShopCoinItemUI* card = TakeCard(coinUiPrefab, normalContent.get());
      if (!card) continue;
      card->Init(record, this);
      if (!firstShopCoinItem) firstShopCoinItem = card;
    }
  }
  LayoutLists();
}

void ShopUI::lateUpdate() {
  // Card widths derive from the list's width, so a change of that width, for instance once the
  // interface is first laid out, calls for a new layout. The comparison keeps other frames free of
  // the work.
  if (RectTransform* list = normalContent.get(); list && list->size().x != laidOutWidth_) LayoutLists();
}

void ShopUI::LayoutLists() {
  // Every list lays its cards out in rows from its top-left corner, then the lists and their
  // headings stack from the top of their common parent, which grows to hold them.
  const int perRow = std::max(1, cardsPerRow);
  // Recorded before anything else so that lateUpdate does not repeat the layout while the width
  // stays the same.
  if (RectTransform* list = normalContent.get()) laidOutWidth_ = list->size().x;
  RectTransform* stackParent = nullptr;
  float y = 0;
  auto placeList = [&](RectTransform* list) {
    if (!list) return;
    const float width = list->size().x;
    std::vector<RectTransform*> cards;
    // Inactive children take no cell, so they leave no gap in the grid.
    for (Transform* k : list->transform().children())
      if (k->gameObject().activeSelf())
        if (auto* rt = k->gameObject().getComponent<RectTransform>()) cards.push_back(rt);
    // The gaps are taken off before dividing: a width of 320 with three cards and a spacing of 10
    // gives (320 - 20) / 3 = 100 per card.
    float cardW = (width - cardSpacing * float(perRow - 1)) / float(perRow);
    // The first card's height stands for the whole list; cards of mixed heights would overlap or
    // leave gaps.
    float cardH = cards.empty() ? 0 : cards.front()->sizeDelta.y;
    for (size_t i = 0; i < cards.size(); ++i) {
      RectTransform* c = cards[i];
      // Anchor and pivot both sit at the top left, so x grows to the right and rows go down
      // through negative y. With cards of 100 by 120 and a spacing of 10, the fifth of three per
      // row lands in column 1, row 1, at (110, -130).
      c->anchorMin = c->anchorMax = {0, 1};
      c->pivot = {0, 1};
      c->sizeDelta.x = cardW;
      const int col = int(i) % perRow, row = int(i) / perRow;
      c->anchoredPosition = {float(col) * (cardW + cardSpacing), -float(row) * (cardH + cardSpacing)};
    }
    // Rounds up, so a partly filled row counts: 4 cards at 3 per row give (4 + 2) / 3 = 2 rows,
    // and 2 rows of 120 with one gap of 10 make a height of 250.
    const int rows = (int(cards.size()) + perRow - 1) / perRow;
    const float height = rows == 0 ? 0 : float(rows) * cardH + float(rows - 1) * cardSpacing;
    list->sizeDelta.y = height;
    // An empty list is switched off, and the stacking loop below then passes over it. Without this
    // it would still add its spacing.
    list->gameObject().setActive(rows > 0);
    // The last list present decides the parent, so the three lists are expected to share one.
    if (Transform* parent = list->transform().parent()) stackParent = parent->gameObject().getComponent<RectTransform>();
  };
  // The heights must be settled here first, because the stacking below adds them up. The stack
  // order itself comes from the children's order in the parent, not from these calls.
  placeList(normalContent.get());
  placeList(vipContent.get());
  placeList(legendaryContent.get());
  if (!stackParent) return;
  for (Transform* k : stackParent->transform().children()) {
    GameObject& o = k->gameObject();
    auto* rt = o.getComponent<RectTransform>();
    if (!rt || !o.activeSelf()) continue;
    rt->anchorMin.y = rt->anchorMax.y = 1;
    rt->pivot.y = 1;
    // The offset is negative because the stack runs downwards: after a child 250 high with a
    // spacing of 10, the next one starts at -260.
    rt->anchoredPosition.y = -y;
    y += rt->sizeDelta.y + cardSpacing;
  }
  stackParent->sizeDelta.y = std::max(0.0f, y);
  // Each layout, including one caused by a change of width, takes the scroll back to the top.
  if (ScrollRect* s = listScroll.get()) s->setVerticalNormalizedPosition(1);
}

// --- selection -------------------------------------------------------------------------------

void ShopUI::OnChangeItem(ShopItemUI* item) {
  if (!item) return;
  EconomyData::playSound(UISound::BtnClick);
  // The old mark goes before the new one is set, so selecting the same card again leaves it
  // marked.
  if (ShopItemUI* old = selected_.get()) old->SetSelected(false);
  selected_ = item;
  item->SetSelected(true);

  auto* unitCard = dynamic_cast<ShopUnitItemUI*>(item);
  auto* boosterCard = dynamic_cast<ShopBoosterItemUI*>(item);
  auto* coinCard = dynamic_cast<ShopCoinItemUI*>(item);

  label(priceBtn, item->obj ? std::to_string(static_cast<int>(item->obj->price)) : "0");
  // The button callbacks outlive this call and the card may return to the pool, so they look it up
  // through a Ref at each press.
  Ref<ShopItemUI> card(item);
  bind(priceBtn, [card] {
    if (ShopItemUI* c = card.get()) c->OnBuyClick();
  });
  bind(adsBtn, [card] {
    if (ShopItemUI* c = card.get()) c->OnAdsClick();
  });
  bind(upgradeBtn, [card] {
    if (ShopItemUI* c = card.get()) c->OnUpgradeClick();
  });
  // Hidden for every card at first; only the unit branch can bring it back.
  show(adsToUpgradeBtn, false);
  show(adsBtn, !coinCard);
  show(priceBtn, !coinCard);
  show(upgradeBtn, unitCard != nullptr);

  ShopPreview* preview = ShopPreview::Instance();
  PlayerProfile* profile = EconomyData::profile();
  if (unitCard && profile && unitCard->pData) {
    Ref<ShopUnitItemUI> unit(unitCard);
    bind(adsToUpgradeBtn, [unit] {
      if (ShopUnitItemUI* c = unit.get()) c->OnAdsToUpgradeUnitClick();
    });
    const UnitType kind = unitCard->kind();
    const int level = profile->GetPlayerUnitLevel(kind);
    // Set before UpdateInfoPanel is called, which takes the kind from curUnitShowing rather than
    // from an argument.
    curUnitItemShowing = unitCard;
    curUnitShowing = kind;
    // Refills the card with the record for the player's current level, when there is one, so the
    // price and the preview below use that level's data.
    if (auto derived = unitCard->GetNewUnitData(level)) unitCard->InitData(derived, unitCard->OnChangeUnitEquipped, this);
    // Null when there is no further level; the upgrade label is then left blank.
    auto next = unitCard->GetNewUnitData(level + 1);
    label(upgradeBtn, next ? fmt::format("{}", next->price) : "");
    label(priceBtn, fmt::format("{}", unitCard->pData->price));
    if (InfoPanel* panel = infoPanel.get()) UpdateInfoPanel(*panel, level);
    const bool owned = profile->IsUnitObtained(kind);
    const bool maxed = profile->IsMaxLevel(kind);
    // Units not owned offer purchase and advertisement; owned ones offer the two upgrades instead,
    // until the top level, where all four buttons are hidden.
    show(adsBtn, !owned);
    show(priceBtn, !owned);
    show(upgradeBtn, owned && !maxed);
    show(adsToUpgradeBtn, owned && !maxed);
    PreviewUnitKind(*unitCard->pData, level);
    PlayerPersistentData& save = profile->UserData();
    // Progress towards getting the unit, shown as watched/needed, such as "1/3". A missing entry
    // reads as 0 and is not created.
    const auto watched = save.adsToGetUnit.find(kind);
    label(adsBtn, fmt::format("{}/{}", watched == save.adsToGetUnit.end() ? 0 : watched->second, unitCard->pData->ads));
    // Here a missing count is created as 0 in the save, while an existing one is left as it is.
    const int upgradeAds = save.adsToUpgradeUnit.try_emplace(kind, 0).first->second;
    label(adsToUpgradeBtn, fmt::format("{}/{}", upgradeAds, profile->GetAdsNumsToUpgradeUnit(level)));
  } else if (boosterCard && boosterCard->bData) {
    // Remembered so that a second tap on the same booster card is ignored.
    curBoosterShowing = boosterCard->kind();
    if (preview) preview->PreviewKit(curBoosterShowing);
    label(adsBtn, ShopCoinItemUI::kFree);
  } else if (coinCard && coinCard->cData) {
    if (preview) preview->PreviewOtherShop(*coinCard->cData);
  }
}

void ShopUI::PreviewUnitKind(const PlayerUnitDataDetail& record, int level) {
  UnitType shown = record.id;
  const PlayerUnitConfig* units = EconomyData::playerUnits();
  // The level looks are read from the config's record, since the one passed in may be derived for
  // a level.
  auto authored = units ? units->GetUnitDataDetail(record.id) : nullptr;
  if (record.isMultiplePrefabLevel && authored) {
    const auto& perLevel = authored->upgradeDataDetails.UnitTypePerLevels;
    const size_t i = static_cast<size_t>(std::max(level - 1, 0));
    // Level 2 reads entry 1. When the list is too short or the entry is Count, the kind's own look
    // is used.
    if (i < perLevel.size() && perLevel[i] != UnitType::Count) shown = perLevel[i];
  }
  if (ShopPreview* preview = ShopPreview::Instance()) preview->PreviewUnit(shown);
}

void ShopUI::OnChangeUnitEquipped() {
  Text* t = equippedText.get();
  PlayerProfile* profile = EconomyData::profile();
  const PlayerUnitConfig* units = EconomyData::playerUnits();
  if (!t || !profile) return;
  t->setText(fmt::format("Equipped: {}/{}", profile->UserData().equippedUnits.size(), units ? units->maxUnitEquipped : 0));
}

ShopUnitItemUI* ShopUI::GetShopUnitItem(UnitType kind) const {
  // Empty references and cards of other kinds are passed over; null means the kind has no card in
  // the current unit list.
  for (const auto& c : unitItems)
    if (ShopUnitItemUI* card = c.get(); card && card->kind() == kind) return card;
  return nullptr;
}

void ShopUI::UpdateInfoPanel(InfoPanel& panel, int level) {
  const PlayerUnitConfig* units = EconomyData::playerUnits();
  auto record = units ? units->GetPlayerDataDetail(curUnitShowing, level) : nullptr;
  // Without a record for this level the unit's details stay as they were, but the level text still
  // changes.
  if (record) panel.ChangeUnitInfo(*record);
  panel.ChangeLevelText(level);
}

}  // namespace lh
