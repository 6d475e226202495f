#pragma once
// ShopItemUI: one card of the shop's lists (a unit kind, a booster, a free coin offer). A tap
// selects it; the shop's shared action buttons then call the card's own buy, advertisement and
// upgrade operations. Cards are pooled: each build of a tab takes fresh ones and sets them up
// from scratch.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "game/data/ObjectInShop.h"

#include <memory>
#include <string>
#include <string_view>

namespace lh {

class ShopUI;

class ShopItemUI : public Component, public PointerHandler {
  LH_COMPONENT(ShopItemUI, Component)
 public:
  Ref<Image> itemImage;                // the card's picture
  Ref<Text> nameText;                  // the card's caption; may be absent
  Ref<Text> iconLabel;                 // initials over the picture, for kinds drawn without a portrait; may be absent
  Ref<GameObject> selectedMark;        // frame shown while the card is the selected one; may be absent
  std::shared_ptr<ObjectInShop> obj;   // the card's record
  Ref<ShopUI> shopUI;                  // the owning shop

  static void describe(FieldTable<ShopItemUI>& f);

  virtual void OnBuyClick() = 0;
  virtual void OnAdsClick() = 0;
  virtual void OnUpgradeClick() = 0;
  // The player tapped the card.
  virtual void OnTap() = 0;

  void SetSelected(bool on);

  // How a kind's name reads on a card: "P_CameraMan" -> "Camera Man".
  static std::string DisplayName(std::string_view kind);
  // Its initials: "P_CameraMan" -> "CM", "P_Swat" -> "SW".
  static std::string Initials(std::string_view kind);

  void onPointerClick(const PointerEvent&) override { OnTap(); }
};

}  // namespace lh
