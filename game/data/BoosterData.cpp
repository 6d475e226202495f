/*
 * Loads a booster from JSON, shop fields first; of its own fields, only id is marked required.
 */
#include "game/data/BoosterData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, BoosterData& r) {
  from_json(j, static_cast<ObjectInShop&>(r));
  fields::read(j, "id", r.id, fields::Need::Required);
  fields::read(j, "kit", r.kit);
  fields::read(j, "amount", r.amount);
}

}  // namespace lh
