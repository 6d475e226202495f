#pragma once
// PreferenceStore: the player's key-value store (strings, integers, floats by key) in one
// SQLite file. Every write is one transaction, so a write is wholly there or not at all,
// even when the process is killed in the middle of it.
//
// Each key holds one kind of value: the last set*() decides it. Reading a key as another
// kind converts between integers and floats (a float read as an integer is cut towards
// zero; NaN or a float beyond the integer range gives the fallback); strings and numbers
// never convert into each other, and such a read gives the fallback, as a missing key does.
// A store that is not open (a failed open()) reads every key as its fallback and refuses
// every write. Main thread only.
//
// A failed read or write returns false or the fallback and sets lastError(); the store does
// not log it, so that a caller retrying a write does not fill the log: the caller tells it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace lh {

class PreferenceStore {
 public:
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  enum class Access {
    ReadWrite,  // opened or created, and writable; side files left read-only are repaired
    ReadOnly,   // read only, never created or changed (works on a read-only or full folder)
  };
  // Opens or creates the store at `path` (":memory:" for a store that lives in memory).
  // On failure returns false and lastError() says why in words a player can act on.
  bool open(const std::string& path, Access access = Access::ReadWrite);
  void close();
  bool isOpen() const;
  const std::string& path() const { return path_; }
  const std::string& lastError() const { return lastError_; }
  // The cause alone of the last failure ("the disk is full (No space left on device)"),
  // without the key and path that lastError() names: short enough to show to the player.
  const std::string& lastReason() const { return lastReason_; }
  // How long a write waits for another connection to the same file before it fails, in ms
  // (>= 0; 1000 when opened). A game whose frame must not stall sets 0.
  void setBusyTimeout(int milliseconds);

  // What lookupString() found under a key.
  enum class Lookup {
    Found,      // a string, given in `out`
    Missing,    // no such key
    OtherKind,  // a value that is not a string (a number, or a row of an unknown kind)
    Failed,     // the row could not be read; lastError() says why
  };
  Lookup lookupString(const std::string& key, std::string& out) const;
  // Copies the row of `from`, exactly as stored whatever its kind, to the first free key of
  // `base`, `base.2`, `base.3`, ... (an existing key is never replaced). False, with
  // lastError(), when the copy could not be made; `usedKey` names the key written.
  bool copyToFreeKey(const std::string& from, const std::string& base, std::string* usedKey);

  bool hasKey(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  int64_t getInt(const std::string& key, int64_t fallback = 0) const;
  double getFloat(const std::string& key, double fallback = 0) const;

  // Each returns false (and sets lastError) when the write could not be made durable.
  bool setString(const std::string& key, const std::string& value);
  bool setInt(const std::string& key, int64_t value);
  bool setFloat(const std::string& key, double value);
  bool deleteKey(const std::string& key);
  bool deleteAll();
  std::vector<std::string> keys() const;

  // The process-wide store the game uses; the app opens it in the data directory.
  // Until then it is an in-memory store, so code and tests never meet a missing store.
  static PreferenceStore& shared();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
  mutable std::string lastError_;
  mutable std::string lastReason_;
};

}  // namespace lh
