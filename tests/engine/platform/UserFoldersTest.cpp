// Where the settings and the screenshots of a player go, for the environments desktops have.

#include "engine/platform/UserFolders.h"

#include <gtest/gtest.h>

#include <map>

namespace lh {
namespace {

using Vars = std::map<std::string, std::string>;

// The returned function holds its own copy of the map, so it can be built from a temporary such as
// env({{"HOME", "/home/a"}}). A name missing from the map gives nullopt, while a name mapped to ""
// gives an empty string, which lets a test tell unset from empty.
UserFolders::Environment env(const Vars& vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// Stands in for the disk, with whole paths as keys. Lookup is by exact string, so
// "/cfg//user-dirs.dirs" would count as a missing file.
UserFolders::ReadFile files(const Vars& contents) {
  return [contents](const std::string& path) -> std::optional<std::string> {
    auto it = contents.find(path);
    if (it == contents.end()) return std::nullopt;
    return it->second;
  };
}

TEST(UserFoldersTest, PicturesFollowTheEnvironmentThenUserDirsThenHome) {
  // The wanted entry is indented and comes after a comment and another folder, so it is found only
  // if those are skipped. Its $HOME has to be replaced as well: with HOME at /home/a the result is
  // /home/a/Bilder.
  const std::string userDirs =
      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  struct Case {
    const char* what;
    Vars vars;
    Vars disk;
    std::string expected;
  };
  // The first case also expects the trailing slash of "/media/shots/" to be dropped. The third
  // puts a different file in each of the two places, so /srv/pics can only come from the one under
  // XDG_CONFIG_HOME.
  const Case cases[] = {
      {"the variable wins", {{"HOME", "/home/a"}, {"XDG_PICTURES_DIR", "/media/shots/"}},
       {{"/home/a/.config/user-dirs.dirs", userDirs}}, "/media/shots"},
      {"user-dirs.dirs of ~/.config", {{"HOME", "/home/a"}}, {{"/home/a/.config/user-dirs.dirs", userDirs}},
       "/home/a/Bilder"},
      {"user-dirs.dirs of XDG_CONFIG_HOME", {{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/cfg"}},
       {{"/cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/pics\"\n"}, {"/home/a/.config/user-dirs.dirs", userDirs}},
       "/srv/pics"},
      {"no user-dirs.dirs", {{"HOME", "/home/a"}}, {}, "/home/a/Pictures"},
      {"user-dirs.dirs without pictures", {{"HOME", "/home/a"}},
       {{"/home/a/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n"}}, "/home/a/Pictures"},
      {"a relative variable is ignored", {{"HOME", "/home/a"}, {"XDG_PICTURES_DIR", "shots"}}, {}, "/home/a/Pictures"},
      {"nothing known", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UserFolders::pictures(env(c.vars), files(c.disk)), c.expected);
  }
}

TEST(UserFoldersTest, SettingsLiveInXdgConfigHomeElseDotConfig) {
  EXPECT_EQ(UserFolders::configHome(env({{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", "/cfg/"}})), "/cfg");
  // An empty XDG_CONFIG_HOME counts as unset and falls back to HOME. With neither variable the
  // answer is an empty string, not a relative ".config".
  EXPECT_EQ(UserFolders::configHome(env({{"HOME", "/home/a"}, {"XDG_CONFIG_HOME", ""}})), "/home/a/.config");
  EXPECT_EQ(UserFolders::configHome(env({})), "");
}

}  // namespace
}  // namespace lh
