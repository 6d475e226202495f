#pragma once
// ContentDirectory: where the game's content (configuration, scenes, templates) is read
// from: --content when given, else the installed copy beside the program
// (<prefix>/share/lanehold/content for <prefix>/bin/lanehold), else the source tree's
// content folder the program was built from.

#include <optional>
#include <string>

namespace lh {

class ContentDirectory {
 public:
  // The content folder for this run; nullopt with a one-line `error` when there is none.
  static std::optional<std::string> resolve(const std::string& explicitDir, std::string* error);

  // The same, with the program's path and the built-in source folder given by the caller.
  static std::optional<std::string> resolve(const std::string& explicitDir, const std::string& executable,
                                            const std::string& sourceContent, std::string* error);

  // The running program's own path (from /proc/self/exe); "" when unknown.
  static std::string executablePath();
};

}  // namespace lh
