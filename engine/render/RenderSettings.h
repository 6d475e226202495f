#pragma once
// RenderSettings: the look of the whole scene that is not any one object's: the sky's
// gradient, the fog towards the far end, the fill light from sky and ground, and the sun
// used when the scene has no Light of its own. The defaults are a bright midday.

#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"

namespace lh {

struct RenderSettings {
  Colour skyTop{0.36f, 0.62f, 0.95f, 1};      // straight up
  Colour skyHorizon{0.80f, 0.91f, 1.0f, 1};   // at eye level; distant fog fades to this
  Colour skyBottom{0.93f, 0.90f, 0.84f, 1};   // below the horizon (seen only past the ground)
  Colour ambientSky{0.46f, 0.52f, 0.64f, 1};  // fill light on surfaces facing up
  Colour ambientGround{0.34f, 0.31f, 0.30f, 1};  // fill on surfaces facing down (bounce)
  bool fog = true;
  float fogStart = 35;   // units from the camera where fog begins
  float fogEnd = 110;    // units where it is full (fogMax reached)
  float fogMax = 0.85f;  // 0..1, how much of the colour far things lose
  // The sun when no Light component is present.
  glm::vec3 sunDirection{-0.45f, -0.8f, 0.35f};  // the way the light travels (normalised on use)
  Colour sunColour{1.0f, 0.93f, 0.80f, 1};
  float sunIntensity = 0.75f;  // 0..2
  bool shadows = true;
  float shadowStrength = 0.55f;  // 0..1: how much sunlight a full shadow takes away
  float shadowDistance = 70;     // units from the camera covered by the shadow map
  int shadowMapSize = 1024;      // texels per side, 256..4096

  static void describe(FieldTable<RenderSettings>& f);
};

}  // namespace lh
