#pragma once
// GameObject: a node of the scene: a name, a tag, a layer (0-31), an active flag, a
// Transform and the components that give it behaviour. Objects are created, copied and
// destroyed only through their World; other code holds them through Ref<GameObject>.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace lh {

class TypeInfo;
class World;

class GameObject final : public Entity {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) {
    tag_ = std::move(tag);
    tagBit_ = 0;
  }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  // The tag's bit (see Tags.h), found once per tag set.
  uint64_t tagBit() const;
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Survives loading another scene in place of the current one (applies to its root).
  void setPersistent(bool persistent = true);
  bool persistent() const;
  bool isDestroyed() const { return destroyPending_; }

  // Components.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_default_constructible_v<T>) c->factory_ = []() -> Component* { return new T(); };
    attach(std::move(c));
    return raw;
  }
  Component* addComponent(const TypeInfo& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first, this object included; inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents(out);
    for (Transform* child : transform_.children())
      child->gameObject().getComponentsInChildren(out, includeInactive);
  }
  // f(T*) for each, in the same order, with no list made; f must not change the hierarchy.
  template <class T, class F>
  void forEachComponentInChildren(F&& f, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) f(t);
    for (Transform* child : transform_.children())
      child->gameObject().forEachComponentInChildren<T>(f, includeInactive);
  }
  // This object or the nearest ancestor that has one.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> component);

  World& world_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  mutable uint64_t tagBit_ = 0;  // 0 until asked for
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the world when the object joins the scene
  bool persistent_ = false;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lh
