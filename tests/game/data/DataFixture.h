#pragma once
// Test fixtures of the data subsystem: a small but complete configuration written to a
// temporary content folder, and a time zone fixed for the duration of a test.

#include "engine/storage/ResourceStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace lh::testing {

// The eight assets by resource name: three maps of seven one-wave levels, a handful of player
// kinds (P_Swat: ads 3, five levels, two prices; P_Tank: one level), one enemy kind.
std::map<std::string, nlohmann::json> smallContent();

// A folder under the system's temporary directory, removed with the object.
class ContentFolder {
 public:
  ContentFolder();
  ~ContentFolder();
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // Writes each asset as <name>.json under config/ and mounts the folder in `store`.
  void write(const std::map<std::string, nlohmann::json>& assets);
  bool mount(ResourceStore& store);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sets the TZ variable (POSIX form, e.g. "ICT-7" for seven hours ahead of UTC) and restores it.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone);
  ~ZoneGuard();

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace lh::testing
