/*
 * Carries out the parts of a scene object that need its world or its tree: activation and
 * attaching go to the world, while persistence is kept on the root.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Check.h"
#include "engine/core/Tags.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace lh {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

uint64_t GameObject::tagBit() const {
  // Zero means not looked up yet; setTag puts it back to zero.
  if (tagBit_ == 0) tagBit_ = lh::tagBit(tag_);
  return tagBit_;
}

void GameObject::setLayer(int layer) {
  LH_CHECK(layer >= 0 && layer < 32, "layers are 0 to 31");
  layer_ = layer;
}

void GameObject::setActive(bool active) { world_.setActive(*this, active); }

void GameObject::setPersistent(bool persistent) { transform_.root().gameObject().persistent_ = persistent; }

// A child answers with its root's flag, not its own.
bool GameObject::persistent() const { return const_cast<Transform&>(transform_).root().gameObject().persistent_; }

void GameObject::attach(std::unique_ptr<Component> component) { world_.attachComponent(*this, std::move(component)); }

Component* GameObject::addComponent(const TypeInfo& type) {
  LH_CHECK_RETURN(type.create, "component type cannot be created: " + type.name, nullptr);
  auto c = type.create();
  // Taken before attach, since the move leaves c empty.
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

}  // namespace lh
