#pragma once
// Colour: an RGBA colour, each channel 0..1, as content writes it: "#rrggbb", "#rrggbbaa",
// [r, g, b] or [r, g, b, a]. Channels are display values (no gamma conversion anywhere).

#include "engine/core/TypeInfo.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace lh {

struct Colour : glm::vec4 {
  Colour() : glm::vec4(1, 1, 1, 1) {}
  Colour(float r, float g, float b, float a = 1) : glm::vec4(r, g, b, a) {}
  Colour(const glm::vec4& v) : glm::vec4(v) {}
  Colour(const glm::vec3& v, float a = 1) : glm::vec4(v, a) {}

  glm::vec3 rgb() const { return {x, y, z}; }
  // "#rrggbb" or "#rrggbbaa"; nullopt when the text is not one of those.
  static std::optional<Colour> fromHex(const std::string& text);
  // A hex string, a list of 3 or 4 numbers; nullopt otherwise.
  static std::optional<Colour> fromJson(const nlohmann::json& j);
  std::string hex() const;
};

template <>
struct FieldTraits<Colour, void> {
  static void copy(Colour& d, const Colour& s, const CopyContext&) { d = s; }
  static void load(Colour& d, const nlohmann::json& j, LoadContext& ctx) {
    if (auto c = Colour::fromJson(j))
      d = *c;
    else
      ctx.fail("expected a colour (\"#rrggbb\", \"#rrggbbaa\" or 3 to 4 numbers)");
  }
  static nlohmann::json save(const Colour& s) { return s.hex(); }
};

}  // namespace lh
