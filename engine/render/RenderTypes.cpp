/*
 * Registers ten component types with the type registry in one call, each through the same template
 * function. The list is kept by hand: a new render component needs its header included above and a
 * line of its own here to be registered along with the others.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"

namespace lh {

void registerRenderTypes() {
  TypeInfo::registerType<Camera>();
  TypeInfo::registerType<Light>();
  TypeInfo::registerType<LineRenderer>();
  TypeInfo::registerType<MaterialSet>();
  TypeInfo::registerType<MeshRenderer>();
  TypeInfo::registerType<ParticleSystem>();
  TypeInfo::registerType<RenderEnvironment>();
  TypeInfo::registerType<TrailRenderer>();
  TypeInfo::registerType<WorldBar>();
  TypeInfo::registerType<WorldText>();
}

}  // namespace lh
