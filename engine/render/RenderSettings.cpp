/*
 * Lists the scene-wide look settings by name in a field table, pairing each name with a pointer to
 * its member, so that code holding the table can reach a setting through its name. A member left
 * out of the chain stays unknown to that table.
 */
#include "engine/render/RenderSettings.h"

namespace lh {

void RenderSettings::describe(FieldTable<RenderSettings>& f) {
  f.field("skyTop", &RenderSettings::skyTop)
      .field("skyHorizon", &RenderSettings::skyHorizon)
      .field("skyBottom", &RenderSettings::skyBottom)
      .field("ambientSky", &RenderSettings::ambientSky)
      .field("ambientGround", &RenderSettings::ambientGround)
      .field("fog", &RenderSettings::fog)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogEnd", &RenderSettings::fogEnd)
      .field("fogMax", &RenderSettings::fogMax)
      .field("sunDirection", &RenderSettings::sunDirection)
      .field("sunColour", &RenderSettings::sunColour)
      .field("sunIntensity", &RenderSettings::sunIntensity)
      .field("shadows", &RenderSettings::shadows)
      .field("shadowStrength", &RenderSettings::shadowStrength)
      .field("shadowDistance", &RenderSettings::shadowDistance)
      .field("shadowMapSize", &RenderSettings::shadowMapSize);
}

}  // namespace lh
