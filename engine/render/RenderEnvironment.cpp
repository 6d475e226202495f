/*
 * Copies the component's settings over the world's on enable and on each apply(), so later edits
 * need another apply().
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace lh {

LH_DEFINE_COMPONENT(RenderEnvironment)

void RenderEnvironment::onEnable() { apply(); }
void RenderEnvironment::apply() { RenderScene::of(world()).settings = settings; }

}  // namespace lh
