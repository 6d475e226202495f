#pragma once
// How a unit's statistics record travels with its scene object: a template's copies share the
// record the template held when they were made (records are replaced whole, never edited in
// place, so sharing reads the same as duplicating), and content may write the record inline
// on a template (the turret's statistics are authored that way).

#include "engine/core/TypeInfo.h"
#include "game/data/UnitDataDetail.h"

#include <exception>
#include <memory>

namespace lh {

template <>
struct FieldTraits<std::shared_ptr<UnitDataDetail>> {
  using P = std::shared_ptr<UnitDataDetail>;
  static void copy(P& d, const P& s, const CopyContext&) { d = s; }
  static void load(P& d, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return;
    auto record = std::make_shared<UnitDataDetail>();
    try {
      from_json(j, *record);
    } catch (const std::exception& e) {
      return ctx.fail(std::string("bad unit record: ") + e.what());
    }
    d = std::move(record);
  }
  static nlohmann::json save(const P& s) {
    if (!s) return nullptr;
    return nlohmann::json{{"id", std::string(enumName(s->id))}, {"prefab", s->prefab}, {"health", s->health}};
  }
};

}  // namespace lh
