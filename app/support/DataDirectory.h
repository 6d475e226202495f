#pragma once
// DataDirectory: the folders the game writes in. The data folder holds what the player keeps
// (preferences and save, analytics, reports): --data-dir when given, else
// $XDG_DATA_HOME/lanehold, else $HOME/.local/share/lanehold. The state folder holds what can be
// lost (the log): --data-dir when given, else $XDG_STATE_HOME/lanehold, else
// $HOME/.local/state/lanehold. Each is created when missing and must be writable.

#include <optional>
#include <string>

namespace lh {

class DataDirectory {
 public:
  // The data folder for this run, created and checked; nullopt with a one-line `error` that
  // names the folder when it cannot be made or written to.
  static std::optional<std::string> resolve(const std::string& explicitDir, std::string* error);

  // The same, with the environment given by the caller (null = unset). A relative or empty
  // XDG_DATA_HOME is ignored, as the XDG rules ask.
  static std::optional<std::string> resolve(const std::string& explicitDir, const char* xdgDataHome,
                                            const char* home, std::string* error);

  // The state folder for this run, made and checked like the data folder.
  static std::optional<std::string> resolveState(const std::string& explicitDir, std::string* error);
  static std::optional<std::string> resolveState(const std::string& explicitDir, const char* xdgStateHome,
                                                 const char* home, std::string* error);
  // Which folder resolve() would use, without creating or checking it: for the uses that only
  // read what is there (a read-only or full folder is fine for them).
  static std::optional<std::string> locate(const std::string& explicitDir, std::string* error);
  static std::optional<std::string> locate(const std::string& explicitDir, const char* xdgDataHome, const char* home,
                                           std::string* error);
};

}  // namespace lh
