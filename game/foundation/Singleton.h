#pragma once
// Singleton<T>: the base of every service that belongs to the game scene. There is meant to
// be one active object of the service; any code reaches it through T::Instance(), which finds
// it lazily in the loaded scenes and caches a weak reference. After the scene is reloaded the
// old reference reads empty and the next call finds the new scene's object.
//
// TravellerSingleton<T>: the same for services made once at start-up that survive every
// scene load (their object is marked persistent when it is created).

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace lh {
namespace detail {

// The plain class name of T, as a player-facing log reads it ("GameController").
template <class T>
const std::string& serviceTypeName() {
  static const std::string name = [] {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                             std::free);
    std::string n = status == 0 && d ? d.get() : typeid(T).name();
    if (auto colon = n.rfind("::"); colon != std::string::npos) n = n.substr(colon + 2);
    return n;
  }();
  return name;
}

template <class T>
T* findService(Ref<T>& cache) {
  World* world = World::current();
  // The cache only answers for the world it was found in: two games may live side by side.
  if (T* live = cache.get(); live && &static_cast<const Component*>(live)->world() == world) return live;
  cache = world ? world->findObjectOfType<T>() : nullptr;
  if (!cache)
    log::warn("There is no object of type {} in the scene, Please create new one", serviceTypeName<T>());
  return cache.get();
}

}  // namespace detail

template <class T>
class Singleton : public Component {
 public:
  // The service object, or nullptr (with a warning) when no active one exists.
  static T* Instance() { return detail::findService<T>(instance); }

 protected:
  // Runs once when the service object is created, before its first frame.
  virtual void OnAwake() {}
  void awake() final { OnAwake(); }

 private:
  static inline Ref<T> instance;
};

template <class T>
class TravellerSingleton : public Component {
 public:
  static T* Instance() { return detail::findService<T>(instance); }

 protected:
  virtual void OnAwake() {}
  void awake() final {
    gameObject().setPersistent();
    OnAwake();
  }

 private:
  static inline Ref<T> instance;
};

}  // namespace lh
