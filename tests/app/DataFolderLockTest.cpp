// One game per data folder: the second claim is refused with the folder named, whether it
// comes from another process or from this one, and the folder is free again once released.

#include "app/support/DataFolderLock.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace lh {
namespace {

TEST(DataFolderLockTest, ASecondClaimOnTheFolderIsRefusedUntilTheFirstEnds) {
  test::TempFolder dir;
  const std::string folder = dir.path().string();
  DataFolderLock first;
  std::string error;
  ASSERT_TRUE(first.acquire(folder, &error)) << error;

  DataFolderLock second;
  EXPECT_FALSE(second.acquire(folder, &error));
  EXPECT_NE(error.find("The data folder " + folder + " is in use by another Lanehold game"), std::string::npos)
      << error;

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    DataFolderLock other;
    ::_exit(other.acquire(folder, nullptr) ? 1 : 0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took the folder";

  first.release();
  EXPECT_TRUE(second.acquire(folder, &error)) << error;
  EXPECT_TRUE(second.held());
}

TEST(DataFolderLockTest, AFolderWhereNoLockCanBeMadeIsSaid) {
  test::TempFolder dir;
  const std::string missing = dir.file("no/such/folder");
  DataFolderLock lock;
  std::string error;
  EXPECT_FALSE(lock.acquire(missing, &error));
  EXPECT_NE(error.find("Cannot lock the data folder " + missing), std::string::npos) << error;
  EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace lh
