/*
 * Reads the fields shared by shop objects, then the coin amount.
 */
#include "game/data/ShopItemData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, ShopItemData& r) {
  from_json(j, static_cast<ObjectInShop&>(r));
  fields::read(j, "coinGet", r.coinGet);
}

}  // namespace lh
