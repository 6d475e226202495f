#pragma once
// MaterialSet: the look a whole model wears at once. Every MeshRenderer at or under its
// object draws its own material in the set's mode: Normal, HitFlash (a bright flash for a
// moment after a hit) or Tinted (its material in the set's tint, which the game chooses). An
// override material, when set, replaces every part's look in that mode.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTint.h"

#include <memory>

namespace lh {

class MaterialSet : public Component {
  LH_COMPONENT(MaterialSet, Component)
 public:
  MaterialMode mode = MaterialMode::Normal;
  MaterialTint tint;                   // the Tinted look, chosen by code; none by default
  std::shared_ptr<Material> hitFlash;  // null: each part's own flash look
  std::shared_ptr<Material> tinted;    // null: each part's own material in the tint
  float flashSeconds = 0.1f;           // how long flash() shows the hit flash, > 0

  static void describe(FieldTable<MaterialSet>& f);

  // Shows the hit flash for flashSeconds of scaled time, then goes back to the mode it
  // had (a flash during a flash just restarts the time).
  void flash();
  bool flashing() const { return flashLeft_ > 0; }
  // The material `own` is drawn with in the current mode.
  const Material& resolve(const Material& own) const;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  float flashLeft_ = 0;                           // seconds
  MaterialMode modeBeforeFlash_ = MaterialMode::Normal;
};

}  // namespace lh
