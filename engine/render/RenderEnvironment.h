#pragma once
// RenderEnvironment: a scene's sky, fog, fill light and default sun, as content sets them
// for a map's look. While enabled it replaces the world's RenderSettings.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/RenderSettings.h"

namespace lh {

class RenderEnvironment : public Component {
  LH_COMPONENT(RenderEnvironment, Component)
 public:
  RenderSettings settings;

  static void describe(FieldTable<RenderEnvironment>& f) { f.field("settings", &RenderEnvironment::settings); }
  void onEnable() override;
  // Pushes edited settings to the world again.
  void apply();
};

}  // namespace lh
