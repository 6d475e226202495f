/*
 * Walks a JSON description recursively and reports into one shared FieldCheck: an object's own
 * members come first, then its components, then its children. Each step sets c.path from a saved
 * base, so that it names the member being read whenever fail or a field's check is called, and
 * puts it back afterwards. The walk goes on after a fail, so one pass can report several problems.
 */
#include "engine/core/DescriptionCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lh {
namespace {

// The members ContentLoader reads of every object description.
constexpr std::array<std::string_view, 10> kObjectKeys = {"name",     "tag",      "layer",      "active",   "position",
                                                          "rotation", "scale",    "components", "children", "template"};

bool isObjectKey(const std::string& key, bool sceneObject) {
  if (sceneObject && key == "persistent") return true;
  return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

void component(const nlohmann::json& cj, FieldCheck& c) {
  auto type = cj.find("type");
  if (type == cj.end() || !type->is_string()) return;  // the loader names it
  const std::string base = c.path;
  const TypeInfo* info = TypeInfo::find(type->get<std::string>());
  // A type that is registered but has no create counts as unknown too, and its fields are not
  // looked at.
  if (!info || !info->create) {
    c.path = FieldCheck::join(base, "type");
    c.fail("unknown component type \"" + type->get<std::string>() + "\"");
    c.path = base;
    return;
  }
  for (const auto& [key, value] : cj.items()) {
    if (key == "type") continue;
    c.path = FieldCheck::join(base, key);
    // A key with a field is judged by that field; one without passes only if the type says it
    // reads the key itself.
    if (const FieldBase* f = info->findField(key))
      f->check(value, c);
    else if (!info->readsKey(key))
      c.fail(info->name + " has no field \"" + key + "\"; it would be ignored");
  }
  c.path = base;
}

}  // namespace

void DescriptionCheck::object(const nlohmann::json& j, FieldCheck& c, bool sceneObject) {
  if (!j.is_object()) return;  // the loader names it
  const std::string base = c.path;
  for (const auto& [key, value] : j.items()) {
    if (isObjectKey(key, sceneObject)) continue;
    c.path = FieldCheck::join(base, key);
    c.fail("an object description has no member \"" + key + "\"; it would be ignored");
  }
  // The full path is stored with the reference, because c.path will have moved on by the time the
  // caller looks it up.
  if (auto t = j.find("template"); t != j.end() && t->is_string())
    c.references.push_back({kCopy, t->get<std::string>(), FieldCheck::join(base, "template")});
  if (auto cs = j.find("components"); cs != j.end() && cs->is_array()) {
    for (size_t i = 0; i < cs->size(); ++i) {
      c.path = FieldCheck::join(base, "components[" + std::to_string(i) + "]");
      if ((*cs)[i].is_object()) component((*cs)[i], c);
    }
  }
  if (auto ch = j.find("children"); ch != j.end() && ch->is_array()) {
    for (size_t i = 0; i < ch->size(); ++i) {
      c.path = FieldCheck::join(base, "children[" + std::to_string(i) + "]");
      // A child is not a top-level object, so "persistent" on one is reported as an unknown
      // member.
      object((*ch)[i], c, false);
    }
  }
  c.path = base;
}

void DescriptionCheck::scene(const nlohmann::json& j, FieldCheck& c) {
  auto objects = j.find("objects");
  if (objects == j.end() || !objects->is_array()) return;  // the loader names it
  for (const auto& [key, value] : j.items()) {
    if (key == "objects") continue;
    c.path = key;
    c.fail("a scene has no member \"" + key + "\"; it would be ignored");
  }
  for (size_t i = 0; i < objects->size(); ++i) {
    // Paths start afresh here, as in objects[0]: the path the caller had is not kept, and it is
    // empty afterwards.
    c.path = "objects[" + std::to_string(i) + "]";
    object((*objects)[i], c, true);
  }
  c.path.clear();
}

}  // namespace lh
