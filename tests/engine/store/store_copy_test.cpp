// The browser keeps the profile file in memory and writes a copy of it to its own storage after
// each commit: how that copy fares reaches the player as a failed save would, and the store's
// own file stays whole whatever happens to the copy.
#include "store_temp_dir.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

using eng::SqlitePrefs;
using Copy = SqlitePrefs::CopyResult;

TEST(SqlitePrefsCopy, AFailedCopyIsToldOnceAndItsRecoveryOnce) {
  struct Case {
    Copy fault;
    const char* says;
  } cases[] = {{Copy::Full, "storage is full"}, {Copy::Refused, "refuses to store"}};
  for (const Case& c : cases) {
    TempDir dir;
    auto opened = SqlitePrefs::open(dir.str(), [](const std::string&) {});
    SqlitePrefs& s = *opened.store;
    std::vector<std::string> told;
    s.setNotice([&](const std::string& m) { told.push_back(m); });

    s.setInt("Coins", 5);
    ASSERT_TRUE(s.commit());
    EXPECT_EQ(s.writtenCommits(), 1u);
    s.copyResult(c.fault);
    s.copyResult(c.fault);  // the same trouble again is not news
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.says), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("The game goes on"), std::string::npos) << told[0];
    EXPECT_EQ(s.saveProblem(), told[0]);

    // The file itself still saves; that does not mean the copy caught up.
    s.setInt("Coins", 6);
    ASSERT_TRUE(s.commit());
    EXPECT_EQ(s.writtenCommits(), 2u);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_NE(s.saveProblem(), "");

    s.copyResult(Copy::Saved);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(s.saveProblem(), "");
    s.copyResult(Copy::Saved);
    EXPECT_EQ(told.size(), 2u);
  }
}

TEST(SqlitePrefsCopy, CommitIntoFileLeavesTheFileHoldingEverySavedValue) {
  TempDir dir;
  {
    auto s = SqlitePrefs::open(dir.str(), [](const std::string&) {}).store;
    s->setInt("Coins", 45);
    s->setString("SceneName", "WaveMode");
    ASSERT_TRUE(s->commitIntoFile());
    // The log is empty, so a copy of the file alone is a whole profile.
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(dir.path / "profile.db-wal", ec), 0u);
    std::filesystem::copy_file(dir.profile(), dir.path / "alone.db");
    s->setInt("Coins", 99);  // not committed: not in the copy
  }
  TempDir other;
  std::filesystem::copy_file(dir.path / "alone.db", other.profile());
  auto opened = SqlitePrefs::open(other.str(), [](const std::string&) {});
  EXPECT_EQ(opened.message, "");
  EXPECT_EQ(opened.store->getInt("Coins"), 45);
  EXPECT_EQ(opened.store->getString("SceneName"), "WaveMode");
}

}  // namespace
}  // namespace wf::test
