#pragma once
// Turret: the player's base on each level. The level places one copy per battle; when it
// falls the level is lost. Shield pieces stand around it while it is whole and drop one by
// one as its health goes down (all come back when it is placed again, none at its fall). It
// grows sturdier with the player's progress, and wears the head and base of the current map.
// It reads its health every frame and every physics step, so its fall is told at once.

#include "game/units/MeshByMap.h"
#include "game/units/Unit.h"

#include <vector>

namespace lh {

class Turret : public Unit {
  LH_COMPONENT(Turret, Unit)
 public:
  static constexpr float kHealthPerProgress = 200;  // extra maximum health per level completed

  // The objects whose Model wears the head and the base (authored; either may be absent).
  Ref<GameObject> headRender;
  Ref<GameObject> baseRender;
  // Head and base per map (authored); the first entry of the current map is worn.
  std::vector<MeshByMap> turretHeads;
  std::vector<MeshByMap> turretBases;
  // The shield pieces around the turret (authored), dropped from the last one first.
  std::vector<Ref<GameObject>> shields;

  static void describe(FieldTable<Turret>& f) {
    f.field("headRender", &Turret::headRender)
        .field("baseRender", &Turret::baseRender)
        .field("turretHeads", &Turret::turretHeads)
        .field("turretBases", &Turret::turretBases)
        .field("shields", &Turret::shields);
  }

  void Preview() override {}
  // Drops every shield piece i whose share (i + 1) / n of the maximum health is no longer held.
  void OnTakedDamage() override;
  void OnEffectEnd() override {}

  // A new life at the maximum health for the current progress.
  bool SetupData() override;
  void onEnable() override;
  void update() override {
    if (ready) currentHealth();
  }
  void fixedUpdate() override {
    if (ready) currentHealth();
  }

 protected:
  void start() override;

 private:
  void SetShields(bool active);
  static void Wear(GameObject* holder, const std::vector<MeshByMap>& meshes, MapID map);

  std::shared_ptr<UnitDataDetail> base_;    // the authored record this copy was given
  std::shared_ptr<UnitDataDetail> raised_;  // base_ with the progress bonus; `data` while placed
  int raisedFor_ = -1;                      // the progress raised_ was made for
};

}  // namespace lh
