#pragma once
// ShopConfig: the free coin offers of the shop ("Config_Shop"). The shop's coin tab sorts
// `items` in place by coinGet.

#include "game/data/ShopItemData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace lh {

struct ShopConfig {
  std::vector<std::shared_ptr<ShopItemData>> items;
};

void from_json(const nlohmann::json& j, ShopConfig& r);

}  // namespace lh
