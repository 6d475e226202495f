#pragma once
// AttackBase: the common part of every attack ability. The owner hands it its statistics; a
// strike installs a hit record, normal or critical by one roll, that body parts read while the
// strike lasts. The attack keeps its two records in place and rewrites the one it installs on
// every strike from the statistics it holds then, so an upgrade or a new launcher reaches the
// next strike; a strike allocates nothing.

#include "engine/core/TypeInfo.h"
#include "game/units/IAttackable.h"

#include <memory>
#include <optional>

namespace lh {

class AttackBase : public Component, public virtual IAttackable {
  LH_COMPONENT(AttackBase, Component)
 public:
  static constexpr float kCriticalMultiplier = 1.75f;  // damage of a critical hit per unit of normal damage

  std::shared_ptr<AttackData> AtkData;  // set by the owner (shared with its record) or at launch

  static void describe(FieldTable<AttackBase>&) {}

  LH_MONO_MEMBERS
  bool IsAttackable(IDamageable* target) override = 0;
  void Attack() override = 0;
  // Ends the strike: no hit record any more.
  void StopAttack() override { hitInfo_.reset(); }
  const std::shared_ptr<AttackData>& GetAtkData() const override { return AtkData; }
  void SetAtkData(std::shared_ptr<AttackData> data) override { AtkData = std::move(data); }
  const std::optional<HitInfo>& GetHitInfo() const override { return hitInfo_; }
  void SetHitInfo(const std::optional<HitInfo>& hit) override { hitInfo_ = hit; }
  CollisionType GetCollisionType() const override { return CollisionType::Continuous; }

  // The records of the last normal and critical strikes, for inspection; empty until first needed.
  const std::optional<HitInfo>& critHit() const { return critHit_; }
  const std::optional<HitInfo>& normalHit() const { return normalHit_; }

 protected:
  // Rolls once and installs the critical or the normal record, rewritten from the current
  // statistics with `timeAttackInterval` seconds between repeated hits. Without statistics it
  // logs an error and installs nothing.
  void CreateHitInfo(float timeAttackInterval);
  // One roll: a whole number 0..99 drawn evenly; critical when it, as hundredths, is at most
  // the critical chance (so a chance of 0 still gives 1 in 100).
  bool IsCriticalHit() const;

 private:
  std::optional<HitInfo> critHit_;
  std::optional<HitInfo> normalHit_;
  std::optional<HitInfo> hitInfo_;
};

}  // namespace lh
