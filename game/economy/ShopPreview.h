#pragma once
// ShopPreview: the shop's way into the preview stage: it shows the selected unit kind or kit as
// a live model (the stage camera's picture) or, for coin offers, a flat picture instead. A
// scene service.

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/ShopItemData.h"
#include "game/economy/ModelPreview.h"
#include "game/foundation/Singleton.h"

namespace lh {

class ShopPreview : public Singleton<ShopPreview> {
  LH_COMPONENT(ShopPreview, Component)
 public:
  mutable Ref<ModelPreview> modelPreview;  // the stage; found in the scene when not authored
  Ref<RawImage> unitImg;           // shows the stage camera's picture
  Ref<Image> coinImg;              // a flat picture in its place (coin offers)
  Ref<Text> nameTxt;               // names what stands on the stage; may be absent

  static void describe(FieldTable<ShopPreview>& f);

  Unit* GetUnit(UnitType kind) const;
  void PreviewUnit(UnitType kind);
  // The template of the kind's level (kinds with one template per level).
  void PreviewMultipleModelUnit(UnitType kind, int level);
  void PreviewKit(BoosterType kind);
  void PreviewOtherShop(const ShopItemData& offer);
  void PreviewShopCoin() {}
  void RotateModel(glm::vec3 moveDir);
  void ShowUpgradeVFX();

  void onEnable() override;
  void onDisable() override;
  // The picture's texture is made when the stage camera first draws; it is picked up here.
  void lateUpdate() override;

 private:
  ModelPreview* stage() const;
  void ShowName(const std::string& name);
  void ShowModel(bool on);
};

}  // namespace lh
