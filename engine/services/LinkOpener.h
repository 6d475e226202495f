#pragma once
// LinkOpener: hands a link to the desktop's opener program (xdg-open, or any program named in
// the settings). The program is run directly, never through a shell, with the link as its one
// argument, so no character of the link can become a command. The game does not wait for it;
// finished openers are reaped on later calls.

#include <string>
#include <vector>

#include <sys/types.h>

namespace lh {

class LinkOpener {
 public:
  // `program`: a name looked up on PATH, or a path.
  explicit LinkOpener(std::string program);
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // False (with a log line) when there is no link or the program could not be started.
  bool open(const std::string& url);
  // Waits for every opener started so far to end (tests and shut-down).
  void waitAll();
  const std::string& program() const { return program_; }

 private:
  void reap();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace lh
