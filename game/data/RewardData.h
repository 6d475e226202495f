#pragma once
// RewardData: one grantable reward (a win-wheel slot, an online reward, a lose-screen payout).

#include "game/data/ConfigEnums.h"
#include "game/foundation/UnitType.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lh {

struct RewardData {
  RewardType rewardType = RewardType::Gold;  // what is granted
  std::string icon;                          // sprite name on wheels, day cards and the reward panel
  std::string name;                          // a label for authors; nothing reads it
  int amount = 0;                            // coins (Gold) or boosters (Booster); a Unit reward grants one kind
  UnitType unitId = UnitType::P_Barrie;      // the kind a Unit reward grants
  BoosterType boosterId = BoosterType::Nuke;  // the kind a Booster reward grants

  virtual ~RewardData() = default;
};

void from_json(const nlohmann::json& j, RewardData& r);

}  // namespace lh
