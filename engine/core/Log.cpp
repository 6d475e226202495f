/*
 * Sends all log lines through one spdlog logger and lets its sinks decide what becomes of them:
 * the console, an optional rotating file and any LogCapture alive at the time. The logger lets
 * everything from debug up pass, and each sink filters for itself, so quieting the console does
 * not thin out the file or a capture. The logger and the console sink are built on first use.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace lh {
namespace {

// Folds spdlog's finer scale into ours: critical becomes Error, and trace falls to Debug.
LogLevel toLevel(spdlog::level::level_enum l) {
  switch (l) {
    case spdlog::level::warn: return LogLevel::Warning;
    case spdlog::level::err:
    case spdlog::level::critical: return LogLevel::Error;
    case spdlog::level::info: return LogLevel::Info;
    default: return LogLevel::Debug;
  }
}

spdlog::level::level_enum fromLevel(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

std::shared_ptr<spdlog::sinks::sink>& consoleSink() {
  static std::shared_ptr<spdlog::sinks::sink> s = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    sink->set_pattern("%^[%l]%$ %v");
    // Until setConsoleLevel is called, debug and info lines do not reach the console.
    sink->set_level(spdlog::level::warn);
    return sink;
  }();
  return s;
}

}  // namespace

spdlog::logger& logger() {
  static std::shared_ptr<spdlog::logger> l = [] {
    auto lg = std::make_shared<spdlog::logger>("lanehold", consoleSink());
    lg->set_level(spdlog::level::debug);
    return lg;
  }();
  return *l;
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<LogLine> lines;
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload is the bare message, without the pattern's time or level, so a capture compares
    // plain text. It is copied because the message only views its text.
    lines.push_back({toLevel(msg.level), std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { logger().sinks().push_back(sink_); }

LogCapture::~LogCapture() {
  auto& sinks = logger().sinks();
  // Takes out this capture's own sink by pointer, so captures may overlap and end in any order.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

const std::vector<LogLine>& LogCapture::lines() const { return sink_->lines; }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

size_t LogCapture::count(const std::string& text) const {
  // The whole line must equal the text; containsPart is the one that looks for a fragment.
  return std::count_if(sink_->lines.begin(), sink_->lines.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

bool LogCapture::containsPart(const std::string& fragment) const {
  return std::any_of(sink_->lines.begin(), sink_->lines.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

void LogCapture::clear() { sink_->lines.clear(); }

bool logToFile(const std::string& path, size_t maxBytes) {
  // Remembers the file sink between calls, so that a new path replaces the old file instead of
  // adding a second one.
  static std::shared_ptr<spdlog::sinks::sink> current;
  auto& sinks = logger().sinks();
  if (current) sinks.erase(std::remove(sinks.begin(), sinks.end(), current), sinks.end());
  current.reset();
  // An empty path just turns file logging off, which counts as success.
  if (path.empty()) return true;
  std::shared_ptr<spdlog::sinks::sink> sink;
  try {
    // One older file kept: "lanehold.log" rolls over into "lanehold.1.log".
    sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxBytes, 1);
  } catch (const spdlog::spdlog_ex& e) {
    // The former file sink is already gone here, so after a failure there is no file logging at
    // all, and this warning goes to the remaining sinks.
    log::warn("The log cannot be written to {}: {}", path, e.what());
    return false;
  }
  sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  sinks.push_back(sink);
  current = sink;
  return true;
}

void setConsoleLevel(LogLevel level) { consoleSink()->set_level(fromLevel(level)); }

}  // namespace lh
