/*
 * Keeps one unit card in step with the player profile and carries out its purchases. InitData
 * gives the card its record, and SetUpData repaints it by asking the profile afresh, so the card's
 * flags are only copies. The click handlers change the profile first, then refresh the card and
 * tell the shop. Upgrades by coins and by advertisement meet in UpgradeCard, which passes the new
 * level's record on to the registry and the preview.
 */
#include "game/economy/ShopUnitItemUI.h"

#include "engine/core/Log.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/economy/ShopPreview.h"
#include "game/economy/ShopUI.h"
#include "game/interface/GameIcons.h"
#include "game/interface/MenuServices.h"
#include "game/units/UnitRegistry.h"

namespace lh {

LH_DEFINE_COMPONENT(ShopUnitItemUI)

void ShopUnitItemUI::describe(FieldTable<ShopUnitItemUI>& f) {
  f.field("lockIcon", &ShopUnitItemUI::lockIcon)
      .field("bg", &ShopUnitItemUI::bg)
      .field("tickIcon", &ShopUnitItemUI::tickIcon)
      .field("grayBg", &ShopUnitItemUI::grayBg).names("sprite")
      .field("redBg", &ShopUnitItemUI::redBg).names("sprite")
      .field("blueBg", &ShopUnitItemUI::blueBg).names("sprite")
      .field("grayColour", &ShopUnitItemUI::grayColour)
      .field("redColour", &ShopUnitItemUI::redColour)
      .field("blueColour", &ShopUnitItemUI::blueColour);
}

PlayerProfile* ShopUnitItemUI::profile() const { return EconomyData::profile(); }

void ShopUnitItemUI::InitData(std::shared_ptr<PlayerUnitDataDetail> data, std::function<void()> onChangeUnitEquipped,
                              ShopUI* shop) {
  pData = std::move(data);
  // obj and pData share one record, so both are replaced together before the repaint.
  obj = pData;
  OnChangeUnitEquipped = std::move(onChangeUnitEquipped);
  shopUI = shop;
  SetUpData();
}

// Without a record or a profile the card keeps its last look and flags. Call it again after a
// change of ownership or squad, since nothing here watches the profile.
void ShopUnitItemUI::SetUpData() {
  PlayerProfile* p = profile();
  if (!pData || !p) return;
  if (Image* i = itemImage.get()) i->sprite = pData->icon;
  if (Text* t = nameText.get()) t->setText(DisplayName(enumName(pData->id)));
  if (Text* t = iconLabel.get()) t->setText(Initials(enumName(pData->id)));
  GameIcons::Show(itemImage.get(), iconLabel.get());  // the portrait in place of the initials
  isObtain = p->IsUnitObtained(pData->id);
  const auto& squad = p->UserData().equippedUnits;
  isEquipped = std::find(squad.begin(), squad.end(), pData->id) != squad.end();
  if (Image* b = bg.get()) {
    // Ownership goes before price: an owned kind is blue at any price, one not owned is red at
    // exactly 10000 coins and gray at 9999.
    const bool red = !isObtain && pData->price >= kRedPrice;
    b->sprite = isObtain ? blueBg : red ? redBg : grayBg;
    b->colour = isObtain ? blueColour : red ? redColour : grayColour;
  }
  if (Image* t = tickIcon.get()) t->gameObject().setActive(isEquipped);
  if (Image* l = lockIcon.get()) l->gameObject().setActive(!isObtain);
}

// The first tap on an owned card both selects it and toggles its place in the squad; a kind not
// owned is only selected.
void ShopUnitItemUI::OnTap() {
  ShopUI* shop = shopUI.get();
  if (shop && shop->CurUnitItemShowing() != this) shop->OnChangeItem(this);
  PlayerProfile* p = profile();
  if (!pData || !p || !p->IsUnitObtained(pData->id)) return;
  const auto& squad = p->UserData().equippedUnits;
  if (std::find(squad.begin(), squad.end(), pData->id) != squad.end())
    OnUnEquippedClick();
  else
    Equip();
}

void ShopUnitItemUI::Equip() {
  PlayerProfile* p = profile();
  if (!p || !pData) return;
  // Count stands for nobody. If the call leaves another kind here, that kind lost its place and
  // its card is repainted too, or its tick would stay on.
  UnitType removed = UnitType::Count;
  p->Equipped(pData->id, removed);
  SetUpData();
  if (OnChangeUnitEquipped) OnChangeUnitEquipped();
  if (removed == UnitType::Count) return;
  if (ShopUI* shop = shopUI.get())
    if (ShopUnitItemUI* other = shop->GetShopUnitItem(removed)) other->SetUpData();
}

void ShopUnitItemUI::OnUnEquippedClick() {
  PlayerProfile* p = profile();
  if (!p || !pData) return;
  p->UnEquipped(pData->id);
  SetUpData();
  if (OnChangeUnitEquipped) OnChangeUnitEquipped();
}

std::shared_ptr<PlayerUnitDataDetail> ShopUnitItemUI::GetNewUnitData(int level) const {
  PlayerUnitConfig* units = EconomyData::playerUnits();
  if (!units || !pData) return nullptr;
  return units->GetPlayerDataDetail(pData->id, level);
}

void ShopUnitItemUI::OnBuyClick() {
  PlayerProfile* p = profile();
  // The price comes from the level 1 record, because pData may hold another level's by now.
  auto first = GetNewUnitData(1);
  if (!p || !first) return;
  const int price = static_cast<int>(first->price);
  log::info("Buy unit {} for {} coins", enumName(pData->id), price);
  if (p->Coin() < price) {
    MenuServices::Notice("Not enough coin");
    return;
  }
  p->SetCoin(p->Coin() - price);
  p->ObtainUnit(pData->id);  // joins the squad when there is room
  SetUpData();
  if (OnChangeUnitEquipped) OnChangeUnitEquipped();
  if (ShopUI* shop = shopUI.get()) shop->OnChangeItem(this);
}

void ShopUnitItemUI::OnAdsClick() {
  Ref<ShopUnitItemUI> self(this);
  // The callback need not run before this method returns, so it tests the card for null and
  // fetches the profile anew.
  MenuServices::ShowRewarded([self] {
    ShopUnitItemUI* card = self.get();
    PlayerProfile* p = card ? card->profile() : nullptr;
    if (!card || !p || !card->pData) return;
    const UnitType kind = card->pData->id;
    // On false the card and the equipped count stay as they are, but the shop's selection is still
    // refreshed and the event logged.
    if (p->WatchAdsForUnit(kind)) {
      card->SetUpData();
      if (card->OnChangeUnitEquipped) card->OnChangeUnitEquipped();
    }
    if (ShopUI* shop = card->shopUI.get()) shop->OnChangeItem(card);
    MenuServices::LogEvent("watch_ads_for_object_unit " + std::string(enumName(kind)));
  });
}

void ShopUnitItemUI::OnUpgradeClick() {
  PlayerProfile* p = profile();
  if (!p || !pData) return;
  const UnitType kind = pData->id;
  // A step is priced by the record it leads to: at level 3, the level 4 record gives the cost.
  // Without that record the click ends before anything changes.
  auto next = GetNewUnitData(p->GetPlayerUnitLevel(kind) + 1);
  if (!next) return;
  const int price = static_cast<int>(next->price);
  log::info("Upgrade unit {} for {} coins", enumName(kind), price);
  if (p->Coin() < price) {
    MenuServices::Notice("Not enough coin");
    return;
  }
  // The level is raised before coins are taken, so a refusal leaves the balance untouched.
  if (!p->UpgradeUnitLevel(kind)) {
    MenuServices::Notice("Max level");
    return;
  }
  UpgradeCard();
  p->SetCoin(p->Coin() - price);
  log::info("Unit {} is now at level {}", enumName(kind), p->GetPlayerUnitLevel(kind));
}

void ShopUnitItemUI::OnAdsToUpgradeUnitClick() {
  Ref<ShopUnitItemUI> self(this);
  MenuServices::ShowRewarded([self] {
    ShopUnitItemUI* card = self.get();
    PlayerProfile* p = card ? card->profile() : nullptr;
    if (!card || !p || !card->pData) return;
    const UnitType kind = card->pData->id;
    // The left side must be true before the level is tried at all.
    if (p->WatchAdsForUpgradingUnit(kind) && p->UpgradeUnitLevel(kind)) card->UpgradeCard();
    if (ShopUI* shop = card->shopUI.get()) shop->OnChangeItem(card);
    MenuServices::LogEvent("watch_ads_for_upgrading_unit " + std::string(enumName(kind)));
  });
}

void ShopUnitItemUI::UpgradeCard() {
  PlayerProfile* p = profile();
  if (!p || !pData) return;
  if (ShopPreview* preview = ShopPreview::Instance()) preview->ShowUpgradeVFX();
  // Reads the level back from the profile, so callers must have raised it already.
  auto newData = GetNewUnitData(p->GetPlayerUnitLevel(pData->id));
  if (!newData) return;
  InitData(newData, OnChangeUnitEquipped, shopUI.get());
  // Units placed from now on carry the new level.
  if (UnitRegistry* registry = UnitRegistry::Instance()) {
    Unit* registered = nullptr;
    if (auto it = registry->PlayerUnits.find(newData->id); it != registry->PlayerUnits.end()) registered = it->second.get();
    if (registered) registered->InitData(newData);
    // The template can be the very unit found in PlayerUnits; comparing pointers avoids giving it
    // the record twice.
    if (!newData->prefab.empty())
      if (Unit* tmpl = registry->TemplateOf(newData->prefab); tmpl && tmpl != registered) tmpl->InitData(newData);
  }
  UpdateNewModelPreviewData(newData);
  if (ShopUI* shop = shopUI.get()) shop->OnChangeItem(this);
}

void ShopUnitItemUI::UpdateNewModelPreviewData(std::shared_ptr<PlayerUnitDataDetail> data) {
  if (!data) return;
  if (ShopPreview* preview = ShopPreview::Instance())
    if (Unit* unit = preview->GetUnit(data->id)) unit->InitData(data);
}

}  // namespace lh
