#pragma once
// IMono: something that is a component on a scene object: units, body parts, attacks and kits.
// Code that holds one through another of its roles (an attack, a damageable body) reaches its
// object and place through this.

namespace lh {

class GameObject;
class Transform;

class IMono {
 public:
  virtual ~IMono() = default;
  virtual GameObject& gameObject() const = 0;
  virtual Transform& transform() const = 0;
};

// The IMono members of a component: its own object and transform.
#define LH_MONO_MEMBERS                                                           \
  GameObject& gameObject() const override { return Component::gameObject(); }    \
  Transform& transform() const override { return Component::transform(); }

}  // namespace lh
