#pragma once
// BoosterConfig: the boosters ("Config_Booster"): the nuke and any other kit booster in
// `kits`, the unit booster in `units`.

#include "game/data/BoosterData.h"
#include "game/data/BoosterUnitData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace lh {

struct BoosterConfig {
  std::vector<std::shared_ptr<BoosterData>> kits;  // holds the Nuke
  std::shared_ptr<BoosterUnitData> units;          // the unit booster

  // For Unit: the `units` record (whatever `kits` holds); otherwise the first record of `kits`
  // of that kind. nullptr when there is none.
  std::shared_ptr<BoosterData> GetBoosterData(BoosterType type) const;
};

void from_json(const nlohmann::json& j, BoosterConfig& r);

}  // namespace lh
