/*
 * Keeps one shared clip set per name, reading it from the store on first request and from the map
 * after that. A set registered through add wins over an asset of the same name, because get looks
 * in the map first.
 */
#include "engine/anim/ClipLibrary.h"

namespace lh {

std::shared_ptr<const ClipSet> ClipLibrary::get(const std::string& name, ContentError* error) {
  if (auto it = sets_.find(name); it != sets_.end()) return it->second;
  if (!store_ || !store_->has(name)) {
    if (error) *error = ContentError{name, "", "no clip asset named \"" + name + "\""};
    return nullptr;
  }
  auto j = store_->loadJson(name, error);
  if (!j) return nullptr;
  std::string err;
  auto set = ClipSet::fromJson(*j, &err);
  if (!set) {
    if (error) {
      // "clips[1].tracks[0].rotation[2]: what is wrong" -> the place and the message.
      const size_t colon = err.find(": ");
      *error = ContentError{store_->pathOf(name).value_or(name), colon == std::string::npos ? "" : err.substr(0, colon),
                            colon == std::string::npos ? err : err.substr(colon + 2)};
    }
    return nullptr;
  }
  // Reached only by a set that parsed, so a missing or broken asset is tried again on the next
  // request.
  sets_[name] = set;
  return set;
}

std::shared_ptr<const ClipSet> ClipLibrary::find(const std::string& name) const {
  auto it = sets_.find(name);
  return it == sets_.end() ? nullptr : it->second;
}

void ClipLibrary::add(const std::string& name, std::shared_ptr<const ClipSet> set) { sets_[name] = std::move(set); }

std::string ClipLibrary::nameOf(const ClipSet* set) const {
  if (!set) return "";
  // Compares addresses, not contents; a set stored under two names gives the first in name order.
  for (const auto& [n, s] : sets_)
    if (s.get() == set) return n;
  return "";
}

ClipLibrary& ClipLibrary::shared() {
  static ClipLibrary library;
  return library;
}

}  // namespace lh
