// Every test executable keeps the console for the test runner's own output: the game's log
// lines still reach every LogCapture, but not the terminal (LANEHOLD_TEST_LOG=1 shows them).
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
struct QuietConsole : ::testing::Environment {
  void SetUp() override {
    const char* show = std::getenv("LANEHOLD_TEST_LOG");
    if (!show || std::string(show) != "1") lh::setConsoleLevel(lh::LogLevel::Off);
  }
};
const auto* const kQuiet = ::testing::AddGlobalTestEnvironment(new QuietConsole);
}  // namespace
