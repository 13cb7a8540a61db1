// The commit log beside the profile: what a killed game leaves (the files as they are on disk
// while the game runs) opens with every commit that returned, a torn or damaged last record is
// dropped, records already in the file are never applied again, and a profile from before the
// log opens as it always did.
#include "store_temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace wf::test {
namespace {

using eng::SqlitePrefs;
namespace fs = std::filesystem;

void quiet(const std::string&) {}

// The folder as a process killed right now would leave it.
void snapshot(const TempDir& from, const TempDir& to) {
  for (const auto& e : fs::directory_iterator(from.path))
    fs::copy_file(e.path(), to.path / e.path().filename(), fs::copy_options::overwrite_existing);
}

fs::path logOf(const TempDir& dir) { return dir.path / "profile.db-redo"; }

TEST(SqlitePrefsLog, CommitsThatOnlyReachedTheLogAreReplayed) {
  TempDir dir, killed, withoutLog;
  auto opened = SqlitePrefs::open(dir.str(), quiet);
  SqlitePrefs& s = *opened.store;
  s.setInt("Coins", 1);
  s.setString("Gone", "soon");
  s.setString("Kept", "yes");
  ASSERT_TRUE(s.commit());
  s.idle();
  EXPECT_EQ(s.unfoldedCommits(), 0u);
  s.setInt("Coins", 2);
  s.setFloat("Music", 0.25f);
  s.deleteKey("Gone");
  ASSERT_TRUE(s.commit());
  s.setInt("Coins", 3);  // never committed
  ASSERT_EQ(s.unfoldedCommits(), 1u);
  snapshot(dir, killed);
  snapshot(dir, withoutLog);
  fs::remove(logOf(withoutLog));

  // The second commit lives only in the log...
  EXPECT_EQ(SqlitePrefs::open(withoutLog.str(), quiet).store->getInt("Coins"), 1);
  // ...and opening folds it into the file, once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto again = SqlitePrefs::open(killed.str(), quiet);
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store->getInt("Coins"), 2);
    EXPECT_EQ(again.store->getFloat("Music"), 0.25f);
    EXPECT_FALSE(again.store->hasKey("Gone"));
    EXPECT_EQ(again.store->getString("Kept"), "yes");
    EXPECT_EQ(again.store->unfoldedCommits(), 0u);
  }
  fs::remove(logOf(killed));
  EXPECT_EQ(SqlitePrefs::open(killed.str(), quiet).store->getInt("Coins"), 2);
}

// Records the file already holds stay in the log until their room is written over; an older
// one found after the newest must not be applied over the file's newer rows.
TEST(SqlitePrefsLog, RecordsTheFileHoldsAreNotAppliedAgain) {
  TempDir dir, killed;
  auto s = SqlitePrefs::open(dir.str(), quiet).store;
  s->setInt("Coins", 1);
  ASSERT_TRUE(s->commit());
  s->setInt("Coins", 2);
  s->setInt("Bag", 9);
  ASSERT_TRUE(s->commit());
  s->idle();  // the file holds both (folded lightly: the log keeps them until a synced fold)
  s->deleteAll();
  s->setInt("Coins", 3);
  ASSERT_TRUE(s->commit());
  s->idle();
  s->setInt("Coins", 4);
  ASSERT_TRUE(s->commit());
  // Larger than the whole log: folded first, then written straight into the file, so the
  // record of 4 stays in the log behind the file's newer row.
  s->setInt("Coins", 5);
  s->setString("Big", std::string(300000, 'b'));
  ASSERT_TRUE(s->commit());
  EXPECT_EQ(s->unfoldedCommits(), 0u);
  snapshot(dir, killed);
  auto again = SqlitePrefs::open(killed.str(), quiet).store;
  EXPECT_EQ(again->getInt("Coins"), 5);
  EXPECT_EQ(again->getString("Big").size(), 300000u);
  EXPECT_FALSE(again->hasKey("Bag"));
}

// The folds between frames do not sync the file, so a power cut may take them from it: the
// log keeps their records until a fold that syncs, and opening puts them back. Here the file
// as a power cut could leave it is the one from before those folds, beside the log as it is.
TEST(SqlitePrefsLog, CommitsFoldedWithoutASyncOutliveAPowerCut) {
  TempDir dir, synced, cut;
  auto s = SqlitePrefs::open(dir.str(), quiet).store;
  s->setInt("Coins", 1);
  ASSERT_TRUE(s->commitIntoFile());
  snapshot(dir, synced);
  for (int i = 2; i <= 4; ++i) {
    s->setInt("Coins", i);
    s->setInt("Wave" + std::to_string(i), i);
    ASSERT_TRUE(s->commit());
    s->idle();
    ASSERT_EQ(s->unfoldedCommits(), 0u);
  }
  snapshot(synced, cut);
  fs::copy_file(logOf(dir), logOf(cut), fs::copy_options::overwrite_existing);
  auto again = SqlitePrefs::open(cut.str(), quiet).store;
  EXPECT_EQ(again->getInt("Coins"), 4);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(again->getInt("Wave" + std::to_string(i)), i) << i;
  // After a fold that syncs, the log's room is used again from its start.
  s.reset();
  EXPECT_EQ(SqlitePrefs::open(dir.str(), quiet).store->getInt("Coins"), 4);
}

TEST(SqlitePrefsLog, ATornOrDamagedLastRecordIsDroppedAndTheOnesBeforeKept) {
  constexpr std::size_t kBlock = 4096;
  struct Case {
    const char* name;
    std::function<void(std::string&, std::size_t last)> damage;
  };
  const Case cases[] = {
      {"header never written", [](std::string& log, std::size_t last) {
         std::fill_n(log.begin() + last, 512, '\0');
       }},
      {"block never written", [](std::string& log, std::size_t last) {
         std::fill_n(log.begin() + last, kBlock, '\0');
       }},
      {"a value garbled", [](std::string& log, std::size_t last) { log[last + 60] ^= 0x5A; }},
      {"the second block of a long record lost", [](std::string& log, std::size_t last) {
         std::fill_n(log.begin() + last + kBlock, kBlock, '\0');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir, killed;
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    SqlitePrefs& s = *opened.store;
    s.setInt("Coins", 10);
    s.setString("Name", "Mallard");
    ASSERT_TRUE(s.commit());
    s.setInt("Coins", 20);
    ASSERT_TRUE(s.commit());
    s.setInt("Coins", 30);
    s.setString("Name", "Teal");
    s.setString("Long", std::string(6000, 'x'));  // two blocks
    ASSERT_TRUE(s.commit());
    snapshot(dir, killed);
    std::string log = readFile(logOf(killed));
    c.damage(log, 2 * kBlock);
    writeFile(logOf(killed), log);

    auto again = SqlitePrefs::open(killed.str(), quiet);
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store->getInt("Coins"), 20);
    EXPECT_EQ(again.store->getString("Name"), "Mallard");
    EXPECT_FALSE(again.store->hasKey("Long"));
    EXPECT_TRUE(killed.files("profile.db.corrupt-").empty());
    // Saving goes on over the dropped record.
    again.store->setInt("Coins", 40);
    ASSERT_TRUE(again.store->commit());
    TempDir later;
    snapshot(killed, later);
    EXPECT_EQ(SqlitePrefs::open(later.str(), quiet).store->getInt("Coins"), 40);
  }
}

// A log left beside a profile file it does not belong to (the file was deleted and a new one
// made) is never replayed into it.
TEST(SqlitePrefsLog, ALogOfAnotherProfileFileIsIgnored) {
  TempDir dir, killed;
  {
    auto s = SqlitePrefs::open(dir.str(), quiet).store;
    s->setInt("Coins", 7);
    ASSERT_TRUE(s->commit());
    snapshot(dir, killed);
  }
  for (const char* f : {"profile.db", "profile.db-wal", "profile.db-shm"}) fs::remove(killed.path / f);
  auto fresh = SqlitePrefs::open(killed.str(), quiet);
  EXPECT_EQ(fresh.message, "");
  EXPECT_FALSE(fresh.store->hasKey("Coins"));
}

TEST(SqlitePrefsLog, AProfileFromBeforeTheLogOpensAsItWas) {
  TempDir dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.profile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = 1464225874; PRAGMA user_version = 1;"
      "INSERT INTO prefs VALUES('Coins', 1, 250), ('Volume', 2, 0.5), ('Name', 3, 'Mallard');",
      nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  {
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    EXPECT_EQ(opened.message, "");
    EXPECT_EQ(opened.store->getInt("Coins"), 250);
    EXPECT_EQ(opened.store->getFloat("Volume"), 0.5f);
    EXPECT_EQ(opened.store->getString("Name"), "Mallard");
    opened.store->setInt("Coins", 251);
    ASSERT_TRUE(opened.store->commit());
    EXPECT_EQ(opened.store->unfoldedCommits(), 1u) << "the old profile saves through the log too";
  }
  auto again = SqlitePrefs::open(dir.str(), quiet).store;
  EXPECT_EQ(again->getInt("Coins"), 251);
  EXPECT_EQ(again->getString("Name"), "Mallard");
}

// The log removed while the game runs: the next commit makes a new one, holding nothing the
// file lacks.
TEST(SqlitePrefsLog, ARemovedLogIsMadeAgain) {
  TempDir dir, killed;
  auto opened = SqlitePrefs::open(dir.str(), quiet);
  SqlitePrefs& s = *opened.store;
  s.setInt("Coins", 1);
  ASSERT_TRUE(s.commit());
  fs::remove(logOf(dir));
  s.setInt("Energy", 4);
  ASSERT_TRUE(s.commit());
  EXPECT_EQ(s.saveProblem(), "");
  ASSERT_TRUE(fs::exists(logOf(dir)));
  snapshot(dir, killed);
  auto again = SqlitePrefs::open(killed.str(), quiet).store;
  EXPECT_EQ(again->getInt("Coins"), 1);
  EXPECT_EQ(again->getInt("Energy"), 4);
}

}  // namespace
}  // namespace wf::test
