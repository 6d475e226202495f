#include "engine/anim/AnimationEvents.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace lh {

std::map<const TypeInfo*, std::map<std::string, AnimationEvents::Handler>>& AnimationEvents::table() {
  static std::map<const TypeInfo*, std::map<std::string, Handler>> t;
  return t;
}

void AnimationEvents::addHandler(const TypeInfo* type, const std::string& event, Handler handler) {
  table()[type][event] = std::move(handler);
}

const AnimationEvents::Handler* AnimationEvents::find(const TypeInfo* type, const std::string& event) {
  auto& t = table();
  for (; type; type = type->base) {
    auto it = t.find(type);
    if (it == t.end()) continue;
    auto h = it->second.find(event);
    if (h != it->second.end()) return &h->second;
  }
  return nullptr;
}

bool AnimationEvents::answers(const Component& c, const std::string& event) { return find(&c.typeInfo(), event) != nullptr; }

int AnimationEvents::dispatch(GameObject& object, const std::string& event) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    // Handlers may add or remove components: call through weak handles to a snapshot. The
    // snapshot lives on the stack (an object has a handful of listeners), so the events of a
    // battle's animations allocate nothing; a handler may dispatch again.
    constexpr size_t kKept = 16;
    Ref<Component> kept[kKept];
    std::vector<Ref<Component>> more;
    size_t found = 0;
    for (const auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && find(&c->typeInfo(), event)) {
        if (found < kKept) kept[found] = c.get();
        else more.emplace_back(c.get());
        ++found;
      }
    int called = 0;
    for (size_t i = 0; i < found; ++i) {
      Component* c = (i < kKept ? kept[i] : more[i - kKept]).get();
      if (!c || !c->isActiveAndEnabled()) continue;
      if (const Handler* h = find(&c->typeInfo(), event)) {
        (*h)(*c);
        ++called;
      }
    }
    if (called || found) return called;
  }
  return 0;
}

}  // namespace lh
