/*
 * Offers coins for a watched advertisement. Init fills the card from the offer, a tap selects it
 * in the shop, and OnBuyClick starts the advertisement whose callback adds the coins to the
 * profile.
 */
#include "game/economy/ShopCoinItemUI.h"

#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/economy/ShopUI.h"
#include "game/interface/GameIcons.h"
#include "game/interface/MenuServices.h"

namespace lh {

LH_DEFINE_COMPONENT(ShopCoinItemUI)

void ShopCoinItemUI::describe(FieldTable<ShopCoinItemUI>& f) {
  f.field("coinGet", &ShopCoinItemUI::coinGet).field("price", &ShopCoinItemUI::price).field("adsIcon", &ShopCoinItemUI::adsIcon);
}

// obj and cData share one offer: the shop reads the first, this card the second. With no offer the
// card's texts and picture stay untouched.
void ShopCoinItemUI::Init(std::shared_ptr<ShopItemData> data, ShopUI* shop) {
  obj = data;
  cData = std::move(data);
  shopUI = shop;
  if (!cData) return;
  if (Image* i = itemImage.get()) i->sprite = cData->icon;
  GameIcons::Show(itemImage.get(), iconLabel.get());
  if (Text* t = coinGet.get()) t->setText(std::to_string(cData->coinGet));
  if (Text* t = price.get()) t->setText(kFree);
  if (Text* t = nameText.get()) t->setText("Free coins");
  if (Image* a = adsIcon.get()) a->gameObject().setActive(true);
}

void ShopCoinItemUI::OnTap() {
  if (ShopUI* shop = shopUI.get()) shop->OnChangeItem(this);
}

void ShopCoinItemUI::OnBuyClick() {
  if (!cData) return;
  // The amount is copied out here, so the callback needs neither the card nor its offer, and
  // leaving the tab during the advertisement does not lose the coins.
  const int coins = cData->coinGet;
  MenuServices::ShowRewarded([coins] {
    PlayerProfile* p = EconomyData::profile();
    if (!p) return;
    // The balance is read when the reward arrives, so coins gained or spent since the tap are
    // kept.
    p->SetCoin(p->Coin() + coins);
    MenuServices::LogEvent("watch_ads_for_object_free_coin");
  });
}

}  // namespace lh
