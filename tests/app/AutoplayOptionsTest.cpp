/*
 * Checks how CommandLine::parse handles the options for unattended play. The first test takes one
 * CommandLine through four parses, from bare defaults to given values; the second gives a new one
 * a bad argument list per case and looks for the option's name in the error.
 */
#include "app/support/CommandLine.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(AutoplayOptions, ReadTheirValuesAndDefaultToOneBattleFromTheStart) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(line.parse({"--headless", "--autoplay"}, &error)) << error;
  EXPECT_TRUE(line.autoplay);
  EXPECT_EQ(line.progress, -1);  // unset: autoplay starts from the beginning, the window at the save's level
  EXPECT_EQ(line.levels, 1);
  EXPECT_TRUE(line.reportFile.empty());
  ASSERT_TRUE(line.parse({"--progress", "42", "--levels=5", "--report", "out.json", "--seed", "9"}, &error)) << error;
  EXPECT_EQ(line.progress, 42);
  EXPECT_EQ(line.levels, 5);
  EXPECT_EQ(line.reportFile, "out.json");
  EXPECT_EQ(line.seed, 9u);
  EXPECT_TRUE(line.squad.empty());
  // 0 can stand for "not given" because the option itself refuses 0, as the next test shows.
  EXPECT_EQ(line.unitLevel, 0);
  ASSERT_TRUE(line.parse({"--squad", "P_Swat,P_Tank", "--unit-level=3"}, &error)) << error;
  EXPECT_EQ(line.squad, (std::vector<std::string>{"P_Swat", "P_Tank"}));
  EXPECT_EQ(line.unitLevel, 3);
  // A single word without commas still becomes a list, of one element.
  ASSERT_TRUE(line.parse({"--squad=bought"}, &error)) << error;
  EXPECT_EQ(line.squad, std::vector<std::string>{"bought"});
}

TEST(AutoplayOptions, RefuseValuesOutOfRangeNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Besides numbers out of range, these cover a value that is missing (--report), one that is
  // empty (--report=), and squad lists with an empty name in the middle or at the end.
  for (const Case& c : {Case{{"--levels", "0"}, "--levels"}, Case{{"--progress", "-1"}, "--progress"},
                        Case{{"--progress", "x"}, "--progress"}, Case{{"--report"}, "--report"},
                        Case{{"--report="}, "--report"}, Case{{"--squad", "P_Swat,,P_Tank"}, "--squad"},
                        Case{{"--squad", "P_Swat,"}, "--squad"}, Case{{"--squad="}, "--squad"},
                        Case{{"--unit-level", "0"}, "--unit-level"}, Case{{"--unit-level", "101"}, "--unit-level"},
                        Case{{"--replay"}, "--replay"}, Case{{"--replay="}, "--replay"}}) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(line.parse(c.args, &error)) << c.args[0];
    // Only a substring is sought, so the rest of the message may be reworded without breaking this
    // test.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lh
