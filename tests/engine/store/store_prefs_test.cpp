// Typed entries, commit and reopen of the SQLite preference store.
#include "store_temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace wf::test {
namespace {

using eng::SqlitePrefs;

std::unique_ptr<SqlitePrefs> openStore(const TempDir& dir, LogLines* log = nullptr) {
  auto opened = SqlitePrefs::open(dir.str(), log ? log->fn() : SqlitePrefs::LogFn([](auto&) {}));
  EXPECT_EQ(opened.message, "");
  EXPECT_TRUE(opened.store->persistent());
  return std::move(opened.store);
}

TEST(SqlitePrefs, ReadingAsAnotherTypeGivesThatTypesDefault) {
  TempDir dir;
  auto s = openStore(dir);
  s->setInt("i", 42);
  s->setFloat("f", 2.5f);
  s->setString("s", "duck");
  struct Row {
    const char* key;
    PrefType type;
    int asInt;
    float asFloat;
    const char* asString;
  };
  const Row rows[] = {
      {"i", PrefType::Int, 42, 0.0f, ""},
      {"f", PrefType::Float, 0, 2.5f, ""},
      {"s", PrefType::String, 0, 0.0f, "duck"},
      {"absent", PrefType::None, 7, 7.5f, "fallback"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(s->typeOf(r.key), r.type);
    EXPECT_EQ(s->hasKey(r.key), r.type != PrefType::None);
    EXPECT_EQ(s->getInt(r.key, 7), r.asInt);
    EXPECT_EQ(s->getFloat(r.key, 7.5f), r.asFloat);
    EXPECT_EQ(s->getString(r.key, "fallback"), r.asString);
  }
  // A key changes type when written with another one.
  s->setString("i", "now text");
  EXPECT_EQ(s->typeOf("i"), PrefType::String);
  EXPECT_EQ(s->getInt("i", 5), 0);
}

TEST(SqlitePrefs, CommittedValuesSurviveReopenExactly) {
  TempDir dir;
  const std::string withNul("a\0b", 3);
  const std::string hostile = "x'); DROP TABLE prefs; --";
  {
    auto s = openStore(dir);
    s->setInt("min", INT_MIN);
    s->setInt("max", INT_MAX);
    s->setFloat("tiny", std::numeric_limits<float>::denorm_min());
    s->setFloat("negzero", -0.0f);
    s->setFloat("inf", std::numeric_limits<float>::infinity());
    s->setFloat("nan", std::nanf(""));
    s->setFloat("third", 1.0f / 3.0f);
    s->setString("nul", withNul);
    s->setString("utf8", "Ente \xc3\xa9t\xc3\xa9 \xf0\x9f\xa6\x86");
    s->setString("empty", "");
    s->setString(hostile, hostile);
    s->setInt(withNul, 3);
    ASSERT_TRUE(s->commit());
  }
  auto s = openStore(dir);
  EXPECT_EQ(s->getInt("min"), INT_MIN);
  EXPECT_EQ(s->getInt("max"), INT_MAX);
  EXPECT_EQ(s->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(std::signbit(s->getFloat("negzero")));
  EXPECT_EQ(s->getFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(s->getFloat("nan", 1.0f)));
  EXPECT_EQ(s->getFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(s->getString("nul"), withNul);
  EXPECT_EQ(s->getString("utf8"), "Ente \xc3\xa9t\xc3\xa9 \xf0\x9f\xa6\x86");
  EXPECT_EQ(s->typeOf("empty"), PrefType::String);
  EXPECT_EQ(s->getString(hostile), hostile);
  EXPECT_EQ(s->getInt(withNul), 3);
  EXPECT_FALSE(s->hasKey("a"));  // the key with a NUL is not cut short
}

// Saves of many keys are written several rows per statement: every size around a full batch
// must land whole, each value with its own key and kind, deletions among them.
TEST(SqlitePrefs, LargeSavesKeepEveryKeyWithItsOwnValue) {
  for (int count : {15, 16, 17, 32, 50, 120}) {
    SCOPED_TRACE(count);
    TempDir dir;
    auto key = [](int i) { return "k" + std::to_string(i); };
    {
      auto s = openStore(dir);
      for (int i = 0; i < count; ++i) s->setInt(key(i), -1);
      ASSERT_TRUE(s->commit());
      for (int i = 0; i < count; ++i) {
        if (i % 5 == 4)
          s->deleteKey(key(i));
        else if (i % 3 == 0)
          s->setInt(key(i), i * 7);
        else if (i % 3 == 1)
          s->setFloat(key(i), i + 0.25f);
        else
          s->setString(key(i), std::string(static_cast<std::size_t>(i), 'a' + i % 26));
      }
      ASSERT_TRUE(s->commit());
    }
    auto s = openStore(dir);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(key(i));
      if (i % 5 == 4)
        EXPECT_FALSE(s->hasKey(key(i)));
      else if (i % 3 == 0)
        EXPECT_EQ(s->getInt(key(i)), i * 7);
      else if (i % 3 == 1)
        EXPECT_EQ(s->getFloat(key(i)), i + 0.25f);
      else
        EXPECT_EQ(s->getString(key(i)), std::string(static_cast<std::size_t>(i), 'a' + i % 26));
    }
  }
}

TEST(SqlitePrefs, OnlyCommittedChangesReachTheDisk) {
  TempDir dir;
  {
    auto s = openStore(dir);
    s->setInt("Coins", 10);
    s->setInt("Gone", 1);
    s->setString("Kept", "yes");
    ASSERT_TRUE(s->commit());
    s->setInt("Coins", 99);  // never committed
    s->setInt("Fresh", 1);
  }
  {
    auto s = openStore(dir);
    EXPECT_EQ(s->getInt("Coins"), 10);
    EXPECT_FALSE(s->hasKey("Fresh"));
    s->deleteKey("Gone");
    EXPECT_FALSE(s->hasKey("Gone"));  // visible at once, before any commit
    ASSERT_TRUE(s->commit());
  }
  {
    auto s = openStore(dir);
    EXPECT_FALSE(s->hasKey("Gone"));
    EXPECT_EQ(s->getString("Kept"), "yes");
    s->deleteAll();
    s->setInt("AfterWipe", 5);  // written after the wipe: must survive it
    EXPECT_FALSE(s->hasKey("Kept"));
    ASSERT_TRUE(s->commit());
    EXPECT_EQ(s->pendingChanges(), 0u);
  }
  auto s = openStore(dir);
  EXPECT_FALSE(s->hasKey("Coins"));
  EXPECT_FALSE(s->hasKey("Kept"));
  EXPECT_EQ(s->getInt("AfterWipe"), 5);
}

// Commits land in room the log already owns: a growing file would make every sync also
// record a new size.
TEST(SqlitePrefs, CommitsDoNotGrowTheLog) {
  TempDir dir;
  auto s = openStore(dir);
  s->setInt("Round", 0);
  ASSERT_TRUE(s->commit());
  const auto wal = dir.path / "profile.db-wal";
  const auto size = std::filesystem::file_size(wal);
  for (int round = 1; round <= 300; ++round) {
    for (int k = 0; k < 50; ++k) s->setInt("key" + std::to_string(k), round);
    ASSERT_TRUE(s->commit());
  }
  EXPECT_EQ(std::filesystem::file_size(wal), size);
}

// Makes every write to a regular file fail (as a full disk would) while it lives.
struct RefusedWrites {
  rlimit old{};
  void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
  RefusedWrites() {
    ::getrlimit(RLIMIT_FSIZE, &old);
    const rlimit none{0, old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~RefusedWrites() {
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
  }
};

TEST(SqlitePrefs, RefusedCommitReportsFailureAndKeepsItsChanges) {
  TempDir dir;
  LogLines log;
  auto s = openStore(dir, &log);
  s->setInt("Energy", 3);
  {
    RefusedWrites full;
    EXPECT_FALSE(s->commit());
  }
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.back().find("not saved"), std::string::npos);
  EXPECT_EQ(s->getInt("Energy"), 3);
  EXPECT_EQ(s->pendingChanges(), 1u);

  EXPECT_TRUE(s->commit());  // the same changes, now written
  s.reset();
  EXPECT_EQ(openStore(dir)->getInt("Energy"), 3);
}

// A second running copy of the game finds the profile held: it runs in memory and says so,
// and neither copy's saves are damaged. In the browser a second tab waits on the page's Web
// Lock; a second store in the same runtime is refused here all the same.
TEST(SqlitePrefs, SecondCopyOfTheGameRunsInMemoryAndSaysSo) {
  TempDir dir;
  auto first = openStore(dir);
  first->setInt("Coins", 40);
  ASSERT_TRUE(first->commit());

  LogLines log;
  auto second = SqlitePrefs::open(dir.str(), log.fn());
  EXPECT_FALSE(second.store->persistent());
  EXPECT_NE(second.message.find("The game is already open"), std::string::npos)
      << second.message;
  EXPECT_FALSE(log.lines.empty());
  EXPECT_TRUE(dir.files("profile.db.corrupt-").empty());
  second.store->setInt("Coins", 1);
  EXPECT_FALSE(second.store->commit());

  first->setInt("Coins", 41);
  EXPECT_TRUE(first->commit());
  first.reset();
  second.store.reset();
  EXPECT_EQ(openStore(dir)->getInt("Coins"), 41);
}

TEST(SqlitePrefs, FolderThatCannotHoldAProfileRunsInMemoryAndSaysSo) {
  TempDir dir;
  writeFile(dir.path / "blocker", "a file where the data folder should be");
  LogLines log;
  auto opened = SqlitePrefs::open((dir.path / "blocker").string(), log.fn());
  EXPECT_FALSE(opened.store->persistent());
  EXPECT_NE(opened.message.find("cannot be saved"), std::string::npos);
  opened.store->setInt("Ammo", 5);
  EXPECT_EQ(opened.store->getInt("Ammo"), 5);
  EXPECT_FALSE(opened.store->commit());
  EXPECT_FALSE(log.lines.empty());
  EXPECT_EQ(readFile(dir.path / "blocker"), "a file where the data folder should be");
}

}  // namespace
}  // namespace wf::test
