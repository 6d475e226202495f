#pragma once
// The floating notices a test's world showed, read from the log: without a notice controller
// the game writes each one as an information line "Notice: <text>".

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace lh::test {

inline std::vector<std::string> noticesLogged(const LogCapture& log) {
  static const std::string prefix = "Notice: ";
  std::vector<std::string> out;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Info && line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
  return out;
}

}  // namespace lh::test
