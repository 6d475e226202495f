/*
 * Lets the player browse the levels of one unit kind, the one in the shop's curUnitShowing.
 * Opening runs Refresh, which shows the owned level, rebuilds the row of level buttons and sets
 * the bar and the upgrade button. A click on a level button goes to ShowLevel, which updates the
 * panels and then the model through PreviewLevel. Upgrading and closing read the owned level from
 * the profile again, so it replaces the level being browsed.
 */
#include "game/economy/PopUpInfo.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/economy/ShopPreview.h"
#include "game/economy/ShopUI.h"
#include "game/interface/UIController.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(PopUpInfo)

void PopUpInfo::describe(FieldTable<PopUpInfo>& f) {
  f.field("close", &PopUpInfo::close)
      .field("levelNumUI", &PopUpInfo::levelNumUI)
      .field("content", &PopUpInfo::content)
      .field("shopUI", &PopUpInfo::shopUI)
      .field("levelColors", &PopUpInfo::levelColors).names("sprite")
      .field("levelTints", &PopUpInfo::levelTints)
      .field("upgradeSlider", &PopUpInfo::upgradeSlider)
      .field("upgradeButton", &PopUpInfo::upgradeButton)
      .field("infoPanel", &PopUpInfo::infoPanel);
}

// The assigned reference wins; without one, the shop is looked up among the controller's menus.
// The result can still be null, so callers check it.
ShopUI* PopUpInfo::shop() const {
  if (ShopUI* s = shopUI.get()) return s;
  UIController* c = UIController::Instance();
  return c ? c->GetMenu<ShopUI>(MenuName::Shop) : nullptr;
}

// Spreads the buttons from edge to edge: a width of 400 with 5 levels gives steps of 100, so
// buttons 0 to 4 stand at 0, 100, 200, 300 and 400. A single level is handled apart because levels
// - 1 would be a zero divisor.
float PopUpInfo::ButtonX(float width, int levels, int i) {
  if (levels <= 1) return width / 2;
  return width / float(levels - 1) * float(i);
}

// With 5 levels, level 1 gives 0, level 3 gives 0.5 and level 5 gives 1. The clamp holds a level
// outside that range at the nearer end.
float PopUpInfo::SliderValue(int levels, int level) {
  if (levels <= 1) return 1;
  return std::clamp(1.0f / float(levels - 1) * float(level - 1), 0.0f, 1.0f);
}

void PopUpInfo::On() {
  PopUp::On();
  Refresh();
}

void PopUpInfo::Refresh() {
  ShopUI* s = shop();
  PlayerProfile* p = EconomyData::profile();
  if (!s || !p || s->curUnitShowing == UnitType::Count) return;
  const UnitType kind = s->curUnitShowing;
  const int owned = p->GetPlayerUnitLevel(kind);
  const int levels = p->GetPlayerUnitMaxLevel(kind);
  ShowLevel(owned);

  RectTransform* row = content.get();
  LevelNumUI* tmpl = levelNumUI.get();
  if (row && tmpl) {
    contentWidth = row->size().x;
    // The loop runs over its own copy of the child list, so destroying children cannot disturb it.
    std::vector<Transform*> kids = row->transform().children();
    for (Transform* k : kids) world().destroy(&k->gameObject());
    Ref<PopUpInfo> self(this);
    for (int i = 0; i < levels; ++i) {
      GameObject* copy = world().instantiate(tmpl->gameObject(), &row->transform(), true);
      LevelNumUI* button = copy ? copy->getComponent<LevelNumUI>() : nullptr;
      if (!button) continue;
      // Levels beyond the list repeat the last sprite: with 3 sprites, level 5 (i = 4) uses index
      // 2.
      const std::string sprite = levelColors.empty() ? "" : levelColors[std::min<size_t>(i, levelColors.size() - 1)];
      const int level = i + 1;
      button->Setup({ButtonX(contentWidth, levels, i), row->anchoredPosition.y}, sprite, level, [self, level] {
        if (PopUpInfo* popup = self.get()) popup->ShowLevel(level);
      });
      if (Image* bg = button->bgImage.get(); bg && !levelTints.empty())
        bg->colour = levelTints[std::min<size_t>(i, levelTints.size() - 1)];
    }
  }
  TweenSlider(kSliderTime);
  RefreshUpgradeButton();
}

void PopUpInfo::ShowLevel(int level) {
  ShopUI* s = shop();
  if (!s) return;
  if (InfoPanel* panel = s->GetInfoPanel()) s->UpdateInfoPanel(*panel, level);
  if (InfoPanel* panel = infoPanel.get()) s->UpdateInfoPanel(*panel, level);
  PreviewLevel(level);
}

void PopUpInfo::PreviewLevel(int level) {
  ShopUI* s = shop();
  ShopUnitItemUI* card = s ? s->GetShopUnitItem(s->curUnitShowing) : nullptr;
  if (!card || !card->pData) return;
  ShopPreview* preview = ShopPreview::Instance();
  // For a kind with this flag the stage picks the model by level, and the method ends here. Other
  // kinds get the level's record through their card.
  if (card->pData->isMultiplePrefabLevel) {
    if (preview) preview->PreviewMultipleModelUnit(card->kind(), level);
    return;
  }
  auto record = card->GetNewUnitData(level);
  if (!record) return;
  card->UpdateNewModelPreviewData(record);
  if (card->kind() != UnitType::P_Tank || !preview) return;
  // The tank grows with its levels; its top model is scaled down to fit the picture.
  if (Unit* tank = preview->GetUnit(UnitType::P_Tank)) {
    tank->ChangeMesh();
    tank->transform().setLocalScale(glm::vec3(level == kTankTopLevel ? kTankTopScale : kTankScale));
  }
}

void PopUpInfo::TweenSlider(float duration) {
  ShopUI* s = shop();
  PlayerProfile* p = EconomyData::profile();
  Slider* slider = upgradeSlider.get();
  if (!s || !p || !slider) return;
  const UnitType kind = s->curUnitShowing;
  const float target = SliderValue(p->GetPlayerUnitMaxLevel(kind), p->GetPlayerUnitLevel(kind));
  // Any tween still running on the slider is ended first, or two quick upgrades would leave two of
  // them driving the same value.
  tweens::kill(slider->gameObject());
  uiTweens::sliderValue(*slider, target, duration).ease(Ease::OutQuad).realTime();
}

void PopUpInfo::RefreshUpgradeButton() {
  ShopUI* s = shop();
  PlayerProfile* p = EconomyData::profile();
  ExtendButton* b = upgradeButton.get();
  if (!s || !p || !b) return;
  const UnitType kind = s->curUnitShowing;
  b->gameObject().setActive(!p->IsMaxLevel(kind) && p->IsUnitObtained(kind));
}

void PopUpInfo::OnClickClose() {
  if (UIController* c = UIController::Instance()) c->CloseMenu(true);
  ShopUI* s = shop();
  PlayerProfile* p = EconomyData::profile();
  if (!s || !p) return;
  if (ShopUnitItemUI* card = s->GetShopUnitItem(s->curUnitShowing)) s->OnChangeItem(card);
  PreviewLevel(p->GetPlayerUnitLevel(s->curUnitShowing));
}

void PopUpInfo::OnClickUpgrade() {
  ShopUI* s = shop();
  PlayerProfile* p = EconomyData::profile();
  if (!s || !p) return;
  if (ShopUnitItemUI* card = s->GetShopUnitItem(s->curUnitShowing)) card->OnUpgradeClick();
  TweenSlider(kSliderTime);
  // The level is read after the card has handled the click, since the click may have changed it.
  // If it did not, the same owned level is shown again.
  ShowLevel(p->GetPlayerUnitLevel(s->curUnitShowing));
  RefreshUpgradeButton();
}

}  // namespace lh
