#pragma once
// MachineGun: a player gun emplacement. It stands where it is placed, swivels its gun towards
// the nearest enemy within reach and fires a burst from every muzzle of its level once per
// attack interval (the first burst one interval after it takes aim). Higher levels have more
// muzzles; each level's group is authored.

#include "game/combat/ProjectileWeapon.h"
#include "game/units/Unit.h"

#include <vector>

namespace lh {

class IDetectTarget;

class MachineGun : public Unit {
  LH_COMPONENT(MachineGun, Unit)
 public:
  static constexpr float kTurnRate = 5;  // share of the turn towards the target made per second
  static constexpr float kPreviewYaw = -90;  // degrees

  Ref<ProjectileWeapon> atkObj;  // its gun (authored)
  Ref<GameObject> body;          // the part that swivels towards the target (authored)
  Ref<GameObject> barrel;        // authored, unused
  Ref<IDetectTarget> detectTarget;  // the first detector among its children, found on the first frame
  // One group of muzzles per level (authored); the player's level picks the group.
  std::vector<std::vector<Ref<GameObject>>> shootPoints;
  Ref<Unit> targetUnit;  // the current target
  float timeCount = 0;   // seconds gathered towards the next burst

  static void describe(FieldTable<MachineGun>& f) {
    f.field("atkObj", &MachineGun::atkObj)
        .field("body", &MachineGun::body)
        .field("barrel", &MachineGun::barrel)
        .field("shootPoints", &MachineGun::shootPoints);
  }

  // The player's machine-gun level; 1 without a profile.
  int Level() const;
  // A new life: statistics to the gun (shared) and its range checker.
  bool SetupData() override;
  void Preview() override;
  void OnTakedDamage() override { ShowMaterial(MaterialMode::HitFlash); }
  void OnEffectEnd() override { ShowMaterial(MaterialMode::Normal); }

  void update() override {
    if (ready) currentHealth();
  }
  void fixedUpdate() override;

 protected:
  void start() override;
};

}  // namespace lh
