/*
 * Fills the attack statistics from JSON, where each key has the same name as its member.
 */
#include "game/data/AttackData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, AttackData& r) {
  fields::read(j, "attackDamage", r.attackDamage);
  fields::read(j, "attackSpeed", r.attackSpeed);
  fields::read(j, "attackRange", r.attackRange);
  fields::read(j, "criticalStrikeChance", r.criticalStrikeChance);
}

}  // namespace lh
