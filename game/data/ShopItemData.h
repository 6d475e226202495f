#pragma once
// ShopItemData: a free coin offer of the shop: coins after one rewarded advertisement.

#include "game/data/ObjectInShop.h"

#include <nlohmann/json_fwd.hpp>

namespace lh {

struct ShopItemData : ObjectInShop {
  int coinGet = 0;  // coins granted, > 0; also the sort key of the coin tab
};

void from_json(const nlohmann::json& j, ShopItemData& r);

}  // namespace lh
