/*
 * Opens links through a small shell script that takes the place of the desktop's opener and
 * records its arguments, so the tests see exactly what reached the other process. The refusals are
 * covered too: a program that cannot be started and an empty link both give false.
 */
#include "engine/services/LinkOpener.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lh::test {
namespace {

// An opener that writes how many arguments it got and each one on a line of its own.
std::string fakeOpener(const TempFolder& dir) {
  const std::string out = dir.file("args.txt");
  const std::string script = dir.write("opener.sh",
                                       "#!/bin/sh\n"
                                       "printf '%s\\n' \"$#\" > '" + out + "'\n"
                                       "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out + "'; done\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

TEST(LinkOpenerTest, TheLinkIsOneArgumentWhateverCharactersItHolds) {
  TempFolder dir;
  const std::string marker = dir.file("pwned");
  // A shell would act on the second link: the semicolon, the $( ) and the backticks would each
  // create the marker file, and the space would split the link into several arguments.
  const std::string urls[] = {
      "https://play.google.com/store/apps/details?id=com.lanehold.game",
      "https://x.example/a b;touch " + marker + ";$(touch " + marker + ")`touch " + marker + "`&|<>'\"*",
  };
  LinkOpener opener(fakeOpener(dir));
  for (const std::string& url : urls) {
    ASSERT_TRUE(opener.open(url));
    // The script runs in a process of its own; without this wait the file could be read half
    // written or with the previous link's lines.
    opener.waitAll();
    std::ifstream in(dir.file("args.txt"));
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1") << url;
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(marker)) << url;
  }
}

TEST(LinkOpenerTest, AMissingOpenerIsALogLineAndFalse) {
  TempFolder dir;
  for (const std::string& program : {dir.file("no-such-opener"), std::string("lanehold-no-such-opener")}) {
    LinkOpener opener(program);
    LogCapture log;
    EXPECT_FALSE(opener.open("https://lanehold.example/store"));
    EXPECT_TRUE(log.containsPart("could not be started")) << program;
  }
  LinkOpener opener(fakeOpener(dir));
  // The program works this time, so the false comes from the empty link alone.
  EXPECT_FALSE(opener.open(""));
}

}  // namespace
}  // namespace lh::test
