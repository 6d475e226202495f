#pragma once
// Wave: enemies that come out of one portal together.

#include "game/data/UnitsInWave.h"
#include "game/foundation/PortalID.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace lh {

struct Wave {
  std::vector<UnitsInWave> unitsInWave;           // groups, spawned in list order
  PortalID spawnPoint = PortalID::Portal0;         // the portal the wave comes out of
  // Seconds after the previous wave finished spawning at which this one opens (it opens at once
  // when the field is clear), >= 0.
  float TimeOcurrence = 0;
};

void from_json(const nlohmann::json& j, Wave& r);

}  // namespace lh
