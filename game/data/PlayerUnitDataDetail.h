#pragma once
// PlayerUnitDataDetail: a unit kind the player can own, equip, upgrade and place. The authored
// record holds the per-level tables; the game derives a per-level record from it
// (PlayerUnitConfig::GetPlayerDataDetail), whose health, attack, price and meshes come from
// the tables and whose tables stay empty.

#include "game/data/ConfigEnums.h"
#include "game/data/UnitDataDetail.h"
#include "game/data/UpgradeDataDetail.h"

namespace lh {

struct PlayerUnitDataDetail : UnitDataDetail {
  int energyCost = 0;                       // energy spent to place one unit, >= 0
  bool hideInShop = false;                  // the kind gets no shop card (rewards can still grant it)
  TypeInShop typeInShop = TypeInShop::Normal;  // the shop list of its card
  UpgradeDataDetail upgradeDataDetails;     // per-level tables
};

void from_json(const nlohmann::json& j, PlayerUnitDataDetail& r);

}  // namespace lh
