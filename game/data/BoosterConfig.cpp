/*
 * Looks up boosters by kind and loads them from JSON. The first matching kit wins when a kind is
 * listed twice.
 */
#include "game/data/BoosterConfig.h"

#include "game/data/FieldReader.h"

namespace lh {

std::shared_ptr<BoosterData> BoosterConfig::GetBoosterData(BoosterType type) const {
  if (type == BoosterType::Unit) return units;
  for (const auto& kit : kits)
    if (kit && kit->id == type) return kit;
  return nullptr;
}

void from_json(const nlohmann::json& j, BoosterConfig& r) {
  fields::read(j, "kits", r.kits);
  fields::read(j, "units", r.units);
}

}  // namespace lh
