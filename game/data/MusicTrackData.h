#pragma once
// MusicTrackData: one piece of the game's music by name: which of the composer's variants
// plays under that name.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace lh {

struct MusicTrackData {
  static constexpr int kVariants = 3;  // the composer writes three
  std::string name;     // clip name the configuration and the music source use
  int32_t variant = 0;  // the composer's variant, 0..kVariants-1
};

void from_json(const nlohmann::json& j, MusicTrackData& r);

}  // namespace lh
