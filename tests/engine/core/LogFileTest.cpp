#include "engine/core/Log.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lh {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A game left running for days must not fill the disk with its log: the file stays under its
// cap, one older file keeps the lines before it, and nothing older is kept.
TEST(LogFileTest, TheFileStaysUnderItsCapAndKeepsOneOlderFile) {
  test::TempFolder dir;
  const fs::path file = dir.path() / "lanehold.log";
  constexpr size_t kCap = 4096;
  ASSERT_TRUE(logToFile(file.string(), kCap));
  for (int i = 0; i < 400; ++i) log::info("line {} of a long session", i);
  logger().flush();
  logToFile("");

  ASSERT_TRUE(fs::exists(file));
  ASSERT_TRUE(fs::exists(dir.path() / "lanehold.1.log"));
  EXPECT_LE(fs::file_size(file), kCap);
  EXPECT_LE(fs::file_size(dir.path() / "lanehold.1.log"), kCap);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2u);
  // The newest lines are in the current file, the ones just before them in the older one.
  EXPECT_NE(readAll(file).find("line 399 of a long session"), std::string::npos);
  EXPECT_EQ(readAll(file).find("line 0 of"), std::string::npos);
  EXPECT_NE(readAll(dir.path() / "lanehold.1.log").find("of a long session"), std::string::npos);

  // Once stopped, the file hears nothing more.
  const auto size = fs::file_size(file);
  log::info("after the file was closed");
  logger().flush();
  EXPECT_EQ(fs::file_size(file), size);
}

TEST(LogFileTest, AFileThatCannotBeOpenedIsFalseAndAWarning) {
  test::TempFolder dir;
  const std::string blocked = dir.write("occupied", "a file, not a folder");
  LogCapture captured;
  EXPECT_FALSE(logToFile(blocked + "/lanehold.log"));
  EXPECT_TRUE(captured.containsPart("The log cannot be written to " + blocked + "/lanehold.log"));
}

}  // namespace
}  // namespace lh
