/*
 * Asks the unit's range checker whether a body is in reach and remembers the last one that was,
 * for Target() to return. Asking therefore changes state.
 */
#include "game/combat/Launcher.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/AttackLookup.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/IDamageable.h"

namespace lh {

LH_DEFINE_COMPONENT(Launcher)

void Launcher::start() {
  source = Component::gameObject().getComponent<AudioSource>();
  attackableChecker = AttackLookup::RangeCheckerOf(*this);
}

IDamageable* Launcher::Target() const { return dynamic_cast<IDamageable*>(target_.get()); }

bool Launcher::IsAttackable(IDamageable* target) {
  // Asked by the unit perhaps before this component's first frame.
  if (!attackableChecker) attackableChecker = AttackLookup::RangeCheckerOf(*this);
  IAttackableStrategy* checker = attackableChecker.get();
  const bool inReach = checker && checker->IsAttackable(target);
  // A no leaves the old target in place: if A was in reach and B is then refused, Target() still
  // gives A while it exists.
  if (inReach) target_ = Ref<Component>(dynamic_cast<Component*>(target));
  return inReach;
}

void Launcher::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void Launcher::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
