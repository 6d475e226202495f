#pragma once
// RPG: a rocket: a grenade fired straight along a line at a set speed instead of thrown. Its
// blast is twice the size of a grenade's, and it keeps a tenth of its speed after it.

#include "engine/physics/Rigidbody.h"
#include "game/combat/Grenade.h"

namespace lh {

class RPG : public Grenade {
  LH_COMPONENT(RPG, Grenade)
 public:
  static constexpr float kFxScale = 2;        // the blast effect's size
  static constexpr float kSpeedKeptDivisor = 10;  // speed after the blast = speed / this

  float speed = 0;  // units per second, set at launch

  static void describe(FieldTable<RPG>&) {}

  void PreCast(IDamageable* target, std::shared_ptr<AttackData> atk, int layer, float speed) override;
  void Cast(const glm::vec3& dir) override;
  void Explode() override;
  void ActiveFx() override;

  void awake() override;

 private:
  Ref<Rigidbody> rb;
};

}  // namespace lh
