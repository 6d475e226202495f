#include "game/units/BodyPart.h"

#include "engine/core/GameObject.h"
#include "game/units/Unit.h"

namespace lh {

LH_DEFINE_COMPONENT(BodyPart)

void BodyPart::TakeDamage(float damage) {
  health -= damage;
  ON_EFFECT_START.invoke();
  // Each hit ends on its own, so overlapping hits end once each.
  if (isActiveAndEnabled()) invoke([this] { EndEffect(); }, kEffectSeconds);
}

Unit* BodyPart::rootChar() const { return gameObject().getComponentInParent<Unit>(); }

}  // namespace lh
