#pragma once
// BodyPart: the part of a unit that is hit: a trigger volume on the unit's team layer, tagged
// "TakeDamage", that holds the unit's health. Attack colliders (tagged "Attack", on the other
// side's layer) that touch it hand it the live hit of the attack behind them: once per contact
// for one-shot attacks (and only when the attack is aimed at this part or may harm any body),
// again and again while the contact lasts for continuous ones. Every hit lowers the health and
// raises a short hit notification that the unit and its health bar listen to; the unit reads
// the health to find out that it died. Every hit's notification ends, even when the unit
// leaves the field (it dies, it is parked) before the end is due: a unit is never parked, and
// so never reused, in the middle of a hit. When its template names one, the part shows the
// damage of every hit as a floating number over itself.

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/units/IDamageable.h"
#include "game/units/Multicast.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lh {

class IAttackable;
class Unit;

class BodyPart : public Component, public IDamageable {
  LH_COMPONENT(BodyPart, Component)
 public:
  static constexpr float kEffectSeconds = 0.1f;  // from a hit to its end notification, game time
  // Repeated hits of a continuous attack come at its interval, kept within these, game seconds.
  static constexpr float kMinHitInterval = 0.1f;
  static constexpr float kMaxHitInterval = 10.0f;

  // Current health; may fall below 0 (only the unit's reading clamps it).
  float health = 0;
  Multicast<> ON_EFFECT_START;  // on every hit
  Multicast<> ON_EFFECT_END;    // kEffectSeconds after every hit
  // Its own trigger volume; the first collider on its object when not authored.
  Ref<Collider> col;
  // Template of the floating damage number shown over the part on every hit (a pooled object
  // with a HealthTextWhenHit); none when empty.
  std::string hitText;
  float hitTextHeight = 1;  // world units above the part where the number starts

  static void describe(FieldTable<BodyPart>& f) {
    f.field("col", &BodyPart::col)
        .field("hitText", &BodyPart::hitText).names("template")
        .field("hitTextHeight", &BodyPart::hitTextHeight);
  }

  LH_MONO_MEMBERS
  float Health() const override { return health; }
  void SetHealth(float value) override { health = value; }
  // One hit: lowers the health by its damage (no lower bound, whatever the health was), tells
  // ON_EFFECT_START now and ON_EFFECT_END kEffectSeconds later.
  void TakeDamage(const DamageInfo& damageInfo) override;
  Collider* GetCol() const override;
  Multicast<>& GetON_EFFECT_START() override { return ON_EFFECT_START; }
  Multicast<>& GetON_EFFECT_END() override { return ON_EFFECT_END; }
  // The unit this part belongs to: the nearest Unit on its object or above.
  Unit* rootChar() const;

  void awake() override;
  void prepare() override;
  void onDisable() override;
  TriggerInterest triggerInterest() const override;  // the attacks that hit it
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  Ref<GameObject> hitTextTemplate_;  // the damage number's template, found on the first hit
  static uint64_t key(const Collider& c);
  // An attack collider of the other side (tag and layer)?
  bool IsEnemyAttack(const Collider& other) const;
  // The attack behind an attack collider, cached per collider; nullptr when there is none.
  IAttackable* FindAttack(Collider& other);
  // The attack's live hit, if it has one.
  void ApplyHit(IAttackable& attack);
  // Hits at once, then every interval while the collider stays live and the strike lasts.
  Routine ResolveCollision(Ref<Collider> other, Ref<IAttackable> attack);
  // One hit's end, unless it was told already (the part left the field first).
  void EndEffect();
  void ShowHitText(const DamageInfo& damageInfo);

  // Attack behind the attack colliders met last, by collider key: a few, the newest taking the
  // place of the oldest. A crowd's shots are pooled by the hundred, and a list of every one
  // that ever touched the part would grow all battle long; a miss only walks up the shot's
  // own object.
  static constexpr size_t kKnownAttacks = 8;
  std::array<std::pair<uint64_t, Ref<IAttackable>>, kKnownAttacks> damageInfos{};
  size_t nextKnown_ = 0;  // the slot the next attack met takes
  // The continuous-damage routine of each attack collider in contact; room for as many as
  // usually touch one part at once is made before the battle.
  static constexpr size_t kContactsAtOnce = 16;
  std::vector<std::pair<uint64_t, RoutineHandle>> coroResolveCollisons;
  int pendingEnds_ = 0;  // hits whose end notification is still to come
};

}  // namespace lh
