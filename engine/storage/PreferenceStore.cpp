#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace lh {
namespace {

// What the `kind` column holds. Stored in the file: never renumber.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kMemoryPath = ":memory:";

// The reason behind an SQLite result, in words a player can act on.
std::string reasonFor(sqlite3* db, int rc) {
  std::string reason;
  switch (rc & 0xff) {
    case SQLITE_FULL: reason = "the disk is full"; break;
    case SQLITE_READONLY: reason = "the file or its folder is read-only"; break;
    case SQLITE_NOTADB:
      reason = "the file is not a preference store (it is not an SQLite database); "
               "move it away to start with fresh preferences";
      break;
    case SQLITE_CORRUPT: reason = "the file is damaged"; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: reason = "another program is using the file"; break;
    case SQLITE_CANTOPEN: reason = "the file cannot be opened or created"; break;
    case SQLITE_IOERR: reason = "the disk could not be read or written"; break;
    case SQLITE_PERM: reason = "permission denied"; break;
    case SQLITE_TOOBIG: reason = "the value is too large"; break;
    default: reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); break;
  }
  // The operating system's own reason, when there is one ("Permission denied", "No such
  // file or directory"), tells the player which of several causes it was.
  const int sysErr = db ? sqlite3_system_errno(db) : 0;
  if (sysErr != 0 && (rc & 0xff) != SQLITE_NOTADB) {
    reason += " (";
    reason += std::strerror(sysErr);
    reason += ")";
  }
  return reason;
}

// SQLite makes the -wal and -shm files with the store's own permissions, so a start on a
// read-only store leaves them read-only; once the store is writable again every write would
// fail on them. They belong to this store alone (one game per data folder), so they are
// given the owner's write permission back. Empty when all is well, else what to fix.
std::string repairSideFiles(const std::string& path) {
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    struct stat st {};
    if (::stat(side.c_str(), &st) != 0 || ::access(side.c_str(), W_OK) == 0) continue;
    if (::chmod(side.c_str(), (st.st_mode & 07777) | S_IWUSR | S_IRUSR) == 0 && ::access(side.c_str(), W_OK) == 0)
      continue;
    return "its side file " + side + " is read-only and cannot be made writable (" + std::strerror(errno) +
           "); make it writable (chmod u+w) or give it to this user";
  }
  return {};
}

}  // namespace

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;  // kind, value of one key
  sqlite3_stmt* upsert = nullptr;  // writes one key
  sqlite3_stmt* erase = nullptr;   // deletes one key
  sqlite3_stmt* copy = nullptr;    // copies the row of ?1 to the new key ?2

  // Runs `sql` once (no parameters, rows ignored).
  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  int prepare(const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  }

  void close() {
    for (sqlite3_stmt** s : {&select, &upsert, &erase, &copy}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
};

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() { close(); }

bool PreferenceStore::open(const std::string& path, Access access) {
  close();
  lastError_.clear();
  lastReason_.clear();
  auto failBecause = [&](const std::string& reason) {
    lastReason_ = reason;
    lastError_ = "Cannot open the preference store " + path + ": " + reason;
    impl_->close();
    return false;
  };
  auto fail = [&](int rc) { return failBecause(reasonFor(impl_->db, rc)); };
  const bool readOnly = access == Access::ReadOnly;
  const bool inMemory = path == kMemoryPath;

  if (!inMemory && !readOnly) {
    // Found before SQLite makes side files that would inherit the file's read-only mode.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
      return failBecause(std::string("the file is read-only (") + std::strerror(errno) + ")");
    const std::string side = repairSideFiles(path);
    if (!side.empty()) return failBecause(side);
  }

  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &impl_->db, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(impl_->db, 1);
  sqlite3_busy_timeout(impl_->db, 1000);  // ms; a reader waits briefly for a writer's commit

  if (readOnly) {
    // A store made by an older game may lack the table: it then holds no key at all.
    rc = impl_->prepare("SELECT kind, value FROM preferences WHERE key = ?1", &impl_->select);
    if (rc != SQLITE_OK && std::strstr(sqlite3_errmsg(impl_->db), "no such table") == nullptr) return fail(rc);
    path_ = path;
    return true;
  }

  // The first statement reads the file header: this is where a file that is not a
  // database is found out, before anything is written to it.
  // WAL with synchronous=FULL: a commit is on disk once it returns, and a commit cut short
  // by a kill is rolled back when the file is next opened.
  if ((rc = impl_->exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
  if ((rc = impl_->exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
  rc = impl_->exec(
      "CREATE TABLE IF NOT EXISTS preferences ("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB)");
  if (rc != SQLITE_OK) return fail(rc);
  if (sqlite3_db_readonly(impl_->db, "main") == 1) return fail(SQLITE_READONLY);

  if ((rc = impl_->prepare("SELECT kind, value FROM preferences WHERE key = ?1", &impl_->select)) ||
      (rc = impl_->prepare("INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)",
                           &impl_->upsert)) ||
      (rc = impl_->prepare("DELETE FROM preferences WHERE key = ?1", &impl_->erase)) ||
      (rc = impl_->prepare("INSERT INTO preferences (key, kind, value) SELECT ?2, kind, value FROM preferences "
                           "WHERE key = ?1",
                           &impl_->copy))) {
    return fail(rc);
  }
  path_ = path;
  return true;
}

void PreferenceStore::setBusyTimeout(int milliseconds) {
  if (impl_->db) sqlite3_busy_timeout(impl_->db, std::max(0, milliseconds));
}

void PreferenceStore::close() {
  impl_->close();
  path_.clear();
}

bool PreferenceStore::isOpen() const { return impl_->db != nullptr; }

namespace {

// Reads one key; `read` sees the statement positioned on the row. Returns false when the key
// is missing or the read failed (then `error` says why).
template <class Read>
bool readKey(sqlite3* db, sqlite3_stmt* select, const std::string& key, const std::string& path,
             std::string& error, std::string& reason, Read&& read, bool* failed = nullptr) {
  if (!db || !select) return false;
  sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(select);
  bool found = false;
  if (rc == SQLITE_ROW) {
    read(select);
    found = true;
  } else if (rc != SQLITE_DONE) {
    reason = reasonFor(db, rc);
    error = "Cannot read preference \"" + key + "\" from " + path + ": " + reason;
    if (failed) *failed = true;
  }
  sqlite3_reset(select);
  sqlite3_clear_bindings(select);
  return found;
}

}  // namespace

bool PreferenceStore::hasKey(const std::string& key) const {
  return readKey(impl_->db, impl_->select, key, path_, lastError_, lastReason_, [](sqlite3_stmt*) {});
}

PreferenceStore::Lookup PreferenceStore::lookupString(const std::string& key, std::string& out) const {
  bool failed = false;
  bool isString = false;
  const bool found = readKey(
      impl_->db, impl_->select, key, path_, lastError_, lastReason_,
      [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != static_cast<int>(Kind::String)) return;
        isString = true;
        const void* bytes = sqlite3_column_blob(s, 1);
        const int size = sqlite3_column_bytes(s, 1);
        out.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
      },
      &failed);
  if (failed) return Lookup::Failed;
  if (!found) return Lookup::Missing;
  return isString ? Lookup::Found : Lookup::OtherKind;
}

bool PreferenceStore::copyToFreeKey(const std::string& from, const std::string& base, std::string* usedKey) {
  if (!impl_->db || !impl_->copy) {
    lastReason_ = "the preference store is not open for writing";
    lastError_ = "Cannot copy preference \"" + from + "\": " + lastReason_;
    return false;
  }
  sqlite3_stmt* s = impl_->copy;
  for (long n = 1; n < INT_MAX; ++n) {
    const std::string key = n == 1 ? base : base + "." + std::to_string(n);
    int rc = sqlite3_bind_text(s, 1, from.data(), static_cast<int>(from.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    const int changes = sqlite3_changes(impl_->db);
    // Only the key being taken moves on to the next; any other refusal (a trigger, a full
    // disk) is the copy's failure.
    const bool taken = rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE;
    if (rc != SQLITE_DONE && !taken) {
      lastReason_ = reasonFor(impl_->db, rc);
      lastError_ = "Cannot copy preference \"" + from + "\" to \"" + key + "\" in " + path_ + ": " + lastReason_;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (taken) continue;  // never replaced
    if (rc != SQLITE_DONE) return false;
    if (changes == 0) {
      lastReason_ = "nothing is stored under it";
      lastError_ = "Cannot copy preference \"" + from + "\": " + lastReason_;
      return false;
    }
    if (usedKey) *usedKey = key;
    return true;
  }
  lastReason_ = "every key of that name is taken";
  lastError_ = "Cannot copy preference \"" + from + "\": " + lastReason_;
  return false;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  std::string result = fallback;
  readKey(impl_->db, impl_->select, key, path_, lastError_, lastReason_, [&](sqlite3_stmt* s) {
    if (sqlite3_column_int(s, 0) != static_cast<int>(Kind::String)) return;
    const void* bytes = sqlite3_column_blob(s, 1);
    const int size = sqlite3_column_bytes(s, 1);
    result.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
  });
  return result;
}

int64_t PreferenceStore::getInt(const std::string& key, int64_t fallback) const {
  int64_t result = fallback;
  readKey(impl_->db, impl_->select, key, path_, lastError_, lastReason_, [&](sqlite3_stmt* s) {
    const int kind = sqlite3_column_int(s, 0);
    if (kind == static_cast<int>(Kind::Int)) {
      result = sqlite3_column_int64(s, 1);
    } else if (kind == static_cast<int>(Kind::Float) && sqlite3_column_type(s, 1) != SQLITE_NULL) {
      const double d = sqlite3_column_double(s, 1);
      // 2^63 is exactly representable; anything at or beyond it does not fit.
      constexpr double kLimit = 9223372036854775808.0;
      if (std::isfinite(d) && d > -kLimit && d < kLimit) result = static_cast<int64_t>(d);
    }
  });
  return result;
}

double PreferenceStore::getFloat(const std::string& key, double fallback) const {
  double result = fallback;
  readKey(impl_->db, impl_->select, key, path_, lastError_, lastReason_, [&](sqlite3_stmt* s) {
    const int kind = sqlite3_column_int(s, 0);
    if (kind == static_cast<int>(Kind::Float)) {
      // SQLite keeps a NaN as NULL; give it back as the NaN it was.
      result = sqlite3_column_type(s, 1) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                        : sqlite3_column_double(s, 1);
    } else if (kind == static_cast<int>(Kind::Int)) {
      result = static_cast<double>(sqlite3_column_int64(s, 1));
    }
  });
  return result;
}

namespace {

// Writes one key in one statement (one transaction). `bind` binds parameter 3, the value.
template <class Bind>
bool writeKey(sqlite3* db, sqlite3_stmt* upsert, const std::string& key, Kind kind,
              const std::string& path, std::string& error, std::string& reason, Bind&& bind) {
  if (!db || !upsert) {
    reason = db ? "the preference store is open for reading only" : "the preference store is not open";
    error = "Cannot save preference \"" + key + "\": " + reason;
    return false;
  }
  int rc = sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, static_cast<int>(kind));
  if (rc == SQLITE_OK) rc = bind(upsert);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
  const bool done = rc == SQLITE_DONE;
  // The reason is read before the reset, which may clear the system's error number.
  if (!done) {
    reason = reasonFor(db, rc);
    error = "Cannot save preference \"" + key + "\" in " + path + ": " + reason;
  }
  sqlite3_reset(upsert);
  sqlite3_clear_bindings(upsert);
  return done;
}

}  // namespace

bool PreferenceStore::setString(const std::string& key, const std::string& value) {
  // A blob keeps every byte as given (text would stop at an embedded NUL for some readers).
  return writeKey(impl_->db, impl_->upsert, key, Kind::String, path_, lastError_, lastReason_, [&](sqlite3_stmt* s) {
    if (value.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    return sqlite3_bind_blob(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool PreferenceStore::setInt(const std::string& key, int64_t value) {
  return writeKey(impl_->db, impl_->upsert, key, Kind::Int, path_, lastError_, lastReason_,
                  [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
}

bool PreferenceStore::setFloat(const std::string& key, double value) {
  return writeKey(impl_->db, impl_->upsert, key, Kind::Float, path_, lastError_, lastReason_,
                  [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

bool PreferenceStore::deleteKey(const std::string& key) {
  if (!impl_->db || !impl_->erase) {
    lastError_ = "Cannot delete preference \"" + key + "\": the preference store is not open";
    return false;
  }
  sqlite3_stmt* s = impl_->erase;
  int rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc != SQLITE_DONE) {
    lastError_ = "Cannot delete preference \"" + key + "\" in " + path_ + ": " + reasonFor(impl_->db, rc);
    return false;
  }
  return true;
}

bool PreferenceStore::deleteAll() {
  if (!impl_->db || !impl_->upsert) {
    lastError_ = "Cannot clear the preferences: the preference store is not open";
    return false;
  }
  const int rc = impl_->exec("DELETE FROM preferences");
  if (rc != SQLITE_OK) {
    lastError_ = "Cannot clear the preferences in " + path_ + ": " + reasonFor(impl_->db, rc);
    return false;
  }
  return true;
}

std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> result;
  if (!impl_->db) return result;
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(impl_->db, "SELECT key FROM preferences ORDER BY key", -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      result.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
  }
  if (rc != SQLITE_DONE) {
    lastError_ = "Cannot list the preferences in " + path_ + ": " + reasonFor(impl_->db, rc);
  }
  sqlite3_finalize(s);
  return result;
}

PreferenceStore& PreferenceStore::shared() {
  static PreferenceStore store;
  static const bool ready = store.open(kMemoryPath);
  (void)ready;
  return store;
}

}  // namespace lh
