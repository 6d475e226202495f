#pragma once
// AttackData: the fighting statistics of one unit kind at one level, handed to its attack.

#include <nlohmann/json_fwd.hpp>

namespace lh {

struct AttackData {
  float attackDamage = 0;           // damage of a normal hit, >= 0
  float attackSpeed = 0;            // strikes per second, > 0 for a unit that attacks; interval = 1 / attackSpeed
  float attackRange = 0;            // reach in metres, handed to the unit's range checker
  float criticalStrikeChance = 0.2f;  // chance of a critical hit, 0..1

  AttackData() = default;
  AttackData(float damage, float speed, float range, float critChance)
      : attackDamage(damage), attackSpeed(speed), attackRange(range), criticalStrikeChance(critChance) {}

  friend bool operator==(const AttackData&, const AttackData&) = default;
};

void from_json(const nlohmann::json& j, AttackData& r);

}  // namespace lh
