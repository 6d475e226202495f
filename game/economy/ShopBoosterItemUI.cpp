/*
 * Shows one booster kind with the player's stock, and hands out more of it for coins or for a
 * watched advertisement. Init stores the record and the owning shop, then SetupData draws the card
 * from the record and the saved stock. Both ways of getting boosters change the profile first and
 * call SetupData again, so the card shows the new stock.
 */
#include "game/economy/ShopBoosterItemUI.h"

#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/economy/ShopUI.h"
#include "game/interface/GameIcons.h"
#include "game/interface/MenuServices.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(ShopBoosterItemUI)

void ShopBoosterItemUI::describe(FieldTable<ShopBoosterItemUI>& f) {
  f.field("lockIcon", &ShopBoosterItemUI::lockIcon)
      .field("bg", &ShopBoosterItemUI::bg)
      .field("remainTxt", &ShopBoosterItemUI::remainTxt)
      .field("amountText", &ShopBoosterItemUI::amountText)
      .field("blueBg", &ShopBoosterItemUI::blueBg).names("sprite")
      .field("purpleBg", &ShopBoosterItemUI::purpleBg).names("sprite")
      .field("blueColour", &ShopBoosterItemUI::blueColour)
      .field("purpleColour", &ShopBoosterItemUI::purpleColour);
}

// The same record is kept twice: obj serves the shop, which knows cards by their base class, and
// bData gives this card the booster's own fields. obj is assigned first because the move leaves
// data empty.
void ShopBoosterItemUI::Init(std::shared_ptr<BoosterData> data, ShopUI* shop) {
  obj = data;
  bData = std::move(data);
  shopUI = shop;
  SetupData();
}

// May be called again whenever the stock changes. Without a record or a profile the card keeps its
// former look.
void ShopBoosterItemUI::SetupData() {
  PlayerProfile* p = EconomyData::profile();
  if (!bData || !p) return;
  const auto& stocks = p->UserData().obtainBoosters;
  // A kind the player never obtained has no entry and counts as 0. The lookup uses find so that
  // drawing a card adds nothing to the save.
  const auto it = stocks.find(bData->id);
  const int stock = it == stocks.end() ? 0 : it->second;
  if (Text* t = remainTxt.get()) t->setText(fmt::format("+{}", stock));
  if (Text* t = amountText.get()) t->setText(fmt::format("+{}", bData->amount));
  if (Text* t = nameText.get()) t->setText(DisplayName(bData->id));
  if (Image* i = itemImage.get()) i->sprite = bData->icon;
  GameIcons::Show(itemImage.get(), iconLabel.get());
  if (Image* l = lockIcon.get()) l->gameObject().setActive(stock == 0);
  if (Image* b = bg.get()) {
    b->sprite = stock > 0 ? purpleBg : blueBg;
    b->colour = stock > 0 ? purpleColour : blueColour;
  }
}

void ShopBoosterItemUI::OnTap() {
  ShopUI* shop = shopUI.get();
  // Tapping the booster already on show does nothing, which spares a repeated selection and its
  // click sound.
  if (shop && bData && shop->curBoosterShowing != bData->id) shop->OnChangeItem(this);
}

void ShopBoosterItemUI::OnBuyClick() {
  PlayerProfile* p = EconomyData::profile();
  if (!bData || !p) return;
  // The card shows its price in coins: that price is what the boosters cost.
  const int price = static_cast<int>(bData->price);
  // A balance equal to the price is enough: 100 coins buy a card costing 100 and leave 0. With 99
  // the player gets the notice and nothing changes.
  if (p->Coin() < price) {
    MenuServices::Notice("Not enough coin");
    return;
  }
  p->SetCoin(p->Coin() - price);
  EconomyData::playSound(UISound::RewardPanelOn);
  p->ObtainBooster(bData->id, bData->amount);
  SetupData();
}

void ShopBoosterItemUI::OnAdsClick() {
  // The advertisement outlasts this call, and the card may be gone by the time it ends. The
  // callback therefore holds a Ref and checks it, along with the record and the profile, before
  // granting.
  Ref<ShopBoosterItemUI> self(this);
  MenuServices::ShowRewarded([self] {
    ShopBoosterItemUI* card = self.get();
    PlayerProfile* p = EconomyData::profile();
    if (!card || !card->bData || !p) return;
    p->WatchAdsForBooster(card->bData->id);
    EconomyData::playSound(UISound::RewardPanelOn);
    MenuServices::LogEvent("watch_ads_for_object_booster_" + std::string(enumName(card->bData->id)));
    card->SetupData();
  });
}

}  // namespace lh
