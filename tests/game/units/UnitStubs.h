#pragma once
// Small stand-ins for the unit kinds' tests: an attack whose reach the test decides and that
// counts its strikes, a bomb that counts its blasts, a barrier that counts its sounds, a
// detector and a range checker that answer what the test says, and a gun that notes its bursts.

#include "engine/core/Clock.h"
#include "game/combat/AttackBase.h"
#include "game/combat/ProjectileWeapon.h"
#include "game/units/AttackRoles.h"
#include "game/units/Barrie.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/IDetectTarget.h"

#include <vector>

namespace lh {

class StubAttack : public AttackBase {
  LH_COMPONENT(StubAttack, AttackBase)
 public:
  bool reach = true;  // what IsAttackable answers
  int attacks = 0, stops = 0;
  IDamageable* asked = nullptr;  // the last body asked about

  bool IsAttackable(IDamageable* target) override {
    asked = target;
    return reach;
  }
  void Attack() override { ++attacks; }
  void StopAttack() override {
    ++stops;
    AttackBase::StopAttack();
  }
};

class StubBomb : public AttackBase, public IExplodable {
  LH_COMPONENT(StubBomb, AttackBase)
 public:
  static inline int blasts = 0;
  static inline glm::vec3 lastAt{0};
  static inline std::shared_ptr<AttackData> lastAtk;
  static inline int lastLayer = -1;

  bool IsAttackable(IDamageable*) override { return false; }
  void Attack() override {}
  void Explode() override {
    ++blasts;
    lastAt = transform().position();
    lastAtk = GetAtkData();
    lastLayer = gameObject().layer();
  }
};

class CountingBarrie : public Barrie {
  LH_COMPONENT(CountingBarrie, Barrie)
 public:
  int sounds = 0;
  void PlaySound(GameplaySound type) override {
    ++sounds;
    Barrie::PlaySound(type);
  }
};

class StubDetector : public Component, public IDetectTarget {
  LH_COMPONENT(StubDetector, Component)
 public:
  Ref<Unit> answer;
  Unit* FindTarget() override { return answer.get(); }
};

class StubChecker : public Component, public IAttackableStrategy {
  LH_COMPONENT(StubChecker, Component)
 public:
  bool reach = true;
  float range = 0;
  bool IsAttackable(IDamageable* target) override { return reach && target; }
  float AttackRange() const override { return range; }
  void SetAttackRange(float r) override { range = r; }
};

class CountingWeapon : public ProjectileWeapon {
  LH_COMPONENT(CountingWeapon, ProjectileWeapon)
 public:
  std::vector<double> bursts;  // game seconds of each Attack
  void Attack() override { bursts.push_back(time().time); }
};

}  // namespace lh
