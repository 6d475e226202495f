/*
 * Registers the render types first, then Animator and Model, so one call covers both groups.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/RenderTypes.h"

namespace lh {

void registerAnimTypes() {
  registerRenderTypes();
  TypeInfo::registerType<Animator>();
  TypeInfo::registerType<Model>();
}

}  // namespace lh
