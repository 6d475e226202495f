#pragma once
// BodyPart: the part of a unit that is hit: a trigger volume on the unit's team layer, tagged
// "TakeDamage", that holds the unit's health. Every hit lowers the health and raises a short
// hit notification that the unit and its health bar listen to; the unit reads the health to
// find out that it died.

#include "engine/core/TypeInfo.h"
#include "game/units/Multicast.h"

namespace lh {

class Unit;

class BodyPart : public Component {
  LH_COMPONENT(BodyPart, Component)
 public:
  static constexpr float kEffectSeconds = 0.1f;  // from a hit to its end notification, game time

  // Current health; may fall below 0 (only the unit's reading clamps it).
  float health = 0;
  Multicast<> ON_EFFECT_START;  // on every hit
  Multicast<> ON_EFFECT_END;    // kEffectSeconds after every hit

  static void describe(FieldTable<BodyPart>&) {}

  float Health() const { return health; }
  void SetHealth(float value) { health = value; }
  // One hit: lowers the health by `damage` (no lower bound), tells ON_EFFECT_START now and
  // ON_EFFECT_END kEffectSeconds later.
  void TakeDamage(float damage);
  // The unit this part belongs to: the nearest Unit on its object or above.
  Unit* rootChar() const;

  // TODO(physics): contact with attack colliders. Entering: a collider tagged "Attack" on the
  // opposite team layer; find the attack behind it (cached per collider), apply its hit once
  // (one-shot: when aimed at this part or a multiple-target attack) or repeatedly while in
  // contact (continuous: every clamp(interval, 0.1, 10) s of game time). Leaving stops the
  // continuous routine of that collider. Wire it in onTriggerEnter/onTriggerExit(Collider&)
  // once the collider and attack types exist.

 private:
  void EndEffect() { ON_EFFECT_END.invoke(); }
};

}  // namespace lh
