/*
 * Converts colours between content's text or JSON and four float channels; malformed input gives
 * nullopt, not a partial colour.
 */
#include "engine/render/Colour.h"

#include <fmt/format.h>

#include <cmath>

namespace lh {

std::optional<Colour> Colour::fromHex(const std::string& t) {
  if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return std::nullopt;
  float ch[4] = {1, 1, 1, 1};
  // One pass per digit pair: three for 7 characters, four for 9. Without a fourth pair alpha keeps
  // its 1. For "80", v becomes 8, then 8 * 16 + 0 = 128, about 0.502.
  for (size_t k = 0; k * 2 + 1 < t.size(); ++k) {
    int v = 0;
    for (size_t d = 1 + k * 2; d < 3 + k * 2; ++d) {
      const char c = t[d];
      int n = -1;
      if (c >= '0' && c <= '9') n = c - '0';
      if (c >= 'a' && c <= 'f') n = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') n = c - 'A' + 10;
      if (n < 0) return std::nullopt;
      v = v * 16 + n;
    }
    ch[k] = float(v) / 255.0f;
  }
  return Colour(ch[0], ch[1], ch[2], ch[3]);
}

std::optional<Colour> Colour::fromJson(const nlohmann::json& j) {
  if (j.is_string()) return fromHex(j.get<std::string>());
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return std::nullopt;
  // Starts as opaque white, so a three-number list leaves alpha at 1.
  Colour c;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return std::nullopt;
    c[int(i)] = j[i].get<float>();
  }
  return c;
}

std::string Colour::hex() const {
  auto b = [](float v) { return int(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Alpha is tested after rounding, so 0.999 (254.7, rounded to 255) counts as opaque.
  if (b(w) == 255) return fmt::format("#{:02x}{:02x}{:02x}", b(x), b(y), b(z));
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", b(x), b(y), b(z), b(w));
}

}  // namespace lh
