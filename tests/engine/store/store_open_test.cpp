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
  auto s = SqlitePrefs::open(dir.str(), [](auto&) {}).store;
  for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  ASSERT_TRUE(s->commit());
}

void overwrite(const std::filesystem::path& file, std::size_t offset, std::size_t n) {
  std::string bytes = readFile(file);
  ASSERT_GE(bytes.size(), offset + n);
  for (std::size_t i = 0; i < n; ++i) bytes[offset + i] = static_cast<char>(0xA5 ^ (i * 31));
  writeFile(file, bytes);
}

// "profile.db.corrupt-YYYYMMDD-HHMMSS" exactly (no -wal, -shm or -n suffix).
bool isMovedMain(const std::string& name) {
  const std::string prefix = "profile.db.corrupt-";
  const std::string pattern = "dddddddd-dddddd";
  if (name.size() != prefix.size() + pattern.size() || name.rfind(prefix, 0) != 0) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = name[prefix.size() + i];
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
         writeFile(d.path / "profile.db-wal", "stale wal");
         writeFile(d.path / "profile.db-shm", "stale shm");
         writeFile(d.path / "profile.db-redo", "stale commit log");
       }},
      {"another program's tables", [](const TempDir& d) {
         runSql(d.profile(), "CREATE TABLE scores(name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES('someone', 12);");
       }},
      {"a prefs table of another layout", [](const TempDir& d) {
         runSql(d.profile(), "CREATE TABLE prefs(k TEXT, v TEXT);");
       }},
      {"damaged pages", [](const TempDir& d) {
         writeProfile(d);
         overwrite(d.profile(), 4096 * 3 + 100, 3000);
       }},
      {"damaged header", [](const TempDir& d) {
         writeProfile(d);
         overwrite(d.profile(), 0, 100);
       }},
      {"a -wal that is a folder", [](const TempDir& d) {
         writeProfile(d);
         std::filesystem::create_directory(d.path / "profile.db-wal");
       }},
#ifndef __EMSCRIPTEN__
      // emscripten's files have no FIFOs: its layer over node's makes a plain file, and the
      // browser's stored folder refuses one.
      {"a -shm that is a FIFO", [](const TempDir& d) {
         writeProfile(d);
         ASSERT_EQ(::mkfifo((d.path / "profile.db-shm").c_str(), 0600), 0);
       }},
#endif
      {"a -wal that is a dangling link", [](const TempDir& d) {
         writeProfile(d);
         std::filesystem::create_symlink(d.path / "nowhere", d.path / "profile.db-wal");
       }},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    const std::string before = readFile(dir.profile());
    const std::string walBefore = std::filesystem::is_regular_file(dir.path / "profile.db-wal")
                                      ? readFile(dir.path / "profile.db-wal")
                                      : "";
    const std::string redoBefore = readFile(dir.path / "profile.db-redo");
    LogLines log;
    auto opened = SqlitePrefs::open(dir.str(), log.fn());

    ASSERT_TRUE(opened.store->persistent());
    EXPECT_NE(opened.message.find("could not be read"), std::string::npos) << opened.message;
    EXPECT_FALSE(log.lines.empty());
    const auto moved = dir.files("profile.db.corrupt-");
    std::vector<std::string> mains;
    for (const auto& n : moved)
      if (isMovedMain(n)) mains.push_back(n);
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_NE(opened.message.find(mains[0]), std::string::npos);
    EXPECT_EQ(readFile(dir.path / mains[0]), before);
    if (!walBefore.empty()) {
      EXPECT_EQ(readFile(dir.path / (mains[0] + "-wal")), walBefore);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.path / "profile.db-wal")) &&
                 !std::filesystem::is_regular_file(dir.path / "profile.db-wal"));
    if (!redoBefore.empty()) {
      EXPECT_EQ(readFile(dir.path / (mains[0] + "-redo")), redoBefore);
    }

    opened.store->setInt("Energy", 7);
    ASSERT_TRUE(opened.store->commit());
    opened.store.reset();
    auto again = SqlitePrefs::open(dir.str(), log.fn());
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store->getInt("Energy"), 7);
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
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(readFile(dir.path / "profile.db-wal").size(), 0u);

  expectTheStoreOpensAndSavesOverIt(dir);
}

// Damage that quick_check passes: two keys out of order, one of them now a duplicate, so a
// later save would land beside the value that is read back. integrity_check finds it; the
// file is moved aside, the player told, and what can be read of it kept.
TEST(SqlitePrefsOpen, RowsOutOfKeyOrderAreDamageAndWhatCanBeReadIsKept) {
  TempDir dir;
  {
    auto s = SqlitePrefs::open(dir.str(), [](auto&) {}).store;
    s->setInt("KeyA", 1);
    s->setInt("KeyB", 2);
    s->setInt("KeyC", 3);
    s->setString("SceneName", "WaveMode");
    ASSERT_TRUE(s->commit());
  }
  std::string bytes = readFile(dir.profile());
  const auto at = bytes.find("KeyA");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 4, "KeyC");
  writeFile(dir.profile(), bytes);
  LogLines log;
  auto opened = SqlitePrefs::open(dir.str(), log.fn());
  EXPECT_NE(opened.message.find("could not be read"), std::string::npos) << opened.message;
  EXPECT_NE(opened.message.find("what could still be read of it was kept"), std::string::npos)
      << opened.message;
  EXPECT_EQ(dir.files("profile.db.corrupt-").size(), 3u);  // the file, its -wal and -shm
  EXPECT_EQ(opened.store->getInt("KeyB"), 2);
  EXPECT_TRUE(opened.store->hasKey("KeyC"));
  EXPECT_EQ(opened.store->getString("SceneName"), "WaveMode");
  opened.store->setInt("KeyC", 30);
  ASSERT_TRUE(opened.store->commit());
  opened.store.reset();
  auto again = SqlitePrefs::open(dir.str(), [](auto&) {});
  EXPECT_EQ(again.message, "");
  EXPECT_EQ(again.store->getInt("KeyC"), 30);
  EXPECT_EQ(again.store->getInt("KeyB"), 2);
  sqlite3* db = again.store->connection();
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
}

// One row this store cannot have written is read as absent and logged; the rest of the
// profile stays where it is and in play.
TEST(SqlitePrefsOpen, ARowOfTheWrongKindReadsAsAbsentAndTheRestIsKept) {
  TempDir dir;
  writeProfile(dir);
  runSql(dir.profile(), "INSERT INTO prefs VALUES('Bag', 1, 'seven'), ('Odd', 9, 1);");
  LogLines log;
  auto opened = SqlitePrefs::open(dir.str(), log.fn());
  EXPECT_EQ(opened.message, "");
  EXPECT_TRUE(dir.files("profile.db.corrupt-").empty());
  EXPECT_FALSE(opened.store->hasKey("Bag"));
  EXPECT_FALSE(opened.store->hasKey("Odd"));
  EXPECT_EQ(opened.store->getString("key1"), std::string(200, 'b'));
  std::string said;
  for (const auto& l : log.lines) said += l + "\n";
  EXPECT_NE(said.find("\"Bag\""), std::string::npos) << said;
  EXPECT_NE(said.find("\"Odd\""), std::string::npos) << said;
  opened.store->setInt("Bag", 7);
  ASSERT_TRUE(opened.store->commit());
  opened.store.reset();
  EXPECT_EQ(SqlitePrefs::open(dir.str(), [](auto&) {}).store->getInt("Bag"), 7);
}

// The profile still in SQLite's log (the game killed before a checkpoint), and that log
// damaged before its last transaction: SQLite would drop the saves from there on without a
// word. The files are kept aside and the player told. Intact, it opens with every value.
TEST(SqlitePrefsOpen, ADamagedLogIsKeptAsideAndTold) {
  struct Case {
    const char* name;
    std::size_t at;  // where the log is garbled; 0: left intact
  };
  for (const Case c : {Case{"intact", 0}, Case{"log header", 8}, Case{"first frame", 32 + 30},
                       Case{"first page", 32 + 24 + 200}}) {
    SCOPED_TRACE(c.name);
    TempDir dir, killed;
    {
      auto s = SqlitePrefs::open(dir.str(), [](auto&) {}).store;
      s->setInt("TOTAL_COIN_KEY", 1060);
      s->setString("SceneName", "WaveMode");
      ASSERT_TRUE(s->commit());
      s->setInt("TOTAL_COIN_KEY", 1100);
      ASSERT_TRUE(s->commit());
      for (const auto& e : std::filesystem::directory_iterator(dir.path))
        std::filesystem::copy_file(e.path(), killed.path / e.path().filename());
    }
    std::string wal = readFile(killed.path / "profile.db-wal");
    if (c.at) wal[c.at] = static_cast<char>(wal[c.at] ^ 0x5A);
    writeFile(killed.path / "profile.db-wal", wal);
    auto opened = SqlitePrefs::open(killed.str(), [](auto&) {});
    if (!c.at) {
      EXPECT_EQ(opened.message, "");
      EXPECT_EQ(opened.store->getInt("TOTAL_COIN_KEY"), 1100);
      continue;
    }
    EXPECT_NE(opened.message.find("could not be read"), std::string::npos) << opened.message;
    bool walKept = false;
    for (const auto& n : killed.files("profile.db.corrupt-"))
      walKept = walKept || readFile(killed.path / n) == wal;
    EXPECT_TRUE(walKept);
  }
}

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
