/*
 * Keeps the name-to-type registry, answers field questions by walking from a type up its bases,
 * and turns reference paths into entities while content loads. The registry holds only pointers,
 * so a registered TypeInfo must outlive its use; registering a name again replaces the earlier
 * entry.
 */
#include "engine/core/TypeInfo.h"

#include <map>

namespace lh {
namespace {
std::map<std::string, const TypeInfo*>& typesByName() {
  static std::map<std::string, const TypeInfo*> m;
  return m;
}
}  // namespace

void TypeInfo::registerInfo(const TypeInfo& info) { typesByName()[info.name] = &info; }

const TypeInfo* TypeInfo::find(const std::string& name) {
  auto it = typesByName().find(name);
  return it == typesByName().end() ? nullptr : it->second;
}

nlohmann::json TypeInfo::saveFields(const Component& c) const {
  nlohmann::json j = base ? base->saveFields(c) : nlohmann::json::object();
  if (saveOwn)
    for (auto& [k, v] : saveOwn(c).items()) j[k] = v;
  return j;
}

const FieldBase* TypeInfo::findField(const std::string& name) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (!t->ownFields) continue;
    for (auto& f : *t->ownFields)
      if (f->name == name) return f.get();
  }
  return nullptr;
}

bool TypeInfo::readsKey(const std::string& key) const {
  if (findField(key)) return true;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const std::string& k : t->otherKeys)
      if (k == key) return true;
  return false;
}

Entity* LoadContext::resolve(const std::string& ref) {
  if (!root) return nullptr;
  std::string path = ref;
  std::string component;
  // "Body/Gun:BodyPart" splits into path "Body/Gun" and component "BodyPart"; ":BodyPart" leaves
  // the path empty and so looks on the root.
  if (auto colon = ref.find(':'); colon != std::string::npos) {
    path = ref.substr(0, colon);
    component = ref.substr(colon + 1);
  }
  Transform* t = (path.empty() || path == ".") ? &root->transform() : root->transform().find(path);
  if (!t) return nullptr;
  if (component.empty()) return &t->gameObject();
  for (auto& c : t->gameObject().components()) {
    // Trying the bases too lets a reference name a base type and match a derived component.
    for (const TypeInfo* ti = &c->typeInfo(); ti; ti = ti->base)
      if (ti->name == component) return c.get();
  }
  return nullptr;
}

}  // namespace lh
