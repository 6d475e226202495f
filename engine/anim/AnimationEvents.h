#pragma once
// AnimationEvents: the named operations clips may call. A component type registers each
// operation it answers once, at start-up:
//
//   AnimationEvents::add<Soldier>("AttackEvent", &Soldier::attackEvent);
//
// When a clip passes an event's time, its animator calls the operation on every enabled
// component of its object that answers it (a type answers what it or a base type
// registered); when none there does, the nearest ancestor whose components do.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <functional>
#include <map>
#include <string>

namespace lh {

class GameObject;

class AnimationEvents {
 public:
  using Handler = std::function<void(Component&)>;

  template <class T>
  static void add(const std::string& event, void (T::*method)()) {
    addHandler(&T::staticTypeInfo(), event, [method](Component& c) { (static_cast<T&>(c).*method)(); });
  }
  static void addHandler(const TypeInfo* type, const std::string& event, Handler handler);
  static bool answers(const Component& c, const std::string& event);
  // Calls `event` as described above; returns how many components answered it.
  static int dispatch(GameObject& object, const std::string& event);

 private:
  static const Handler* find(const TypeInfo* type, const std::string& event);
  static std::map<const TypeInfo*, std::map<std::string, Handler>>& table();
};

}  // namespace lh
