/*
 * Keeps the layer names in one static table, where an empty string means unnamed.
 */
#include "engine/core/Layers.h"

#include <array>

namespace lh {
namespace {

std::array<std::string, kLayerCount>& names() {
  static std::array<std::string, kLayerCount> table;
  return table;
}

}  // namespace

const std::string& layerName(int layer) {
  // Static because the function returns a reference.
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return names()[static_cast<size_t>(layer)];
}

int layerFromName(std::string_view name) {
  // Unnamed layers hold "", so without this an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names()[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

bool setLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) return false;
  names()[static_cast<size_t>(layer)] = std::string(name);
  return true;
}

}  // namespace lh
