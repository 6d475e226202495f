/*
 * Aims and fires an emplacement in fixed steps. start() gives the weapon the muzzles of the
 * player's level and SetupData() its statistics and range; fixedUpdate() then either looks for a
 * target or turns towards the present one and counts up to the next burst.
 */
#include "game/combat/MachineGun.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/combat/ProjectileWeapon.h"
#include "game/data/PlayerProfile.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/IDetectTarget.h"
#include "game/units/LookRotation.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(MachineGun)

int MachineGun::Level() const {
  PlayerProfile* profile = PlayerProfile::Instance();
  return profile ? profile->GetPlayerUnitLevel(UnitType::P_MachineGun) : 1;
}

void MachineGun::start() {
  Unit::start();
  detectTarget = gameObject().getComponentInChildren<IDetectTarget>(true);
  ProjectileWeapon* weapon = atkObj.get();
  if (!weapon) return;
  weapon->shootPoints.clear();
  const int level = Level();
  // Levels count from 1: with three groups, 1 to 3 pass and level 1 reads index 0. Otherwise the
  // muzzle list stays empty.
  if (level < 1 || level > static_cast<int>(shootPoints.size())) {
    log::error("Machine gun {} has no muzzles for level {}", gameObject().name(), level);
    return;
  }
  for (const Ref<GameObject>& muzzle : shootPoints[static_cast<size_t>(level - 1)])
    weapon->shootPoints.push_back(muzzle);
}

bool MachineGun::SetupData() {
  if (!Unit::SetupData()) return false;
  // The pointer aims at attackData but shares ownership of the whole record, which therefore lives
  // as long as the weapon holds it.
  if (ProjectileWeapon* weapon = atkObj.get()) weapon->SetAtkData(std::shared_ptr<AttackData>(data, &data->attackData));
  if (auto* checker = gameObject().getComponentInChildren<IAttackableStrategy>(true))
    checker->SetAttackRange(data->attackData.attackRange);
  return true;
}

void MachineGun::fixedUpdate() {
  if (!ready) return;
  ProjectileWeapon* weapon = atkObj.get();
  if (!weapon) return;
  Unit* t = targetUnit.get();
  BodyPart* part = t ? t->TakeDamageObject() : nullptr;
  if (!weapon->IsAttackable(part)) {
    IDetectTarget* detector = detectTarget.get();
    targetUnit = detector ? detector->FindTarget() : nullptr;
    timeCount = 0;
    return;
  }
  if (GameObject* b = body.get()) {
    Transform& bt = b->transform();
    const glm::quat look = LookRotation(part->transform().position() - bt.position());
    // A step of 0.02 s makes 0.1 of the remaining turn; the cap at 1 prevents overshoot on long
    // steps.
    bt.setRotation(glm::slerp(bt.rotation(), look, std::min(1.0f, time().fixedDeltaTime * kTurnRate)));
  }
  const float speed = data ? data->attackData.attackSpeed : 0;
  // An attackSpeed of 2 means a burst about every 0.5 s; at zero the gun never fires, which also
  // avoids the division.
  if (speed > 0 && timeCount >= 1 / speed) {
    timeCount = 0;
    weapon->Attack();
  } else {
    timeCount += time().fixedDeltaTime;
  }
}

void MachineGun::Preview() {
  ShowMaterial(MaterialMode::Tinted);  // the stage supplies its tint
  transform().setLocalEulerAngles(glm::vec3(0, kPreviewYaw, 0));
}

}  // namespace lh
