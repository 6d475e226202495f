/*
 * Checks how the game settles on its folders: one for data, one for logs and one for shipped
 * content. Each test builds a small tree in its own temporary folder and passes the option, the
 * environment values and the executable's path as plain arguments, so the process environment
 * stays untouched. A successful call is compared with the exact path expected. A refused one is
 * judged by the message left in `error`, which must name the folder or the variables at fault.
 */
#include "app/support/ContentDirectory.h"
#include "app/support/DataDirectory.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace lh {
namespace {

namespace fs = std::filesystem;

// The cases share one temporary folder and run in order, so the last two resolve a home folder
// that the third already made. An existing folder must therefore be accepted as readily as a new
// one, and still be left empty.
TEST(DataDirectoryTest, PicksTheOptionThenXdgThenHomeAndCreatesIt) {
  test::TempFolder dir;
  const std::string xdg = dir.file("xdg");
  const std::string home = dir.file("home");
  struct Case {
    std::string explicitDir;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An empty, relative or null XDG value all fall through to home. An option is used exactly as
  // given, parents created, while an XDG folder gets `lanehold` appended: `xdg` becomes
  // `xdg/lanehold`.
  const Case cases[] = {
      {dir.file("given/deep"), xdg.c_str(), home.c_str(), dir.file("given/deep")},
      {"", xdg.c_str(), home.c_str(), dir.file("xdg/lanehold")},
      {"", "", home.c_str(), dir.file("home/.local/share/lanehold")},
      {"", "relative/xdg", home.c_str(), dir.file("home/.local/share/lanehold")},  // ignored
      {"", nullptr, home.c_str(), dir.file("home/.local/share/lanehold")},
  };
  for (const Case& c : cases) {
    std::string error;
    auto found = DataDirectory::resolve(c.explicitDir, c.xdg, c.home, &error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(*found, c.expected);
    EXPECT_TRUE(fs::is_directory(*found));
    EXPECT_TRUE(fs::is_empty(*found));  // the write probe is cleaned away
  }
}

TEST(DataDirectoryTest, TheLogFolderIsTheStateFolderUnlessADataFolderIsGiven) {
  test::TempFolder dir;
  const std::string state = dir.file("state");
  const std::string home = dir.file("home");
  struct Case {
    std::string explicitDir;
    const char* xdgState;
    std::string expected;
  };
  const Case cases[] = {
      {dir.file("given"), state.c_str(), dir.file("given")},  // --data-dir keeps everything together
      {"", state.c_str(), dir.file("state/lanehold")},
      {"", "", dir.file("home/.local/state/lanehold")},
      {"", "state", dir.file("home/.local/state/lanehold")},  // relative: ignored
      {"", nullptr, dir.file("home/.local/state/lanehold")},
  };
  for (const Case& c : cases) {
    std::string error;
    auto found = DataDirectory::resolveState(c.explicitDir, c.xdgState, home.c_str(), &error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(*found, c.expected);
    EXPECT_TRUE(fs::is_directory(*found));
  }
  // With no option, no state folder and no home there is nothing left to fall back on, so the call
  // must fail and name both variables.
  std::string error;
  EXPECT_FALSE(DataDirectory::resolveState("", nullptr, nullptr, &error));
  EXPECT_NE(error.find("Cannot find a log folder: neither XDG_STATE_HOME nor HOME is set"), std::string::npos)
      << error;
}

TEST(DataDirectoryTest, AFolderThatCannotBeMadeIsAClearError) {
  test::TempFolder dir;
  // A regular file stands where a folder is needed, so `occupied/data` cannot be created beneath
  // it, nor can `occupied` itself serve as the folder.
  const std::string file = dir.write("occupied", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(DataDirectory::resolve(file + "/data", nullptr, nullptr, &error));
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // system's reason after the colon is left open.
  EXPECT_EQ(error.rfind("Cannot create the data folder " + file + "/data: ", 0), 0u) << error;
  EXPECT_NE(error.find("--data-dir DIR"), std::string::npos);

  EXPECT_FALSE(DataDirectory::resolve(file, nullptr, nullptr, &error));
  EXPECT_NE(error.find(file), std::string::npos) << error;

  EXPECT_FALSE(DataDirectory::resolve("", nullptr, nullptr, &error));
  EXPECT_NE(error.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos) << error;
}

TEST(DataDirectoryTest, AFolderThatRefusesNewFilesIsAClearError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
  test::TempFolder dir;
  fs::create_directories(dir.path() / "locked");
  // Read and execute without write: the folder exists and can be entered, but creating a file in
  // it is denied.
  fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(DataDirectory::resolve(dir.file("locked"), nullptr, nullptr, &error));
  EXPECT_EQ(error, "Cannot write in the data folder " + dir.file("locked") +
                       ": Permission denied; choose another folder with --data-dir DIR");
  // The checks above are EXPECTs, which do not end the test, so the permissions are restored even
  // when one fails.
  fs::permissions(dir.path() / "locked", fs::perms::owner_all);
}

TEST(ContentDirectoryTest, PicksTheOptionThenTheInstalledCopyThenTheBuildTreesLink) {
  test::TempFolder dir;
  fs::create_directories(dir.path() / "usr/games");  // Debian's place for a game
  fs::create_directories(dir.path() / "usr/share/lanehold/content");
  fs::create_directories(dir.path() / "prefix/bin");
  fs::create_directories(dir.path() / "prefix/share/lanehold/content");
  fs::create_directories(dir.path() / "source/content");
  fs::create_directories(dir.path() / "build/app");
  // The target comes first, then the link. The build case expects the link's own path, not
  // `source/content`.
  fs::create_symlink(dir.path() / "source/content", dir.path() / "build/app/content");
  fs::create_directories(dir.path() / "given");
  fs::create_directories(dir.path() / "bare/bin");
  std::string error;
  struct Case {
    std::string explicitDir, executable, expected;
  };
  // No executable is created, as only its path matters. From `usr/games/lanehold` the search goes
  // up to `usr`, then into `share/lanehold/content`. `build` has no `share`, so the `content`
  // beside the executable is taken.
  const Case cases[] = {
      {dir.file("given"), dir.file("prefix/bin/lanehold"), dir.file("given")},
      {"", dir.file("prefix/bin/lanehold"), dir.file("prefix/share/lanehold/content")},
      {"", dir.file("usr/games/lanehold"), dir.file("usr/share/lanehold/content")},
      {"", dir.file("build/app/lanehold"), dir.file("build/app/content")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContentDirectory::resolve(c.explicitDir, c.executable, &error), c.expected) << c.executable;
  }

  // The installed copy under `prefix` exists, yet a missing folder given by option is an error and
  // not a reason to fall back.
  EXPECT_FALSE(ContentDirectory::resolve(dir.file("missing"), dir.file("prefix/bin/lanehold"), &error));
  EXPECT_EQ(error, "The content folder " + dir.file("missing") + " given with --content does not exist");
  EXPECT_FALSE(ContentDirectory::resolve("", dir.file("bare/bin/lanehold"), &error));
  EXPECT_NE(error.find(dir.file("bare/share/lanehold/content")), std::string::npos) << error;
  EXPECT_NE(error.find("--content DIR"), std::string::npos) << error;

  EXPECT_FALSE(ContentDirectory::executablePath().empty());
}

}  // namespace
}  // namespace lh
