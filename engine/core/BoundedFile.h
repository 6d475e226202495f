#pragma once
// BoundedFile: reading a small file that a person may have replaced with anything. Only a
// regular file no larger than a limit is read; a FIFO, a device, a folder, a socket or a
// symbolic-link loop in its place is refused at once and named as what it is (a FIFO would
// otherwise block the read for good, and /dev/zero would fill the memory).

#include <cstddef>
#include <string>

namespace lh {

class BoundedFile {
 public:
  enum class Result {
    Read,      // `out` holds the whole file
    Missing,   // nothing at the path (a dangling link counts as missing)
    Refused,   // something is there that is not read; `why` says what
  };
  // Reads the file at `path` whole when it is a regular file of at most `maxBytes` bytes.
  // `why` is a phrase to follow the path: "is a FIFO, not a regular file", "is 200 MB, more
  // than the 4 MB such a file may hold", "cannot be read (Permission denied)".
  static Result read(const std::string& path, size_t maxBytes, std::string& out, std::string& why);
  // What stands at `path` when it is not a regular file ("a FIFO", "a character device", ...);
  // empty for a regular file or nothing at all.
  static std::string oddKind(const std::string& path, std::string* error = nullptr);
  // "200 MB", "12 KB", "35 bytes".
  static std::string size(size_t bytes);
};

}  // namespace lh
