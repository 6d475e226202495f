#pragma once
// DescriptionCheck: reads an object description (a template, or a scene's objects) the way
// ContentLoader would build it, without building anything: every member must be one the
// loader or a component's field table reads, every component type must be registered, and
// every asset a field names is collected for the caller to look up once the whole content
// is known. Copies of other templates ({ "template": "Turret" }) are collected as references
// of the kind kCopy so that the caller can also refuse a template that copies itself.

#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

namespace lh {

class DescriptionCheck {
 public:
  static constexpr const char* kCopy = "copy";  // a reference made by an object's "template"

  // One object description and its children. `sceneObject`: a top-level object of a scene,
  // which may also say "persistent".
  static void object(const nlohmann::json& j, FieldCheck& c, bool sceneObject = false);
  // A scene document: { "objects": [ ... ] }.
  static void scene(const nlohmann::json& j, FieldCheck& c);
};

}  // namespace lh
