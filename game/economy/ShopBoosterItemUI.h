#pragma once
// ShopBoosterItemUI: the shop card of one booster kind, with the stock the player holds. The
// price button hands the booster out at once (no coins are taken); the advertisement button
// grants it after a watched advertisement.

#include "game/data/BoosterData.h"
#include "game/economy/ShopItemUI.h"

#include <string>

namespace lh {

class ShopBoosterItemUI : public ShopItemUI {
  LH_COMPONENT(ShopBoosterItemUI, ShopItemUI)
 public:
  // A booster's name as the shop shows it ("Nuke", "Unit drop").
  static const char* DisplayName(BoosterType kind) { return kind == BoosterType::Nuke ? "Nuke" : "Unit drop"; }

  Ref<Image> lockIcon;   // shown while none is in stock
  Ref<Image> bg;         // the card's background
  Ref<Text> remainTxt;   // "+" stock
  Ref<Text> amountText;  // "+" boosters per grant
  std::string blueBg = "shop_card_blue";      // none in stock
  std::string purpleBg = "shop_card_purple";  // some in stock
  glm::vec4 blueColour{0.22f, 0.56f, 0.92f, 1};
  glm::vec4 purpleColour{0.58f, 0.36f, 0.86f, 1};
  std::shared_ptr<BoosterData> bData;  // the card's record

  static void describe(FieldTable<ShopBoosterItemUI>& f);

  BoosterType kind() const { return bData ? bData->id : BoosterType::Count; }

  void Init(std::shared_ptr<BoosterData> data, ShopUI* shop);
  void SetupData();
  void OnBuyClick() override;
  void OnAdsClick() override;
  void OnUpgradeClick() override {}
  void OnTap() override;
};

}  // namespace lh
