#pragma once
// Field kinds for component tables that hold shared render resources: a mesh is loaded
// from a MeshDesc object, a material from a MaterialDesc object; copies of a template
// share the very same mesh and material (which keeps them in one instanced draw).

#include "engine/core/TypeInfo.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"

namespace lh {

template <>
struct FieldTraits<std::shared_ptr<const Mesh>, void> {
  using P = std::shared_ptr<const Mesh>;
  static void copy(P& d, const P& s, const CopyContext&) { d = s; }
  static void load(P& d, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      d.reset();
      return;
    }
    MeshDesc desc;
    FieldTable<MeshDesc>::of().load(desc, j, ctx);
    if (!ctx.error.empty()) return;
    std::string error;
    d = MeshLibrary::shared().get(desc, &error);
    if (!d) ctx.fail(error);
  }
  static nlohmann::json save(const P& s) {
    const MeshDesc* desc = s ? MeshLibrary::shared().descOf(*s) : nullptr;
    return desc ? FieldTable<MeshDesc>::of().save(*desc) : nlohmann::json();
  }
};

template <>
struct FieldTraits<std::shared_ptr<Material>, void> {
  using P = std::shared_ptr<Material>;
  static void copy(P& d, const P& s, const CopyContext&) { d = s; }
  static void load(P& d, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      d.reset();
      return;
    }
    MaterialDesc desc;
    FieldTable<MaterialDesc>::of().load(desc, j, ctx);
    if (!ctx.error.empty()) return;
    std::string error;
    d = MaterialLibrary::shared().get(desc, &error);
    if (!d) ctx.fail(error);
  }
  static nlohmann::json save(const P& s) {
    const MaterialDesc* desc = s ? MaterialLibrary::shared().descOf(*s) : nullptr;
    return desc ? FieldTable<MaterialDesc>::of().save(*desc) : nlohmann::json();
  }
};

}  // namespace lh
