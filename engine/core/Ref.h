#pragma once
// Ref<T>: a weak, generation-checked reference to a scene object or component.
// It reads as empty once its target is destroyed, even though the field still holds it.
// T may be an interface the target implements; the pointer is kept beside the id.

#include "engine/core/Entity.h"

#include <type_traits>

namespace lh {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(U* target) {
    if (target) {
      ptr_ = target;
      id_ = entityOf(target)->id();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr when there is none or it has been destroyed.
  T* get() const { return EntityRegistry::resolve(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  EntityId id() const { return id_; }
  // Identity comparison: two references to the same (possibly dead) target are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  static const Entity* entityOf(U* target) {
    if constexpr (std::is_base_of_v<Entity, U>) {
      return target;
    } else {
      return dynamic_cast<const Entity*>(target);  // interfaces reach the entity sideways
    }
  }

  T* ptr_ = nullptr;
  EntityId id_;
};

}  // namespace lh
