#pragma once
// UserFolders: where a desktop keeps a user's files, as the freedesktop.org conventions name
// them: the settings folder ($XDG_CONFIG_HOME, else ~/.config) and the pictures folder (the
// XDG_PICTURES_DIR of the environment or of the user's user-dirs.dirs, else ~/Pictures). The
// environment and the file system are passed in, so the rules can be checked without either.

#include <functional>
#include <optional>
#include <string>

namespace lh {

class UserFolders {
 public:
  // A variable of the environment; nullopt when it is unset.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;
  // A small text file's whole contents; nullopt when it cannot be read.
  using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;

  // The process's own environment, and files read from the disk.
  static Environment processEnvironment();
  static ReadFile diskFiles();

  // Empty when neither $XDG_CONFIG_HOME nor $HOME is set.
  static std::string configHome(const Environment& env);
  // Empty when no rule finds a folder (no $HOME either).
  static std::string pictures(const Environment& env, const ReadFile& read);
};

}  // namespace lh
