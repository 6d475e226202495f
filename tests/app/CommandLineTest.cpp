#include "app/support/CommandLine.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(line.parse({"--headless", "--frames", "120", "--seed=18446744073709551615",
                          "--data-dir", "/tmp/x", "--content=../content", "--version", "--help"},
                         &error))
      << error;
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.frames, 120);
  EXPECT_EQ(line.seed, 18446744073709551615ull);
  EXPECT_EQ(line.dataDir, "/tmp/x");
  EXPECT_EQ(line.contentDir, "../content");
  EXPECT_TRUE(line.version);
  EXPECT_TRUE(line.help);

  CommandLine defaults;
  ASSERT_TRUE(defaults.parse(std::vector<std::string>{}, &error));
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_FALSE(defaults.seed);
  EXPECT_TRUE(defaults.dataDir.empty());
}

TEST(CommandLineTest, AMistakeIsOneLineNamingTheOption) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"-x"}, "unknown option '-x'"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--data-dir"}, "--data-dir needs a value (DIR)"},
      {{"--frames", "--headless"}, "--frames needs a value (N)"},
      {{"--frames", "12x"}, "--frames needs a whole number of frames (0 or more), not '12x'"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames (0 or more), not '-1'"},
      {{"--seed", "-5"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-5'"},
      {{"--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
      {{"--seed="}, "--seed needs a whole number from 0 to 18446744073709551615, not ''"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const auto& [args, expected] : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(line.parse(args, &error)) << args[0];
    EXPECT_EQ(error, expected);
  }
}

TEST(CommandLineTest, TheUsageListsEveryOption) {
  const std::string usage = CommandLine::usage();
  EXPECT_EQ(usage.rfind("Usage: lanehold [options]", 0), 0u);
  for (const char* option : {"--help", "--version", "--data-dir DIR", "--content DIR", "--headless",
                             "--frames N", "--seed N"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, TheDevelopersStartAndTheRecording) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(line.parse({"--dev", "--record", "clip.mp4"}, &error)) << error;
  EXPECT_TRUE(line.developer);
  EXPECT_EQ(line.recordFile, "clip.mp4");
  CommandLine plain;
  ASSERT_TRUE(plain.parse(std::vector<std::string>{}, &error));
  EXPECT_FALSE(plain.developer) << "the cheat panel never comes without asking";
  EXPECT_TRUE(plain.recordFile.empty());
  EXPECT_FALSE(CommandLine().parse({"--record"}, &error));
  EXPECT_EQ(error, "--record needs a value (FILE)");
}

}  // namespace
}  // namespace lh
