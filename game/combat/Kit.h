#pragma once
// Kit: the effect behind a battle booster, a template component named by its booster record.
// The booster manager prepares every kit when a level is prepared (Init) and sets one off when
// the player spends a booster (ActiveKit); the shop shows kits on its preview stage.

#include "engine/core/TypeInfo.h"
#include "game/data/BoosterData.h"
#include "game/units/IPreview.h"

#include <memory>
#include <string>

namespace lh {

class Kit : public Component, public IPreview {
  LH_COMPONENT(Kit, Component)
 public:
  // The kit's booster record; set by Init.
  std::shared_ptr<BoosterData> data;

  static void describe(FieldTable<Kit>&) {}

  LH_MONO_MEMBERS
  virtual void Init() = 0;
  virtual void ActiveKit() = 0;
  // Inert for the shop: on the preview layer, switched off, then prepared.
  void PrePreview() override;
  void Preview() override = 0;

  // Every object of the tree, whatever layer it was on.
  static void SetLayerRecursively(Transform& t, int layer);

  // The kit of the template named `kit`, for the booster manager's hooks; nullptr (logged)
  // when there is none.
  static Kit* Find(World& world, const std::string& kit);
  static void InitKit(World& world, const std::string& kit);
  static void ActiveKit(World& world, const std::string& kit);
};

}  // namespace lh
