#include "app/support/ContentDirectory.h"

#include <filesystem>

#ifndef LANEHOLD_SOURCE_CONTENT
#define LANEHOLD_SOURCE_CONTENT ""
#endif

namespace fs = std::filesystem;

namespace lh {

std::string ContentDirectory::executablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

std::optional<std::string> ContentDirectory::resolve(const std::string& explicitDir, std::string* error) {
  return resolve(explicitDir, executablePath(), LANEHOLD_SOURCE_CONTENT, error);
}

std::optional<std::string> ContentDirectory::resolve(const std::string& explicitDir, const std::string& executable,
                                                     const std::string& sourceContent, std::string* error) {
  std::error_code ec;
  if (!explicitDir.empty()) {
    if (fs::is_directory(explicitDir, ec)) return explicitDir;
    if (error) *error = "The content folder " + explicitDir + " given with --content does not exist";
    return std::nullopt;
  }
  std::string tried;
  if (!executable.empty()) {
    // <prefix>/bin/lanehold -> <prefix>/share/lanehold/content
    const fs::path installed =
        fs::path(executable).parent_path().parent_path() / "share" / "lanehold" / "content";
    if (fs::is_directory(installed, ec)) return installed.string();
    tried = installed.string();
  }
  if (!sourceContent.empty()) {
    if (fs::is_directory(sourceContent, ec)) return sourceContent;
    tried += (tried.empty() ? "" : " or ") + sourceContent;
  }
  if (error) {
    *error = "Cannot find the game content" + (tried.empty() ? std::string() : " (looked in " + tried + ")") +
             "; pass its folder with --content DIR";
  }
  return std::nullopt;
}

}  // namespace lh
