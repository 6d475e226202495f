/*
 * Fills the shop's list of offers from its JSON.
 */
#include "game/data/ShopConfig.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, ShopConfig& r) { fields::read(j, "items", r.items); }

}  // namespace lh
