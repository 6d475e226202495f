#pragma once
// EnemySkinItemDetail: the mesh an enemy kind wears on the maps of one look.

#include "game/data/ConfigEnums.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lh {

struct EnemySkinItemDetail {
  EnemySkin skinType = EnemySkin::City;  // the map look
  std::string mesh;                      // mesh name: the model asset kModelPrefix + mesh
  static constexpr const char* kModelPrefix = "Model_";
};

void from_json(const nlohmann::json& j, EnemySkinItemDetail& r);

}  // namespace lh
