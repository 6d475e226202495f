#pragma once
// DataFolderLock: this process's claim on a data folder, so that two games never play on one
// save and undo each other's progress. An advisory lock on the file "lanehold.lock" in the
// folder, held until the object is destroyed or the process ends (a killed game releases it
// with its last breath, so a stale lock never shuts the player out). Readers of the save
// (lanehold --print-save) take no lock.

#include <string>

namespace lh {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "lanehold.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the folder's lock without waiting. False with a one-line `error` naming the folder
  // when another process holds it or the lock file cannot be made.
  bool acquire(const std::string& folder, std::string* error);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace lh
