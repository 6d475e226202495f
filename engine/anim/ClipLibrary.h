#pragma once
// ClipLibrary: clip sets read from content assets by name ({ "clips": [ ... ] } files, or a
// model file's own "clips"), read once and shared by every animator that uses them.

#include "engine/anim/AnimationClip.h"
#include "engine/core/TypeInfo.h"
#include "engine/storage/ResourceStore.h"

#include <map>
#include <memory>
#include <string>

namespace lh {

class ClipLibrary {
 public:
  // The clips of asset `name`; null with `error` (file and place) when it is missing or broken.
  std::shared_ptr<const ClipSet> get(const std::string& name, ContentError* error = nullptr);
  // The set already known by `name`; null when none is (no file is read).
  std::shared_ptr<const ClipSet> find(const std::string& name) const;
  // Registers a set under a name (models carry their clips inline; tests make their own).
  void add(const std::string& name, std::shared_ptr<const ClipSet> set);
  // The name a set is known by; "" when it came from elsewhere.
  std::string nameOf(const ClipSet* set) const;
  void clear() { sets_.clear(); }

  void setStore(ResourceStore* store) { store_ = store; }
  static ClipLibrary& shared();

 private:
  ResourceStore* store_ = &ResourceStore::shared();
  std::map<std::string, std::shared_ptr<const ClipSet>> sets_;
};

// Animator fields name their clip set by asset name; copies share the set.
template <>
struct FieldTraits<std::shared_ptr<const ClipSet>, void> {
  using P = std::shared_ptr<const ClipSet>;
  static void copy(P& d, const P& s, const CopyContext&) { d = s; }
  static void load(P& d, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      d.reset();
      return;
    }
    if (!j.is_string()) return ctx.fail("expected the name of a clip asset");
    ContentError err;
    d = ClipLibrary::shared().get(j.get<std::string>(), &err);
    if (!d) ctx.fail(err.text());
  }
  static nlohmann::json save(const P& s) {
    const std::string n = ClipLibrary::shared().nameOf(s.get());
    return n.empty() ? nlohmann::json() : nlohmann::json(n);
  }
};

}  // namespace lh
