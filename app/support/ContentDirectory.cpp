/*
 * Searches for the folder that holds the game's content and stops at the first candidate that is a
 * directory. The two-argument resolve() finds the running program's path with executablePath() and
 * hands it to the three-argument one, which does the search.
 */
#include "app/support/ContentDirectory.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace lh {

std::string ContentDirectory::executablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::optional<std::string> ContentDirectory::resolve(const std::string& explicitDir, std::string* error) {
  return resolve(explicitDir, executablePath(), error);
}

std::optional<std::string> ContentDirectory::resolve(const std::string& explicitDir, const std::string& executable,
                                                     std::string* error) {
  std::error_code ec;
  if (!explicitDir.empty()) {
    // A given folder that fails this test ends the search, so a mistyped path is reported instead
    // of another copy being used.
    if (fs::is_directory(explicitDir, ec)) return explicitDir;
    if (error) *error = "The content folder " + explicitDir + " given with --content does not exist";
    return std::nullopt;
  }
  std::string tried;
  if (!executable.empty()) {
    const fs::path dir = fs::path(executable).parent_path();
    // <prefix>/bin/lanehold or <prefix>/games/lanehold -> <prefix>/share/lanehold/content; then
    // the build tree's program, beside which the build links the source tree's content.
    for (const fs::path& place : {dir.parent_path() / "share" / "lanehold" / "content", dir / "content"}) {
      // With the error_code overload a place that cannot be examined counts as no directory
      // instead of throwing, so the loop moves on.
      if (fs::is_directory(place, ec)) return place.string();
      tried += (tried.empty() ? "" : " or ") + place.string();
    }
  }
  if (error) {
    *error = "Cannot find the game content" + (tried.empty() ? std::string() : " (looked in " + tried + ")") +
             "; pass its folder with --content DIR";
  }
  return std::nullopt;
}

}  // namespace lh
