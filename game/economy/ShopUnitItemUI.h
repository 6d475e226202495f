#pragma once
// ShopUnitItemUI: the shop card of one player unit kind. A kind not yet owned is bought with
// coins or by advertisements; an owned one is upgraded the same two ways, and a tap on its
// card takes it into the squad or out of it. The card's background tells ownership (blue) and,
// for kinds not owned, the dear ones (red, 10000 coins or more) from the others (gray).

#include "game/data/PlayerUnitDataDetail.h"
#include "game/economy/ShopItemUI.h"

#include <functional>
#include <string>

namespace lh {

class PlayerProfile;

class ShopUnitItemUI : public ShopItemUI {
  LH_COMPONENT(ShopUnitItemUI, ShopItemUI)
 public:
  static constexpr float kRedPrice = 10000;  // coins from which a kind not owned shows the red background

  Ref<Image> lockIcon;  // shown while the kind is not owned
  Ref<Image> bg;        // the card's background
  Ref<Image> tickIcon;  // shown while the kind is equipped
  std::string grayBg = "shop_card_gray";
  std::string redBg = "shop_card_red";
  std::string blueBg = "shop_card_blue";
  // The same three looks as tints, so a card reads right with or without its sprites.
  glm::vec4 grayColour{0.62f, 0.66f, 0.72f, 1};
  glm::vec4 redColour{0.9f, 0.36f, 0.32f, 1};
  glm::vec4 blueColour{0.22f, 0.56f, 0.92f, 1};
  // The authored record when the list is built; the record of the current level once the card
  // has been selected or upgraded.
  std::shared_ptr<PlayerUnitDataDetail> pData;
  std::function<void()> OnChangeUnitEquipped;  // the shop's equipped-count refresh
  bool isEquipped = false;                     // at the last SetUpData
  bool isObtain = false;                       // at the last SetUpData

  static void describe(FieldTable<ShopUnitItemUI>& f);

  UnitType kind() const { return pData ? pData->id : UnitType::Count; }

  void InitData(std::shared_ptr<PlayerUnitDataDetail> data, std::function<void()> onChangeUnitEquipped, ShopUI* shop);
  void SetUpData();
  void OnBuyClick() override;
  void OnAdsClick() override;
  void OnUpgradeClick() override;
  void OnTap() override;
  void OnAdsToUpgradeUnitClick();
  void OnUnEquippedClick();
  // The record of the kind at `level`; nullptr when the kind has no record.
  std::shared_ptr<PlayerUnitDataDetail> GetNewUnitData(int level) const;
  // Gives `data` to the kind's copy on the preview stage.
  void UpdateNewModelPreviewData(std::shared_ptr<PlayerUnitDataDetail> data);

 private:
  void Equip();
  // After a level was gained: the new level's record everywhere units are made from.
  void UpgradeCard();
  PlayerProfile* profile() const;
};

}  // namespace lh
