#pragma once
// MaterialTint: a look derived from any material by a few numbers, so a whole model can change
// its appearance at once without materials of its own (see MaterialSet): the colour drawn
// towards white, a share of that colour given off as light, light added on top, and the
// highlight. The part keeps its texture, its see-through flag and whether the sun lights it.
// Equal tints of one material give one derived material, so copies still draw together.

#include "engine/core/EnumNames.h"

#include <glm/vec3.hpp>

namespace lh {

// What every renderer under a MaterialSet draws: its own material, the hit flash, or the
// set's tint of it.
enum class MaterialMode { Normal, HitFlash, Tinted };
LH_ENUM_NAMES(MaterialMode, Normal, HitFlash, Tinted)

struct MaterialTint {
  float whiten = 0;          // 0..1: share of white mixed into the colour
  float glow = 0;            // >= 0: share of the material's own colour given off as light
  glm::vec3 emissive{0};     // light added on top, 0..1 per channel
  bool keepEmissive = true;  // the material's own light stays under the added light
  float gloss = -1;          // 0..1 highlight; below 0 keeps the material's own

  bool operator==(const MaterialTint&) const = default;

  // Nearly white, with a hint of the part's own hue so the silhouette still reads; no
  // highlight, which would be lost in the white anyway.
  static MaterialTint hitFlash() {
    MaterialTint t;
    t.whiten = 0.7f;
    t.emissive = glm::vec3(0.45f);
    t.keepEmissive = false;
    t.gloss = 0;
    return t;
  }
};

}  // namespace lh
