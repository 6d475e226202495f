#pragma once
// ContentDirectory: where the game's content (configuration, scenes, templates) is read
// from: --content when given, else the installed copy beside the program
// (<prefix>/share/lanehold/content for <prefix>/bin/lanehold or <prefix>/games/lanehold), else
// the folder "content" beside the program, which the build tree links to the sources. The
// program holds no path of the machine it was built on.

#include <optional>
#include <string>

namespace lh {

class ContentDirectory {
 public:
  // The content folder for this run; nullopt with a one-line `error` when there is none.
  static std::optional<std::string> resolve(const std::string& explicitDir, std::string* error);

  // The same, with the program's path given by the caller.
  static std::optional<std::string> resolve(const std::string& explicitDir, const std::string& executable,
                                            std::string* error);

  // The running program's own path (from /proc/self/exe); "" when unknown.
  static std::string executablePath();
};

}  // namespace lh
