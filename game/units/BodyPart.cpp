#include "game/units/BodyPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Constant.h"
#include "game/units/HealthTextWhenHit.h"
#include "game/units/IAttackable.h"
#include "game/units/Unit.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(BodyPart)

void BodyPart::awake() {
  if (!col) col = gameObject().getComponent<Collider>();
  prepare();
}

void BodyPart::prepare() { coroResolveCollisons.reserve(kContactsAtOnce); }

Collider* BodyPart::GetCol() const { return col.get(); }

void BodyPart::TakeDamage(const DamageInfo& damageInfo) {
  health -= damageInfo.damage;
  ShowHitText(damageInfo);
  // Counted before it is told: a killing hit may send the unit off the field while it is told.
  if (isActiveAndEnabled()) ++pendingEnds_;
  ON_EFFECT_START.invoke();
  // Each hit ends on its own, so overlapping hits end once each.
  if (isActiveAndEnabled() && pendingEnds_ > 0) invoke([this] { EndEffect(); }, kEffectSeconds);
}

void BodyPart::EndEffect() {
  if (pendingEnds_ <= 0) return;
  --pendingEnds_;
  ON_EFFECT_END.invoke();
}

void BodyPart::onDisable() {
  // The scheduled ends stop with the part; they are told now instead.
  while (pendingEnds_ > 0) EndEffect();
}

void BodyPart::ShowHitText(const DamageInfo& damageInfo) {
  if (hitText.empty() || !isActiveAndEnabled()) return;
  // Looked up on the first hit only: a hit is no moment for a search by name.
  GameObject* tmpl = hitTextTemplate_.get();
  if (!tmpl) {
    tmpl = world().system<ContentLoader>().getTemplate(world(), hitText);
    if (!tmpl) return;  // the loader has named it
    hitTextTemplate_ = tmpl;
  }
  const glm::vec3 at = transform().position() + glm::vec3(0, hitTextHeight, 0);
  GameObject* number = world().system<ObjectPool>().spawn(*tmpl, at, glm::quat(1, 0, 0, 0));
  if (!number) return;
  if (auto* text = number->getComponent<HealthTextWhenHit>())
    text->Play(damageInfo);
  else
    world().system<ObjectPool>().despawn(number);
}

Unit* BodyPart::rootChar() const { return Component::gameObject().getComponentInParent<Unit>(); }

uint64_t BodyPart::key(const Collider& c) { return (uint64_t(c.id().index) << 32) | c.id().generation; }

bool BodyPart::IsEnemyAttack(const Collider& other) const {
  if (!other.gameObject().compareTag(Constant::ATTACK_TAG)) return false;
  const int opposite = Constant::OpositeLayer(Component::gameObject().layer());
  return opposite != 0 && other.gameObject().layer() == opposite;
}

IAttackable* BodyPart::FindAttack(Collider& other) {
  const uint64_t k = key(other);
  for (auto& [known, attack] : damageInfos)
    if (known == k)
      if (IAttackable* a = attack.get()) return a;
  IAttackable* attack = other.gameObject().getComponentInParent<IAttackable>();
  if (!attack) return nullptr;  // nothing behind it; nothing cached
  damageInfos[nextKnown_] = {k, Ref<IAttackable>(attack)};
  nextKnown_ = (nextKnown_ + 1) % kKnownAttacks;
  return attack;
}

void BodyPart::ApplyHit(IAttackable& attack) {
  const std::optional<HitInfo>& hit = attack.GetHitInfo();
  if (!hit) return;  // between strikes
  TakeDamage(DamageInfo(hit->attackDamage, hit->attackType));
}


TriggerInterest BodyPart::triggerInterest() const {
  static const TriggerInterest interest{tagMask({Constant::ATTACK_TAG}), 0};
  return interest;
}

void BodyPart::onTriggerEnter(Collider& other) {
  if (!IsEnemyAttack(other)) return;
  IAttackable* attack = FindAttack(other);
  if (!attack) return;
  if (attack->GetCollisionType() == CollisionType::OneShot) {
    if (auto* single = dynamic_cast<ISingleTarget*>(attack)) {
      // Aimed at someone else: the blow passes through this part.
      if (single->Target() == static_cast<IDamageable*>(this)) ApplyHit(*attack);
    } else if (dynamic_cast<IMultipleTarget*>(attack)) {
      ApplyHit(*attack);
    }
    return;
  }
  const uint64_t k = key(other);
  auto it = std::find_if(coroResolveCollisons.begin(), coroResolveCollisons.end(), [k](const auto& e) { return e.first == k; });
  if (it == coroResolveCollisons.end()) it = coroResolveCollisons.insert(coroResolveCollisons.end(), {k, RoutineHandle{}});
  const size_t slot = static_cast<size_t>(it - coroResolveCollisons.begin());
  stopRoutine(it->second);
  // Starting runs the routine up to its first wait: the list may change meanwhile.
  const RoutineHandle routine = startRoutine(ResolveCollision(Ref<Collider>(&other), Ref<IAttackable>(attack)));
  if (slot < coroResolveCollisons.size() && coroResolveCollisons[slot].first == k) coroResolveCollisons[slot].second = routine;
}

void BodyPart::onTriggerExit(Collider& other) {
  if (!IsEnemyAttack(other)) return;
  const uint64_t k = key(other);
  auto it = std::find_if(coroResolveCollisons.begin(), coroResolveCollisons.end(), [k](const auto& e) { return e.first == k; });
  if (it == coroResolveCollisons.end()) return;
  RoutineHandle routine = it->second;
  *it = coroResolveCollisons.back();
  coroResolveCollisons.pop_back();
  stopRoutine(routine);
}

Routine BodyPart::ResolveCollision(Ref<Collider> other, Ref<IAttackable> attack) {
  for (;;) {
    IAttackable* a = attack.get();
    Collider* c = other.get();
    if (!a || !c) co_return;
    if (!a->GetHitInfo()) co_return;
    // A collider switched off with its object sends no leave; its hits end here.
    if (!c->gameObject().activeInHierarchy()) co_return;
    ApplyHit(*a);
    a = attack.get();  // the hit may have ended the attack's life
    if (!a || !a->GetHitInfo()) co_return;
    co_await Seconds(std::clamp(a->GetHitInfo()->timeAttackInterval, kMinHitInterval, kMaxHitInterval));
  }
}

}  // namespace lh
