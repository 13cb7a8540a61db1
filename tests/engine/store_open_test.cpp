// A file that is not a readable profile is moved aside, never overwritten, and a fresh
// profile starts.
#include "engine/store/profile_file.h"
#include "store_temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <functional>

namespace wf::test {
namespace {

using eng::SqlitePrefs;

// Puts damaged, foreign, empty or half-finished profile files on disk, opens a SqlitePrefs on them
// and checks what was kept, moved aside or reported. The helpers prepare the starting state:
// runSql goes through plain SQLite, writeProfile through the store itself, and overwrite spoils
// bytes of a closed file. The files in each test's TempDir carry the state from one step to the
// next. A store must be released before its folder is opened again, because an open store holds
// its profile.
void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
}

// A real profile big enough to span many pages, closed cleanly.
void writeProfile(const TempDir& dir) {
  // The store is a local, so it is closed on return and callers may then edit the file directly.
  // The values alone take 400 * 200 = 80000 bytes, more than 19 pages of 4096.
  auto s = SqlitePrefs::open(dir.str(), [](auto&) {}).store;
  for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  ASSERT_TRUE(s->commit());
}

// The range must lie inside the file; otherwise the assertion fails and the file stays as it was.
void overwrite(const std::filesystem::path& file, std::size_t offset, std::size_t n) {
  std::string bytes = readFile(file);
  ASSERT_GE(bytes.size(), offset + n);
  // The filler varies from byte to byte: 0xA5 at i = 0, then 0xA5 ^ 31 = 0xBA at i = 1.
  for (std::size_t i = 0; i < n; ++i) bytes[offset + i] = static_cast<char>(0xA5 ^ (i * 31));
  writeFile(file, bytes);
}

// "profile.db.corrupt-YYYYMMDD-HHMMSS" exactly (no -wal, -shm or -n suffix).
bool isMovedMain(const std::string& name) {
  const std::string prefix = "profile.db.corrupt-";
  const std::string pattern = "dddddddd-dddddd";
  // The length is fixed at 19 + 15 = 34 characters first, which refuses suffixed names and keeps
  // the indexing below in range.
  if (name.size() != prefix.size() + pattern.size() || name.rfind(prefix, 0) != 0) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = name[prefix.size() + i];
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != '-') return false;
  }
  return true;
}

struct BadFile {
  const char* name;
  std::function<void(const TempDir&)> make;
};

TEST(SqlitePrefsOpen, UnreadableProfileIsMovedAsideWithItsCompanions) {
  const BadFile cases[] = {
      {"garbage bytes", [](const TempDir& d) {
         writeFile(d.profile(), std::string(5000, '\x7f') + "not a database");
         // SQLite takes a file of this name for the log of profile.db, so a stale one must not
         // stay beside the fresh profile.
         writeFile(d.path / "profile.db-wal", "stale wal");
         writeFile(d.path / "profile.db-shm", "stale shm");
         writeFile(d.path / "profile.db-redo", "stale commit log");
       }},
      {"another program's tables", [](const TempDir& d) {
         // This is a valid database, so only its tables show that it is not a profile.
         runSql(d.profile(), "CREATE TABLE scores(name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES('someone', 12);");
       }},
      {"a prefs table of another layout", [](const TempDir& d) {
         // The table name matches, but the columns are not the key, type and value of a profile.
         runSql(d.profile(), "CREATE TABLE prefs(k TEXT, v TEXT);");
       }},
      {"damaged pages", [](const TempDir& d) {
         writeProfile(d);
         // Spoils bytes 12388 to 15387 and leaves the start of the file, with SQLite's header,
         // intact.
         overwrite(d.profile(), 4096 * 3 + 100, 3000);
       }},
      {"damaged header", [](const TempDir& d) {
         writeProfile(d);
         overwrite(d.profile(), 0, 100);
       }},
      {"an entry of the wrong kind", [](const TempDir& d) {
         writeProfile(d);
         // Type 1 marks an integer, as in the 'Coins' row further down, but the value is text. The
         // database itself is sound.
         runSql(d.profile(), "INSERT INTO prefs VALUES('Bag', 1, 'seven');");
       }},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    // Taken before the open, which moves the files. readFile returns an empty string for a missing
    // file, so cases without companions skip the companion checks below.
    const std::string before = readFile(dir.profile());
    const std::string walBefore = readFile(dir.path / "profile.db-wal");
    const std::string redoBefore = readFile(dir.path / "profile.db-redo");
    LogLines log;
    auto opened = SqlitePrefs::open(dir.str(), log.fn());

    ASSERT_TRUE(opened.store->persistent());
    EXPECT_FALSE(opened.store->hasKey("key1"));
    EXPECT_NE(opened.message.find("could not be read"), std::string::npos) << opened.message;
    EXPECT_FALSE(log.lines.empty());
    const auto moved = dir.files("profile.db.corrupt-");
    std::vector<std::string> mains;
    for (const auto& n : moved)
      if (isMovedMain(n)) mains.push_back(n);
    // The moved list also holds companions; there must be exactly one main file among them.
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_NE(opened.message.find(mains[0]), std::string::npos);
    EXPECT_EQ(readFile(dir.path / mains[0]), before);
    if (!walBefore.empty()) {
      EXPECT_EQ(readFile(dir.path / (mains[0] + "-wal")), walBefore);
    }
    if (!redoBefore.empty()) {
      EXPECT_EQ(readFile(dir.path / (mains[0] + "-redo")), redoBefore);
    }

    opened.store->setInt("Energy", 7);
    ASSERT_TRUE(opened.store->commit());
    // Releases the profile so that the next open finds it free and reads from disk.
    opened.store.reset();
    auto again = SqlitePrefs::open(dir.str(), log.fn());
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store->getInt("Energy"), 7);
    // The fresh profile must open normally: a second open that moved anything would raise this
    // count.
    EXPECT_EQ(dir.files("profile.db.corrupt-").size(), moved.size());
  }
}

TEST(SqlitePrefsOpen, EmptyFileIsAFreshProfileNotACorruptOne) {
  TempDir dir;
  writeFile(dir.profile(), "");
  auto opened = SqlitePrefs::open(dir.str(), [](auto&) {});
  EXPECT_EQ(opened.message, "");
  EXPECT_TRUE(dir.files("profile.db.corrupt-").empty());
  opened.store->setInt("Played", 1);
  EXPECT_TRUE(opened.store->commit());
}

// A profile whose last writer shared it through a -shm index and died before checkpointing:
// the committed rows live only in the -wal, and the store (which keeps the index to itself)
// must still find them.
TEST(SqlitePrefsOpen, ProfileLeftInASharedLogByAKilledWriterKeepsItsValues) {
  TempDir dir;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child ends through _exit, which runs no destructors, so its copy of dir does not delete
  // the folder the parent still needs.
  if (pid == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(dir.profile().c_str(), &db);
    const int ok = sqlite3_exec(db,
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id = 1464225874; PRAGMA user_version = 1;"
        "INSERT INTO prefs VALUES('Coins', 1, 250), ('Volume', 2, 0.5), ('Name', 3, 'Mallard');",
        nullptr, nullptr, nullptr);
    ::_exit(ok == SQLITE_OK ? 0 : 1);  // no close: the rows stay in the log
  }
  // Waiting comes first: the writer must be gone, and its exit status tells whether the SQL
  // succeeded.
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Confirms the setup: without a filled log the test would not exercise recovery.
  ASSERT_GT(readFile(dir.path / "profile.db-wal").size(), 0u);

  auto opened = SqlitePrefs::open(dir.str(), [](auto&) {});
  EXPECT_EQ(opened.message, "");
  EXPECT_EQ(opened.store->getInt("Coins"), 250);
  EXPECT_EQ(opened.store->getFloat("Volume"), 0.5f);
  EXPECT_EQ(opened.store->getString("Name"), "Mallard");
  opened.store->setInt("Coins", 251);
  ASSERT_TRUE(opened.store->commit());
  opened.store.reset();
  EXPECT_EQ(SqlitePrefs::open(dir.str(), [](auto&) {}).store->getInt("Coins"), 251);
}

// The timestamp is passed in, which makes the name clash repeatable. The plain name is taken by a
// main file and "-1" only by a -wal, yet both must be skipped, since the main file and its
// companions share one new base name.
TEST(SqlitePrefsOpen, MovingAsideNeverReplacesAnEarlierCopy) {
  TempDir dir;
  const std::string path = dir.profile().string();
  writeFile(path + ".corrupt-20260101-120000", "first");
  writeFile(path + ".corrupt-20260101-120000-1-wal", "someone's wal");
  writeFile(path, "second");
  writeFile(path + "-wal", "second wal");
  std::string why;
  const std::string moved = eng::profile::moveAside(path, "20260101-120000", why);
  // "-1" is taken by a companion, so the whole set goes to "-2".
  EXPECT_EQ(moved, path + ".corrupt-20260101-120000-2") << why;
  EXPECT_EQ(readFile(path + ".corrupt-20260101-120000"), "first");
  EXPECT_EQ(readFile(path + ".corrupt-20260101-120000-1-wal"), "someone's wal");
  EXPECT_EQ(readFile(moved), "second");
  EXPECT_EQ(readFile(moved + "-wal"), "second wal");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

}  // namespace
}  // namespace wf::test
