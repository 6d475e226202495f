/*
 * Reads a whole file into a string after checking what it is and how large it is. read() opens
 * first and then inspects the open descriptor, so the checks and the reading concern the same file
 * even if the path is replaced meanwhile. `out` changes only on success, and each way out after
 * the open closes the descriptor. oddKind() looks at a path without opening it and shares kindOf()
 * for the wording.
 */
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lh {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISREG(mode)) return "";
  return "not a regular file";
}

}  // namespace

// Rounds down to whole units, so 1536 bytes give "1 KB".
std::string BoundedFile::size(size_t bytes) {
  constexpr size_t kKB = 1024, kMB = 1024 * 1024;
  if (bytes >= kMB) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= kKB) return std::to_string(bytes / kKB) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::string BoundedFile::oddKind(const std::string& path, std::string* error) {
  struct stat st {};
  // stat() follows symbolic links, so a link is judged by its target.
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ELOOP) return "a loop of symbolic links";
    if (error) *error = std::strerror(errno);
    return {};
  }
  return kindOf(st.st_mode);
}

BoundedFile::Result BoundedFile::read(const std::string& path, size_t maxBytes, std::string& out, std::string& why) {
  // Non-blocking, so that opening a FIFO with no writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    // `why` is left untouched here; only a refusal sets it.
    if (err == ENOENT) return Result::Missing;
    why = err == ELOOP ? "is a loop of symbolic links" : std::string("cannot be read (") + std::strerror(err) + ")";
    return Result::Refused;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::string("cannot be read (") + std::strerror(errno) + ")";
    ::close(fd);
    return Result::Refused;
  }
  if (!S_ISREG(st.st_mode)) {
    why = std::string("is ") + kindOf(st.st_mode) + ", not a regular file";
    ::close(fd);
    return Result::Refused;
  }
  // A file of exactly maxBytes is still accepted.
  if (static_cast<size_t>(st.st_size) > maxBytes) {
    why = "is " + size(static_cast<size_t>(st.st_size)) + ", more than the " + size(maxBytes) +
          " such a file may hold";
    ::close(fd);
    return Result::Refused;
  }
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // One byte more than the limit is asked for, to see a file that grew since fstat().
  char extra = 0;
  for (;;) {
    // Once the expected bytes are in, reads go to `extra`: end of file there means the size held,
    // and a byte means the file grew.
    char* at = got < text.size() ? &text[got] : &extra;
    const size_t want = got < text.size() ? text.size() - got : 1;
    const ssize_t n = ::read(fd, at, want);
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read (") + std::strerror(errno) + ")";
      ::close(fd);
      return Result::Refused;
    }
    if (n == 0) break;
    if (at == &extra) {
      why = "grew while it was read; read it again once it is written";
      ::close(fd);
      return Result::Refused;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // Shorter than planned if the file shrank after fstat().
  text.resize(got);
  out = std::move(text);
  return Result::Read;
}

}  // namespace lh
