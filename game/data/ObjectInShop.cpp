/*
 * Reads the icon, price and advertisement count shared by whatever the shop offers.
 */
#include "game/data/ObjectInShop.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, ObjectInShop& r) {
  fields::read(j, "icon", r.icon);
  fields::read(j, "price", r.price);
  fields::read(j, "ads", r.ads);
}

}  // namespace lh
