#pragma once
// ShopCoinItemUI: a free coin offer of the shop: its coins after one watched advertisement,
// taken with the offer's own button.

#include "game/data/ShopItemData.h"
#include "game/economy/ShopItemUI.h"

namespace lh {

class ShopCoinItemUI : public ShopItemUI {
  LH_COMPONENT(ShopCoinItemUI, ShopItemUI)
 public:
  static constexpr const char* kFree = "FREE";

  Ref<Text> coinGet;      // the offer's coins
  Ref<Text> price;        // "FREE"
  Ref<Image> adsIcon;     // the advertisement mark, shown
  std::shared_ptr<ShopItemData> cData;  // the offer

  static void describe(FieldTable<ShopCoinItemUI>& f);

  void Init(std::shared_ptr<ShopItemData> data, ShopUI* shop);
  void OnBuyClick() override;
  void OnAdsClick() override {}
  void OnUpgradeClick() override {}
  void OnTap() override;
};

}  // namespace lh
