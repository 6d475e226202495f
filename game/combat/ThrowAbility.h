#pragma once
// ThrowAbility: throws a grenade (or any shot with a physics body) in a 45-degree arc that
// comes down on the target's position. A target too high for a 45-degree arc is thrown at
// with the steeper arc that reaches it with the least speed.

#include "engine/core/TypeInfo.h"
#include "game/combat/Launcher.h"

#include <glm/vec3.hpp>

#include <string>

namespace lh {

class ThrowAbility : public Launcher {
  LH_COMPONENT(ThrowAbility, Launcher)
 public:
  static constexpr float kThrowAngle = 45;  // degrees above the horizontal
  static constexpr float kShotLife = 20;    // game seconds at most before a thrown shot returns

  Ref<GameObject> pointThrow;       // where the shot leaves the hand (authored; its own object otherwise)
  std::string grenade;              // shot template, by name
  Ref<GameObject> grenadeTemplate;  // or the template itself (code); wins over the name
  float rangeThrow = 25;            // kept for content; the range checker decides the reach
  GameplaySound soundType = GameplaySound::ThrowAttack;

  static void describe(FieldTable<ThrowAbility>& f) {
    f.field("pointThrow", &ThrowAbility::pointThrow)
        .field("grenade", &ThrowAbility::grenade).names("template")
        .field("rangeThrow", &ThrowAbility::rangeThrow)
        .field("soundType", &ThrowAbility::soundType);
  }

  // The velocity that carries a shot from `from` through `to` when launched `angleDegrees`
  // above the horizontal under vertical gravity `gravityY` (negative). When that arc cannot
  // reach `to` (it lies on or above the launch line), the arc of least speed is used instead;
  // straight up for a point overhead; nothing for a point straight below; a one-second line
  // when there is no gravity to bring the shot down. Always finite.
  static glm::vec3 LaunchVelocity(const glm::vec3& from, const glm::vec3& to, float angleDegrees, float gravityY);

  void Attack() override { GenerateProjectile(); }
  // One throw at the target; nothing without one.
  void GenerateProjectile() override;
};

}  // namespace lh
