// Profiles left by the builds that kept a commit log of their own beside the file
// (profile.db-redo and a prefs_log table): the fixture is such a profile as a killed game left
// it, two commits only in that log. It opens with every value, the log is applied once and
// retired, and a log that does not follow what the file holds is never applied.
#include "store_temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>

namespace wf::test {
namespace {

using eng::SqlitePrefs;
namespace fs = std::filesystem;

void quiet(const std::string&) {}

const fs::path kFixture = fs::path(WF_SOURCE_DIR) / "tests/engine/store/fixtures/profile_with_commit_log";

void copyFixture(const TempDir& to) {
  for (const auto& e : fs::directory_iterator(kFixture))
    fs::copy_file(e.path(), to.path / e.path().filename());
}

// Runs SQL on the fixture's file directly (closing moves its log into it).
void edit(const TempDir& dir, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.profile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

bool hasTable(const TempDir& dir, const char* table) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(dir.profile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
  const bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return found;
}

// Every value the fixture's game saved, the two commits in its log included.
void expectEveryValue(SqlitePrefs& s) {
  EXPECT_EQ(s.getInt("TOTAL_COIN_KEY"), 1210);
  EXPECT_EQ(s.getInt("LastLevelUnlocked"), 7);
  EXPECT_EQ(s.getInt("Map2Unlocked"), 1);
  EXPECT_EQ(s.getInt("Energy"), INT_MIN);
  EXPECT_EQ(s.getInt("Big"), INT_MAX);
  EXPECT_EQ(s.getFloat("Volume"), 0.75f);
  EXPECT_EQ(s.getFloat("Sensitivity"), -2.5f);
  EXPECT_EQ(s.getString("SceneName"), "WaveMode");
  EXPECT_EQ(s.getString("Name"), "Ente \xc3\xa4 \xe2\x9c\x93");
  EXPECT_EQ(s.typeOf("Empty"), PrefType::String);
  EXPECT_FALSE(s.hasKey("Gone"));
  EXPECT_EQ(s.keys().size(), 10u);
}

TEST(SqlitePrefsOldLog, AProfileOfTheCommitLogBuildsOpensWithEveryValueAndTheLogIsRetired) {
  TempDir dir;
  copyFixture(dir);
  {
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    EXPECT_EQ(opened.message, "");
    expectEveryValue(*opened.store);
    EXPECT_EQ(opened.store->pendingChanges(), 0u) << "the replayed commits are in the file";
    EXPECT_FALSE(fs::exists(dir.path / "profile.db-redo"));
    opened.store->setInt("TOTAL_COIN_KEY", 1300);
    ASSERT_TRUE(opened.store->commit());
  }
  EXPECT_FALSE(hasTable(dir, "prefs_log"));
  // A crash between the retiring transaction and the removal of the log: the log comes back,
  // and must not be applied a second time over the newer save.
  fs::copy_file(kFixture / "profile.db-redo", dir.path / "profile.db-redo");
  auto again = SqlitePrefs::open(dir.str(), quiet);
  EXPECT_EQ(again.message, "");
  EXPECT_EQ(again.store->getInt("TOTAL_COIN_KEY"), 1300);
  EXPECT_EQ(again.store->getInt("Map2Unlocked"), 1);
  EXPECT_FALSE(fs::exists(dir.path / "profile.db-redo"));
}

TEST(SqlitePrefsOldLog, ALogThatDoesNotFollowTheFileOrIsDamagedGivesOnlyWhatFollows) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> change;
    int coins;  // 1060: the file's own; 1160: the first logged commit; 1210: both
  };
  const Case cases[] = {
      {"as it was", [](const TempDir&) {}, 1210},
      // The file holds an older base than the log's first record follows: replaying it would
      // put a newer commit over a base that lacks the ones between.
      {"first record does not follow the file",
       [](const TempDir& d) { edit(d, "UPDATE prefs_log SET folded = 0"); }, 1060},
      {"another profile's log",
       [](const TempDir& d) { edit(d, "UPDATE prefs_log SET salt = salt + 1"); }, 1060},
      {"records the file already holds",
       [](const TempDir& d) { edit(d, "UPDATE prefs_log SET folded = 3"); }, 1060},
      {"last record garbled",
       [](const TempDir& d) {
         std::string log = readFile(d.path / "profile.db-redo");
         log[4096 + 40] ^= 0x5A;
         writeFile(d.path / "profile.db-redo", log);
       },
       1160},
      {"log removed", [](const TempDir& d) { fs::remove(d.path / "profile.db-redo"); }, 1060},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    copyFixture(dir);
    c.change(dir);
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    EXPECT_EQ(opened.message, "");
    EXPECT_EQ(opened.store->getInt("TOTAL_COIN_KEY"), c.coins);
    EXPECT_EQ(opened.store->hasKey("Map2Unlocked"), c.coins > 1060);
    EXPECT_EQ(opened.store->getInt("LastLevelUnlocked"), 7);
    EXPECT_FALSE(fs::exists(dir.path / "profile.db-redo"));
    opened.store.reset();
    EXPECT_EQ(SqlitePrefs::open(dir.str(), quiet).store->getInt("TOTAL_COIN_KEY"), c.coins);
  }
}

TEST(SqlitePrefsOldLog, AProfileFromBeforeTheLogOpensAsItWas) {
  TempDir dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.profile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = 1464225874; PRAGMA user_version = 1;"
      "INSERT INTO prefs VALUES('Coins', 1, 250), ('Volume', 2, 0.5), ('Name', 3, 'Mallard');",
      nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  expectTheStoreOpensAndSavesOverIt(dir);
}

}  // namespace
}  // namespace wf::test
