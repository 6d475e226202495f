/*
 * Works out the settings and pictures folders from an environment lookup and a file reader that
 * the caller passes in. Each rule is tried in turn and its path goes through absolute(), so an
 * unset, empty or relative value falls through to the next rule. pictures() builds on configHome()
 * to find user-dirs.dirs.
 */
#include "engine/platform/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lh {

namespace {

// Only absolute folders count: a relative one would land wherever the game was started.
std::optional<std::string> absolute(std::optional<std::string> path) {
  if (!path || path->empty() || path->front() != '/') return std::nullopt;
  while (path->size() > 1 && path->back() == '/') path->pop_back();
  // Trailing slashes are gone, so callers can append "/name": "/srv/pics//" became "/srv/pics",
  // while "/" alone stays.
  return path;
}

// The value of `XDG_PICTURES_DIR="$HOME/Pictures"` in user-dirs.dirs, $HOME expanded.
std::optional<std::string> fromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t");
    // The key must be the first thing after the blanks, which also passes over lines commented out
    // with '#'.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) return std::nullopt;
      // 5 is the length of "$HOME": with home "/home/u", "$HOME/Pictures" becomes
      // "/home/u/Pictures".
      value = home + value.substr(5);
    }
    return absolute(value);
  }
  return std::nullopt;
}

}  // namespace

UserFolders::Environment UserFolders::processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // getenv gives null for an unset name, and a std::string must not be built from null.
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

UserFolders::ReadFile UserFolders::diskFiles() {
  return [](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

std::string UserFolders::configHome(const Environment& env) {
  if (auto dir = absolute(env("XDG_CONFIG_HOME"))) return *dir;
  if (auto home = absolute(env("HOME"))) return *home + "/.config";
  return "";
}

std::string UserFolders::pictures(const Environment& env, const ReadFile& read) {
  if (auto dir = absolute(env("XDG_PICTURES_DIR"))) return *dir;
  // An unusable HOME becomes "", which fromUserDirs and the last line both test for.
  const std::string home = absolute(env("HOME")).value_or("");
  const std::string config = configHome(env);
  if (!config.empty())
    if (auto text = read(config + "/user-dirs.dirs"))
      if (auto dir = fromUserDirs(*text, home)) return *dir;
  return home.empty() ? "" : home + "/Pictures";
}

}  // namespace lh
