/*
 * Draws one unit kind's button from its data and the last energy it was given, and makes it the
 * selected one on a click. Init stores the data and SetUp repaints for a new energy value; ResetBg
 * paints the plain look and SetChoosenBg lays the selected look over it. The selection is a static
 * reference shared by the buttons, so a click also has to repaint the previous holder.
 */
#include "game/interface/UnitButton.h"

#include "game/battle/SpawnUnitController.h"
#include "game/foundation/Helper.h"
#include "game/interface/GameIcons.h"

namespace lh {

LH_DEFINE_COMPONENT(UnitButton)

void UnitButton::describe(FieldTable<UnitButton>& f) {
  f.field("bgImg", &UnitButton::bgImg)
      .field("icon", &UnitButton::icon)
      .field("blur", &UnitButton::blur)
      .field("priceText", &UnitButton::priceText)
      .field("nameText", &UnitButton::nameText)
      .field("bg", &UnitButton::bg).names("sprite")
      .field("grayBg", &UnitButton::grayBg).names("sprite")
      .field("green", &UnitButton::green).names("sprite")
      .field("bgColour", &UnitButton::bgColour)
      .field("grayColour", &UnitButton::grayColour)
      .field("greenColour", &UnitButton::greenColour);
}

void UnitButton::Init(std::shared_ptr<PlayerUnitDataDetail> data) {
  pData = std::move(data);
  SetUp(kStartEnergy);
}

void UnitButton::SetUp(int energy) {
  curEnergy = energy;
  ResetBg();
  // Must follow ResetBg, which hides the glow and puts the plain background back.
  if (isSelected()) SetChoosenBg();
  if (!pData) return;
  if (Image* i = icon.get()) {
    i->sprite = pData->icon;
    GameIcons::Show(i, nullptr);  // the portrait; with none the disc behind it stays bare
  }
  if (Text* t = priceText.get()) t->setText(std::to_string(pData->energyCost));
  if (Text* t = nameText.get()) t->setText(Helper::KindDisplayName(enumName(pData->id)));
}

void UnitButton::ResetBg() {
  Image* img = bgImg.get();
  if (!img) return;
  if (GameObject* b = blur.get()) b->setActive(false);
  // Exact energy is enough: at cost 50, energy 50 is affordable and 49 is grey. Without data the
  // cost counts as 0.
  const bool affordable = curEnergy >= energyCost();
  img->sprite = affordable ? bg : grayBg;
  img->colour = affordable ? bgColour : grayColour;
}

void UnitButton::SetChoosenBg() {
  // A selected button the player cannot afford keeps its grey look but stays selected, so a later
  // SetUp with enough energy turns it green.
  if (curEnergy < energyCost()) return;
  if (Image* img = bgImg.get()) {
    img->sprite = green;
    img->colour = greenColour;
  }
  if (GameObject* b = blur.get()) b->setActive(true);
}

void UnitButton::OnClickUnit() {
  // Read before choosen_ is overwritten, or the old button could not be repainted.
  UnitButton* previous = currChoosen();
  choosen_ = this;
  if (previous && previous != this) previous->ResetBg();
  if (pData)
    if (SpawnUnitController* spawner = SpawnUnitController::Instance()) spawner->unitSpawn = pData->id;
  SetChoosenBg();
}

}  // namespace lh
