/*
 * Pins down the command line's contract: accepted spellings, default values, exact error texts and
 * the layout of the help. Most tests give parse a list of words without the program name, then
 * compare the fields or the error string; the table-driven ones use a new CommandLine for each
 * case, so no case can lean on another. The help tests work on the text of CommandLine::usage
 * alone. Because errors are compared whole in places, changing a message means changing its
 * expected text here too.
 */
#include "app/support/CommandLine.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
  CommandLine line;
  std::string error;
  // The seed is 2^64 - 1, the largest 64-bit unsigned value, so a parser going through a signed or
  // floating type would fail here.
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
  // -1 cannot be typed, since --frames refuses negative numbers, so it can mark an option that was
  // not given.
  EXPECT_EQ(defaults.frames, -1);
  // The seed is tested for presence rather than against a number, as 0 is a valid seed.
  EXPECT_FALSE(defaults.seed);
  EXPECT_TRUE(defaults.dataDir.empty());
}

TEST(CommandLineTest, AMistakeIsOneLineNamingTheOption) {
  // The first mistake is the one reported, and a bad letter in a cluster is named alone: -hq
  // complains of -q. --s is ambiguous because --seed and --squad both begin with it. The seed one
  // above the maximum must be refused, not wrapped round to 0.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"-x"}, "unknown option '-x'"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--data-dir"}, "--data-dir needs a value (DIR)"},
      {{"--frames", "--headless"},  // the word after an option that needs a value is its value
       "--frames needs a whole number of frames (0 or more), not '--headless'"},
      {{"--data"}, "--data-dir needs a value (DIR)"},  // an abbreviation is told by its full name
      {{"--s", "x"}, "option '--s' is ambiguous"},
      {{"-q"}, "unknown option '-q'"},
      {{"-hq"}, "unknown option '-q'"},
      {{"--help=now"}, "--help takes no value"},
      {{"--", "--headless"}, "unexpected argument '--headless'"},  // "--" ends the options
      {{"--headless", "extra", "--frames=3"}, "unexpected argument 'extra'"},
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

TEST(CommandLineTest, ReadsTheGnuSpellings) {
  struct Case {
    std::vector<std::string> args;
    bool help, version, headless;
    int64_t frames;
    std::string dataDir;
  };
  // Each row gives the arguments, then the expected help, version, headless, frames and data
  // directory. --head needs its "a" to part it from --help. In the row with --data-dir and -h,
  // help stays false because the -h was taken as the directory.
  const Case cases[] = {
      {{"-h"}, true, false, false, -1, ""},
      {{"-V"}, false, true, false, -1, ""},
      {{"-hV"}, true, true, false, -1, ""},
      {{"--head", "--fr=7"}, false, false, true, 7, ""},  // unambiguous abbreviations
      {{"--data-dir", "-h"}, false, false, false, -1, "-h"},  // a value that starts with a dash
      {{"--data-dir=--x", "--"}, false, false, false, -1, "--x"},
      {{"--frames", "3", "--frames=4"}, false, false, false, 4, ""},  // the later one wins
  };
  for (const Case& c : cases) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(line.parse(c.args, &error)) << c.args[0] << ": " << error;
    EXPECT_EQ(line.help, c.help) << c.args[0];
    EXPECT_EQ(line.version, c.version) << c.args[0];
    EXPECT_EQ(line.headless, c.headless) << c.args[0];
    EXPECT_EQ(line.frames, c.frames) << c.args[0];
    EXPECT_EQ(line.dataDir, c.dataDir) << c.args[0];
  }
  // The same parser reads a second command line afresh.
  CommandLine again;
  std::string error;
  ASSERT_TRUE(again.parse({"--frames", "9"}, &error)) << error;
  EXPECT_EQ(again.frames, 9);
}

TEST(CommandLineTest, HelpLinesFitEightyColumns) {
  const std::string usage = CommandLine::usage();
  // start is the offset of the current line's first character: for "ab\ncd\n" the first line ends
  // at 2, has length 2, and the next starts at 3.
  size_t start = 0, number = 1;
  while (start < usage.size()) {
    const size_t end = usage.find('\n', start);
    // This must stop the test: with no newline found, end + 1 would wrap to 0 and the loop would
    // begin again without end.
    ASSERT_NE(end, std::string::npos) << "the help ends with a new line";
    EXPECT_LE(end - start, CommandLine::kHelpWidth) << "line " << number << ": " << usage.substr(start, end - start);
    // A tab counts as one character but fills several columns, which would make the length check
    // above meaningless.
    EXPECT_EQ(usage.find('\t', start), std::string::npos);
    start = end + 1;
    ++number;
  }
  EXPECT_LE(CommandLine::kHelpWidth, 79u);
}

TEST(CommandLineTest, TheUsageListsEveryOption) {
  const std::string usage = CommandLine::usage();
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(usage.rfind("Usage: lanehold [OPTION]...", 0), 0u);
  // The leading spaces are part of the match: options without a short letter are indented by six,
  // which lines them up with the long names after "-h, ".
  for (const char* option : {"  -h, --help", "  -V, --version", "      --data-dir=DIR", "      --content=DIR",
                             "      --headless", "      --frames=N", "      --seed=N"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, TheDevelopersStartAndTheRecording) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(line.parse({"--dev", "--record", "clip.mp4"}, &error)) << error;
  EXPECT_TRUE(line.developer);
  EXPECT_EQ(line.recordFile, "clip.mp4");
  // A separate object, so the defaults are not read from one that has already been given --dev and
  // --record.
  CommandLine plain;
  ASSERT_TRUE(plain.parse(std::vector<std::string>{}, &error));
  EXPECT_FALSE(plain.developer) << "the cheat panel never comes without asking";
  EXPECT_TRUE(plain.recordFile.empty());
  EXPECT_FALSE(CommandLine().parse({"--record"}, &error));
  EXPECT_EQ(error, "--record needs a value (FILE)");
}

}  // namespace
}  // namespace lh
