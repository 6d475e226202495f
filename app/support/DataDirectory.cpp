/*
 * Turns an explicit folder or the environment into the absolute path of a folder for the game's
 * files. locateFolder() only works out the path; userFolder() calls it, then makes the folder and
 * tests it with canWriteIn(). The public overloads without environment arguments read the
 * variables and pass them on; resolve() and resolveState() end in userFolder(), locate() in
 * locateFolder(). Failure comes back as nullopt, with a message if the caller gave a place for it.
 */
#include "app/support/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace lh {
namespace {

constexpr const char* kHint = "; choose another folder with --data-dir DIR";

// Writes and removes a small file: a folder can exist and still refuse new files.
bool canWriteIn(const fs::path& dir, std::string& reason) {
  // The process id keeps two games that check one folder at the same time from sharing a probe
  // name, and O_EXCL makes open() fail rather than touch a file that already exists.
  const fs::path probe = dir / (".lanehold-write-test-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  // Creating an empty file can succeed on a full disk, so one byte must go through as well.
  const bool wrote = ::write(fd, "x", 1) == 1;
  // errno is read before close() and unlink(), since either may overwrite it.
  if (!wrote) reason = std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return wrote;
}

// Where `explicitDir`, else <$`variable`>/lanehold (when absolute), else
// $HOME/<homeFallback>/lanehold is, as an absolute path; nothing is made or checked.
std::optional<std::string> locateFolder(const std::string& explicitDir, const char* variable, const char* xdgValue,
                                        const char* home, const char* homeFallback, const std::string& kind,
                                        std::string* error) {
  auto fail = [&](std::string message) -> std::optional<std::string> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  fs::path dir;
  if (!explicitDir.empty()) {
    // An explicit folder is used as given, with no "lanehold" part appended.
    dir = explicitDir;
  } else if (xdgValue && *xdgValue && fs::path(xdgValue).is_absolute()) {
    dir = fs::path(xdgValue) / "lanehold";
  } else if (home && *home) {
    dir = fs::path(home) / homeFallback / "lanehold";
  } else {
    return fail("Cannot find a " + kind + ": neither " + variable + " nor HOME is set" + kHint);
  }
  std::error_code ec;
  // A relative explicitDir or HOME is taken from the current directory. With /home/p current,
  // "saves/../data/" becomes /home/p/data/, and the code below cuts the last slash to give
  // /home/p/data. The size test there keeps the root "/" from turning into an empty string.
  dir = fs::absolute(dir, ec).lexically_normal();
  if (ec) return fail("Cannot use the " + kind + " " + dir.string() + ": " + ec.message() + kHint);
  std::string result = dir.string();
  if (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

// The folder locateFolder() names, made and checked for writing.
std::optional<std::string> userFolder(const std::string& explicitDir, const char* variable, const char* xdgValue,
                                      const char* home, const char* homeFallback, const std::string& kind,
                                      std::string* error) {
  auto fail = [&](std::string message) -> std::optional<std::string> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  const std::optional<std::string> located =
      locateFolder(explicitDir, variable, xdgValue, home, homeFallback, kind, error);
  // locateFolder() has already filled in the error, so no second message is written over it.
  if (!located) return std::nullopt;
  const fs::path dir = *located;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail("Cannot create the " + kind + " " + dir.string() + ": " + ec.message() + kHint);
  if (!fs::is_directory(dir, ec)) {
    return fail("Cannot use the " + kind + " " + dir.string() + ": it is not a folder" + kHint);
  }
  std::string reason;
  if (!canWriteIn(dir, reason)) {
    return fail("Cannot write in the " + kind + " " + dir.string() + ": " + reason + kHint);
  }
  return located;
}

}  // namespace

std::optional<std::string> DataDirectory::resolve(const std::string& explicitDir, std::string* error) {
  return resolve(explicitDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
}

std::optional<std::string> DataDirectory::resolve(const std::string& explicitDir, const char* xdgDataHome,
                                                  const char* home, std::string* error) {
  return userFolder(explicitDir, "XDG_DATA_HOME", xdgDataHome, home, ".local/share", "data folder", error);
}

std::optional<std::string> DataDirectory::resolveState(const std::string& explicitDir, std::string* error) {
  return resolveState(explicitDir, std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), error);
}

// With an explicit folder this gives the same path as resolve(); the two part only when the
// environment decides.
std::optional<std::string> DataDirectory::resolveState(const std::string& explicitDir, const char* xdgStateHome,
                                                       const char* home, std::string* error) {
  return userFolder(explicitDir, "XDG_STATE_HOME", xdgStateHome, home, ".local/state", "log folder", error);
}

std::optional<std::string> DataDirectory::locate(const std::string& explicitDir, std::string* error) {
  return locate(explicitDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
}

std::optional<std::string> DataDirectory::locate(const std::string& explicitDir, const char* xdgDataHome,
                                                 const char* home, std::string* error) {
  return locateFolder(explicitDir, "XDG_DATA_HOME", xdgDataHome, home, ".local/share", "data folder", error);
}

}  // namespace lh
