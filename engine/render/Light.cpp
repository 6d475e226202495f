/*
 * Registers each enabled light with its world's render scene and takes it out again when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace lh {

LH_DEFINE_COMPONENT(Light)

void Light::describe(FieldTable<Light>& f) {
  f.field("colour", &Light::colour).field("intensity", &Light::intensity).field("shadows", &Light::shadows);
}

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

// slot_ identifies this light's entry, so onDisable needs the value left here.
void Light::onEnable() { RenderScene::of(world()).lights.add(this, slot_); }
void Light::onDisable() { RenderScene::of(world()).lights.remove(slot_); }

}  // namespace lh
