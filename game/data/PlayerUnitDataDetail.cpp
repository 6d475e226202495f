/*
 * Reads a player unit record from JSON, the inherited UnitDataDetail part first and then the
 * player-only fields, into the same object.
 */
#include "game/data/PlayerUnitDataDetail.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, PlayerUnitDataDetail& r) {
  from_json(j, static_cast<UnitDataDetail&>(r));
  fields::read(j, "energyCost", r.energyCost);
  fields::read(j, "hideInShop", r.hideInShop);
  fields::read(j, "typeInShop", r.typeInShop);
  fields::read(j, "upgradeDataDetails", r.upgradeDataDetails);
}

}  // namespace lh
