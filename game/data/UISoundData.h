#pragma once
// UISoundData: the clip of one interface sound.

#include "game/data/SoundTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lh {

struct UISoundData {
  UISound soundType = UISound::BtnClick;
  std::string clip;  // audio clip name
};

void from_json(const nlohmann::json& j, UISoundData& r);

}  // namespace lh
