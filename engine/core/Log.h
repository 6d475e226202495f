#pragma once
// The game's log: one spdlog logger. Tests attach a LogCapture to read what was logged.

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace lh {

spdlog::logger& logger();

namespace log {
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) { logger().info(f, std::forward<A>(a)...); }
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) { logger().warn(f, std::forward<A>(a)...); }
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) { logger().error(f, std::forward<A>(a)...); }
template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) { logger().debug(f, std::forward<A>(a)...); }
}  // namespace log

enum class LogLevel { Debug, Info, Warning, Error, Off };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Records every line logged while it lives (RAII). Lines are the message text only.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const;
  bool contains(const std::string& text) const;                 // exact line
  size_t count(const std::string& text) const;                  // exact line
  bool containsPart(const std::string& fragment) const;         // anywhere in a line
  void clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

// Sends the log to a file as well as the console, in place of the file named before ("" stops
// writing to a file). The file is
// kept under `maxBytes`: when a line would pass it, the file becomes the one older file
// ("x.log" -> "x.1.log", replacing the previous one) and a new file starts, so the log never
// takes more than twice `maxBytes` on disk. False (with a warning) when the file cannot be opened.
constexpr size_t kLogFileBytes = 1024 * 1024;
bool logToFile(const std::string& path, size_t maxBytes = kLogFileBytes);
// Quiet console output (tests and headless runs keep warnings and errors only).
void setConsoleLevel(LogLevel level);

}  // namespace lh
