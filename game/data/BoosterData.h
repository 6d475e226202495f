#pragma once
// BoosterData: one booster kind as the shop and the battle see it.

#include "game/data/ConfigEnums.h"
#include "game/data/ObjectInShop.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lh {

struct BoosterData : ObjectInShop {
  BoosterType id = BoosterType::Nuke;  // the kind (never Count)
  std::string kit;                     // name of the kit template that acts in battle and in the shop preview
  int amount = 0;                      // boosters granted per grant (shop, advertisement), >= 1
};

void from_json(const nlohmann::json& j, BoosterData& r);

}  // namespace lh
