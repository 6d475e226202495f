#include "app/support/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lh {

DataFolderLock::~DataFolderLock() { release(); }

bool DataFolderLock::acquire(const std::string& folder, std::string* error) {
  release();
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error) *error = "Cannot lock the data folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  // flock() locks belong to the open file, so a second claim from this same process is
  // refused as well, and the lock goes with the descriptor when the process dies.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (error) {
      *error = why == EWOULDBLOCK
                   ? "The data folder " + folder +
                         " is in use by another Lanehold game; close that game first, or choose another folder "
                         "with --data-dir DIR"
                   : "Cannot lock the data folder " + folder + ": " + std::strerror(why);
    }
    return false;
  }
  fd_ = fd;
  return true;
}

void DataFolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the lock
  fd_ = -1;
}

}  // namespace lh
