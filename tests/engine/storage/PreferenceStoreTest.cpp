#include "engine/storage/PreferenceStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

namespace lh {
namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PreferenceStoreTest, KeepsEachKindAndConvertsOnlyBetweenNumbers) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(":memory:")) << store.lastError();

  const std::string bytes("a\0b\xff\xc3\xa9", 6);  // an embedded NUL, a stray byte, UTF-8
  ASSERT_TRUE(store.setString("text", bytes));
  ASSERT_TRUE(store.setString("empty", ""));
  ASSERT_TRUE(store.setInt("max", std::numeric_limits<int64_t>::max()));
  ASSERT_TRUE(store.setInt("min", std::numeric_limits<int64_t>::min()));
  ASSERT_TRUE(store.setFloat("pi", 3.25));
  ASSERT_TRUE(store.setFloat("neg", -3.9));
  ASSERT_TRUE(store.setFloat("nan", std::nan("")));
  ASSERT_TRUE(store.setFloat("inf", INFINITY));
  ASSERT_TRUE(store.setFloat("huge", 1e30));

  EXPECT_EQ(store.getString("text"), bytes);
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_EQ(store.getString("empty", "fallback"), "");
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(store.getInt("min"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(store.getFloat("pi"), 3.25);
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
  EXPECT_EQ(store.getFloat("inf"), INFINITY);

  // Numbers convert into each other; a float is cut towards zero.
  EXPECT_EQ(store.getInt("pi"), 3);
  EXPECT_EQ(store.getInt("neg"), -3);
  EXPECT_EQ(store.getFloat("max"), 9223372036854775807.0);
  // Floats that no integer holds, strings as numbers and numbers as strings: the fallback.
  EXPECT_EQ(store.getInt("nan", 7), 7);
  EXPECT_EQ(store.getInt("huge", 7), 7);
  EXPECT_EQ(store.getInt("text", 7), 7);
  EXPECT_EQ(store.getFloat("text", 7), 7.0);
  EXPECT_EQ(store.getString("pi", "fallback"), "fallback");
  EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store.hasKey("missing"));

  // The last write decides the kind.
  ASSERT_TRUE(store.setInt("text", 5));
  EXPECT_EQ(store.getString("text", "gone"), "gone");
  EXPECT_EQ(store.getInt("text"), 5);

  EXPECT_EQ(store.keys(), (std::vector<std::string>{"empty", "huge", "inf", "max", "min", "nan",
                                                    "neg", "pi", "text"}));
  ASSERT_TRUE(store.deleteKey("pi"));
  EXPECT_FALSE(store.hasKey("pi"));
  ASSERT_TRUE(store.deleteKey("never-there"));
  ASSERT_TRUE(store.deleteAll());
  EXPECT_TRUE(store.keys().empty());
}

TEST(PreferenceStoreTest, KeysAreDataNotSql) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(":memory:"));
  const std::string key = "x'); DROP TABLE preferences; --";
  ASSERT_TRUE(store.setString(key, "kept"));
  ASSERT_TRUE(store.setString("other", "also kept"));
  EXPECT_EQ(store.getString(key), "kept");
  EXPECT_EQ(store.getString("other"), "also kept");
  EXPECT_EQ(store.keys().size(), 2u);
}

TEST(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
  test::TempFolder dir;
  const std::string path = dir.file("prefs.db");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(path)) << store.lastError();
    EXPECT_EQ(store.path(), path);
    ASSERT_TRUE(store.setString("save", "{\"coins\":12}"));
    ASSERT_TRUE(store.setInt("volume", 8));
    ASSERT_TRUE(store.setFloat("speed", 1.5));
    ASSERT_TRUE(store.setInt("dropped", 1));
    ASSERT_TRUE(store.deleteKey("dropped"));
  }
  PreferenceStore again;
  ASSERT_TRUE(again.open(path)) << again.lastError();
  EXPECT_EQ(again.getString("save"), "{\"coins\":12}");
  EXPECT_EQ(again.getInt("volume"), 8);
  EXPECT_EQ(again.getFloat("speed"), 1.5);
  EXPECT_FALSE(again.hasKey("dropped"));
}

TEST(PreferenceStoreTest, AFolderThatCannotHoldTheFileIsAnErrorNamingThePath) {
  test::TempFolder dir;
  dir.write("plain-file", "not a folder");
  const std::string cases[] = {dir.file("plain-file/prefs.db"), dir.file("missing/deeper/prefs.db")};
  for (const std::string& path : cases) {
    PreferenceStore store;
    EXPECT_FALSE(store.open(path)) << path;
    EXPECT_FALSE(store.isOpen());
    EXPECT_NE(store.lastError().find(path), std::string::npos) << store.lastError();
    EXPECT_NE(store.lastError().find("cannot be opened or created"), std::string::npos) << store.lastError();
    // A store that failed to open refuses writes and reads fallbacks.
    EXPECT_FALSE(store.setInt("k", 1));
    EXPECT_NE(store.lastError().find("not open"), std::string::npos);
    EXPECT_EQ(store.getInt("k", 4), 4);
    EXPECT_TRUE(store.keys().empty());
  }
}

TEST(PreferenceStoreTest, AReadOnlyFolderIsAnError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
  test::TempFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
  PreferenceStore store;
  EXPECT_FALSE(store.open(dir.file("prefs.db")));
  EXPECT_NE(store.lastError().find(dir.file("prefs.db")), std::string::npos) << store.lastError();
  ::chmod(dir.path().c_str(), 0700);
}

TEST(PreferenceStoreTest, AFileThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
  test::TempFolder dir;
  const std::string garbage(8192, 'g');
  const std::string path = dir.write("prefs.db", "this is a note, not a database\n" + garbage);
  PreferenceStore store;
  EXPECT_FALSE(store.open(path));
  EXPECT_FALSE(store.isOpen());
  EXPECT_NE(store.lastError().find(path), std::string::npos) << store.lastError();
  EXPECT_NE(store.lastError().find("not a preference store"), std::string::npos) << store.lastError();
  EXPECT_EQ(readBytes(path), "this is a note, not a database\n" + garbage);
}

// A child process that may only grow files to a few kilobytes stands in for a full disk.
TEST(PreferenceStoreTest, AFullDiskFailsTheWriteAndKeepsTheOldValue) {
  test::TempFolder dir;
  const std::string path = dir.file("prefs.db");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.setString("save", "old"));
  }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing us
    PreferenceStore store;
    if (!store.open(path)) ::_exit(2);
    rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    if (store.setString("save", std::string(1 << 20, 'n'))) ::_exit(4);
    const std::string& error = store.lastError();
    const bool named = error.find("\"save\"") != std::string::npos && error.find(path) != std::string::npos;
    const bool full = error.find("disk is full") != std::string::npos ||
                      error.find("could not be read or written") != std::string::npos;
    if (!named || !full) ::_exit(5);
    if (store.getString("save") != "old") ::_exit(6);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2 open, 3 setrlimit, 4 write succeeded, 5 message, 6 old value lost";

  PreferenceStore store;
  ASSERT_TRUE(store.open(path)) << store.lastError();
  EXPECT_EQ(store.getString("save"), "old");
}

// The value written for write number `n`: its number, then a filler whose length and letter
// follow from n, so a value cut short or mixed from two writes is seen at once.
std::string valueFor(int64_t n) {
  const size_t length = 64 * 1024 * (1 + static_cast<size_t>(n % 5));
  char head[32];
  std::snprintf(head, sizeof head, "%012lld|", static_cast<long long>(n));
  return head + std::string(length, static_cast<char>('a' + n % 26));
}

// Kills the child if a failed assertion leaves the test early.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

TEST(PreferenceStoreTest, AWriteCutShortByAKillIsWhollyThereOrWhollyAbsent) {
  test::TempFolder dir;
  const std::string path = dir.file("prefs.db");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.setString("save", valueFor(0)));
  }
  std::mt19937 rng(20240611);
  int64_t stored = 0;  // the write the store held after the last kill
  for (int round = 0; round < 20; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Writes one value after another and reports each finished write's number.
      ::close(fds[0]);
      PreferenceStore store;
      if (!store.open(path)) ::_exit(2);
      for (int64_t n = stored + 1;; ++n) {
        if (!store.setString("save", valueFor(n))) ::_exit(3);
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(4);
      }
    }
    ChildGuard guard{pid};
    ::close(fds[1]);
    // Let it finish a random number of writes, then kill it wherever it has got to in the next.
    const int writes = 1 + static_cast<int>(rng() % 3);
    int64_t reported = stored;
    for (int i = 0; i < writes; ++i) ASSERT_EQ(::read(fds[0], &reported, sizeof reported), (ssize_t)sizeof reported);
    // A random pause of up to a few writes' length picks the moment; the outcome must not
    // depend on it.
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    guard.pid = 0;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    int64_t n;
    while (::read(fds[0], &n, sizeof n) == sizeof n) reported = n;  // reports still in the pipe
    ::close(fds[0]);

    PreferenceStore store;
    ASSERT_TRUE(store.open(path)) << "round " << round << ": " << store.lastError();
    const std::string value = store.getString("save");
    const int64_t found = std::atoll(value.c_str());
    ASSERT_TRUE(found == reported || found == reported + 1)
        << "round " << round << ": holds write " << found << " after write " << reported << " finished";
    ASSERT_TRUE(value == valueFor(found)) << "round " << round << ": write " << found << " is torn";
    stored = found;
  }
}

TEST(PreferenceStoreTest, ALookupTellsAMissingKeyFromAValueOfAnotherKind) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(":memory:"));
  ASSERT_TRUE(store.setString("text", "kept"));
  ASSERT_TRUE(store.setString("empty", ""));
  ASSERT_TRUE(store.setInt("number", 7));
  ASSERT_TRUE(store.setFloat("real", 2.5));
  struct Case {
    const char* key;
    PreferenceStore::Lookup found;
    const char* text;
  };
  for (const Case& c : {Case{"text", PreferenceStore::Lookup::Found, "kept"},
                        Case{"empty", PreferenceStore::Lookup::Found, ""},
                        Case{"number", PreferenceStore::Lookup::OtherKind, "untouched"},
                        Case{"real", PreferenceStore::Lookup::OtherKind, "untouched"},
                        Case{"absent", PreferenceStore::Lookup::Missing, "untouched"}}) {
    std::string out = "untouched";
    EXPECT_EQ(store.lookupString(c.key, out), c.found) << c.key;
    EXPECT_EQ(out, c.text) << c.key;
  }
}

// A copy goes to the first free key of base, base.2, ... and keeps the row's kind; a key that
// is taken is never written over, however many copies there are already.
TEST(PreferenceStoreTest, ACopyAsideNeverReplacesAKey) {
  PreferenceStore store;
  ASSERT_TRUE(store.open(":memory:"));
  ASSERT_TRUE(store.setInt("save", 41));
  std::string used;
  ASSERT_TRUE(store.copyToFreeKey("save", "save.old", &used)) << store.lastError();
  EXPECT_EQ(used, "save.old");
  std::string text;
  EXPECT_EQ(store.lookupString("save.old", text), PreferenceStore::Lookup::OtherKind);
  EXPECT_EQ(store.getInt("save.old"), 41) << "copied as the number it was";

  for (int n = 2; n <= 1000; ++n) ASSERT_TRUE(store.setString("save.old." + std::to_string(n), std::to_string(n)));
  ASSERT_TRUE(store.copyToFreeKey("save", "save.old", &used));
  EXPECT_EQ(used, "save.old.1001");
  EXPECT_EQ(store.getString("save.old.1000"), "1000");
  EXPECT_EQ(store.getString("save.old.999"), "999");

  EXPECT_FALSE(store.copyToFreeKey("nothing", "save.old", &used));
  EXPECT_NE(store.lastError().find("nothing is stored"), std::string::npos) << store.lastError();
}

TEST(PreferenceStoreTest, AReadOnlyStoreReadsAndRefusesEveryChange) {
  test::TempFolder dir;
  const std::string path = dir.file("prefs.db");
  PreferenceStore writer;
  ASSERT_TRUE(writer.open(path));
  ASSERT_TRUE(writer.setString("save", "mine"));

  PreferenceStore reader;  // while the writer still holds the file open, as a running game does
  ASSERT_TRUE(reader.open(path, PreferenceStore::Access::ReadOnly)) << reader.lastError();
  EXPECT_EQ(reader.getString("save"), "mine");
  EXPECT_FALSE(reader.setString("save", "theirs"));
  EXPECT_FALSE(reader.deleteKey("save"));
  EXPECT_FALSE(reader.copyToFreeKey("save", "copy", nullptr));
  ASSERT_TRUE(writer.setString("save", "newer"));
  EXPECT_EQ(reader.getString("save"), "newer") << "sees the writer's commits";

  PreferenceStore missing;
  EXPECT_FALSE(missing.open(dir.file("absent.db"), PreferenceStore::Access::ReadOnly));
  EXPECT_FALSE(std::filesystem::exists(dir.file("absent.db"))) << "a reader never creates the store";
}

// Runs `body` in a child process as the unprivileged user, who owns `dir`: file permissions
// mean nothing to root. Returns the child's exit status.
template <class Body>
int asUnprivilegedUser(const test::TempFolder& dir, Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0) {
      const uid_t nobody = 65534;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        if (::chown(entry.path().c_str(), nobody, nobody) != 0) ::_exit(90);
      if (::chown(dir.path().c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
        ::_exit(91);
    }
    ::_exit(body());
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A start on a read-only store must not leave side files that keep every later write failing
// once the store is writable again; side files already left so are repaired.
TEST(PreferenceStoreTest, ReadOnlySideFilesNeverStopTheWrites) {
  test::TempFolder dir;
  const std::string path = dir.file("prefs.db");
  {
    PreferenceStore store;
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(store.setString("save", "first"));
  }
  const int status = asUnprivilegedUser(dir, [&] {
    ::chmod(path.c_str(), 0444);
    PreferenceStore store;
    if (store.open(path)) return 1;
    if (store.lastError().find("read-only") == std::string::npos) return 2;
    if (std::filesystem::exists(path + "-wal") || std::filesystem::exists(path + "-shm")) return 3;
    ::chmod(path.c_str(), 0644);
    // Empty side files at mode 444, as an older start on the read-only store left them.
    for (const char* suffix : {"-wal", "-shm"}) {
      const int fd = ::open((path + suffix).c_str(), O_CREAT | O_WRONLY, 0444);
      if (fd < 0) return 4;
      ::close(fd);
      if (::access((path + suffix).c_str(), W_OK) == 0) return 5;
    }
    if (!store.open(path)) return 6;
    if (!store.setString("save", "third")) return 7;
    return store.getString("save") == "third" ? 0 : 8;
  });
  EXPECT_EQ(status, 0) << "1 opened read-only, 2 not said, 3 side files made, 4 set-up, 5 chmod, 6 reopen, "
                          "7 write refused, 8 value";
}

TEST(PreferenceStoreTest, TheSharedStoreWorksInMemoryUntilAFileIsOpened) {
  PreferenceStore& shared = PreferenceStore::shared();
  EXPECT_EQ(&shared, &PreferenceStore::shared());
  ASSERT_TRUE(shared.isOpen());
  EXPECT_EQ(shared.path(), ":memory:");
  ASSERT_TRUE(shared.setInt("shared-test", 3));
  EXPECT_EQ(shared.getInt("shared-test"), 3);
  ASSERT_TRUE(shared.deleteKey("shared-test"));
}

}  // namespace
}  // namespace lh
