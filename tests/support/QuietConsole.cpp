// Every test executable keeps the console for the test runner's own output: the game's log
// lines still reach every LogCapture, but not the terminal.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {
struct QuietConsole : ::testing::Environment {
  void SetUp() override { lh::setConsoleLevel(lh::LogLevel::Off); }
};
const auto* const kQuiet = ::testing::AddGlobalTestEnvironment(new QuietConsole);
}  // namespace
