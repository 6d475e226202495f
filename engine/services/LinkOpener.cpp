/*
 * Starts an opener program as a child process for each link and keeps its pid until the child has
 * been waited for. Opening first collects finished children, then checks the input, finds the
 * program file and spawns it. The destructor collects without blocking, while waitAll blocks until
 * each child has ended.
 */
#include "engine/services/LinkOpener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

extern char** environ;

namespace lh {
namespace {

// The program's file: a path as it is, a bare name looked up on PATH. Found before the
// spawn, so that a missing opener is told here and not only by a child that exits at once.
std::optional<std::string> findProgram(const std::string& program) {
  if (program.find('/') != std::string::npos)
    return ::access(program.c_str(), X_OK) == 0 ? std::optional<std::string>(program) : std::nullopt;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // With "/a::/b" the passes try /a, then the empty entry as the current directory, then /b.
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) {}

LinkOpener::~LinkOpener() { reap(); }

bool LinkOpener::open(const std::string& url) {
  reap();
  if (url.empty()) {
    log::warn("No link to open");
    return false;
  }
  if (program_.empty()) {
    log::warn("No program to open links with is set");
    return false;
  }
  const std::optional<std::string> file = findProgram(program_);
  if (!file) {
    log::warn("Could not open the link: the opener \"{}\" could not be started (not found)", program_);
    return false;
  }
  // argv takes pointers to writable characters, so both strings are copied into locals that live
  // through the spawn.
  std::string name = program_;
  std::string link = url;
  char* argv[] = {name.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int status = posix_spawn(&pid, file->c_str(), nullptr, nullptr, argv, environ);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (status != 0) {
    log::warn("Could not open the link: the opener \"{}\" could not be started ({})", program_, std::strerror(status));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void LinkOpener::reap() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 for a child still running, which stays listed; ECHILD means no such child is
    // left to wait for, so its pid is dropped too.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void LinkOpener::waitAll() {
  for (pid_t pid : running_) {
    int status = 0;
    // A signal can cut the wait short, so EINTR tries again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running_.clear();
}

}  // namespace lh
