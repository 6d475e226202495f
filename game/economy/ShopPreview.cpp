/*
 * Switches the shop's preview between a live model and a flat picture, and forwards model requests
 * to the stage. Each preview call picks which image is visible and sets the name; the model calls
 * then tell the stage what to display. The stage is looked up on demand, and calls that need it do
 * nothing when there is none. Enabling and disabling this component also turns the stage camera on
 * and off.
 */
#include "game/economy/ShopPreview.h"

#include "engine/render/RenderTexture.h"
#include "game/economy/EconomyData.h"
#include "game/economy/ShopBoosterItemUI.h"
#include "game/foundation/Helper.h"

namespace lh {

LH_DEFINE_COMPONENT(ShopPreview)

void ShopPreview::describe(FieldTable<ShopPreview>& f) {
  f.field("modelPreview", &ShopPreview::modelPreview).field("unitImg", &ShopPreview::unitImg).field("coinImg", &ShopPreview::coinImg)
      .field("nameTxt", &ShopPreview::nameTxt);
}

ModelPreview* ShopPreview::stage() const {
  // The stage lives outside the interface, so the shop finds it in the scene when not authored.
  if (!modelPreview && World::current()) modelPreview = World::current()->findObjectOfType<ModelPreview>();
  return modelPreview.get();
}

void ShopPreview::onEnable() {
  if (ModelPreview* s = stage())
    if (Camera* cam = s->camPreview.get()) cam->setEnabled(true);
}

Unit* ShopPreview::GetUnit(UnitType kind) const {
  ModelPreview* stage = this->stage();
  return stage ? stage->GetUnit(kind) : nullptr;
}

// The flat picture and the model's picture share one place, so one is hidden as the other appears.
// The texture may not exist yet at this point; lateUpdate then supplies it.
void ShopPreview::ShowModel(bool on) {
  if (Image* c = coinImg.get()) c->gameObject().setActive(!on);
  if (RawImage* u = unitImg.get()) {
    u->gameObject().setActive(on);
    ModelPreview* stage = this->stage();
    if (on && stage && stage->texture()) u->texture = stage->texture()->colourTexture();
  }
}

void ShopPreview::ShowName(const std::string& name) {
  if (Text* t = nameTxt.get()) t->setText(name);
}

void ShopPreview::PreviewUnit(UnitType kind) {
  ShowModel(true);
  ShowName(Helper::KindDisplayName(enumName(kind)));
  if (ModelPreview* stage = this->stage()) stage->Preview(kind);
}

// An unknown kind leaves the present preview as it is.
void ShopPreview::PreviewMultipleModelUnit(UnitType kind, int level) {
  const PlayerUnitConfig* units = EconomyData::playerUnits();
  auto record = units ? units->GetUnitDataDetail(kind) : nullptr;
  if (!record) return;
  const auto& perLevel = record->upgradeDataDetails.UnitTypePerLevels;
  // Levels count from 1 and the list from 0: level 3 reads entry 2, while levels 0 and 1 both read
  // entry 0. A level past the end, or an entry holding Count, falls back to the kind itself.
  const size_t i = static_cast<size_t>(std::max(level - 1, 0));
  PreviewUnit(i < perLevel.size() && perLevel[i] != UnitType::Count ? perLevel[i] : kind);
  // Must follow PreviewUnit, which has just written the name of the template it was given.
  ShowName(Helper::KindDisplayName(enumName(kind)));  // a level's own look keeps the kind's name
}

void ShopPreview::PreviewKit(BoosterType kind) {
  ShowModel(true);
  ShowName(ShopBoosterItemUI::DisplayName(kind));
  if (ModelPreview* stage = this->stage()) stage->Preview(kind);
}

// Leaves the stage's model alone and merely hides its picture, so the next unit or kit preview can
// bring it back through ShowModel.
void ShopPreview::PreviewOtherShop(const ShopItemData& offer) {
  ShowName("");
  if (RawImage* u = unitImg.get()) u->gameObject().setActive(false);
  if (Image* c = coinImg.get()) {
    c->gameObject().setActive(true);
    c->sprite = offer.icon;
    c->preserveAspect = true;
  }
}

void ShopPreview::RotateModel(glm::vec3 moveDir) {
  if (ModelPreview* stage = this->stage()) stage->RotateModel(moveDir);
}

void ShopPreview::ShowUpgradeVFX() {
  if (ModelPreview* stage = this->stage()) stage->ShowUpgradeVFX();
}

void ShopPreview::lateUpdate() {
  RawImage* u = unitImg.get();
  ModelPreview* stage = this->stage();
  // Fetched again each frame the picture is visible, so a texture that is created late or replaced
  // still reaches it.
  if (u && stage && stage->texture() && u->gameObject().activeInHierarchy()) u->texture = stage->texture()->colourTexture();
}

void ShopPreview::onDisable() {
  if (ModelPreview* stage = this->stage()) {
    // The stage is ended before its camera goes off; onEnable turns the camera on again.
    stage->OnEnd();
    // Nothing to film while the shop is closed.
    if (Camera* cam = stage->camPreview.get()) cam->setEnabled(false);
  }
}

}  // namespace lh
