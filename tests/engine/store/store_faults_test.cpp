// The store when the disk misbehaves while the game runs: a folder that cannot be written, a
// full disk, the profile file removed. The player is told once, as it happens; what was saved
// before stays saved.
#include "engine/store/fault_vfs.h"
#include "store_temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace wf::test {
namespace {

using eng::SqlitePrefs;
namespace faults = eng::faults;

struct FaultLayer {
  FaultLayer() { faults::install(); }
  ~FaultLayer() { faults::uninstall(); }
};

struct Notices {
  std::vector<std::string> said;
  SqlitePrefs::NoticeFn fn() {
    return [this](const std::string& m) { said.push_back(m); };
  }
};

void quiet(const std::string&) {}

void saveCoins(const TempDir& dir, int coins) {
  auto opened = SqlitePrefs::open(dir.str(), quiet);
  ASSERT_TRUE(opened.store->persistent());
  opened.store->setInt("TOTAL_COIN_KEY", coins);
  opened.store->setString("SceneName", "WaveMode");
  ASSERT_TRUE(opened.store->commit());
}

int coinsOnDisk(const TempDir& dir) {
  auto opened = SqlitePrefs::open(dir.str(), quiet);
  EXPECT_EQ(opened.message, "");
  return opened.store->getInt("TOTAL_COIN_KEY");
}

TEST(SqlitePrefsFaults, ReadOnlyFolderPlaysOnTheSavedProgressAndLeavesItAlone) {
  TempDir dir;
  saveCoins(dir, 250);
  {
    FaultLayer layer;
    faults::set(faults::Mode::ReadOnlyFolder);
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    EXPECT_NE(opened.message.find("cannot be saved"), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find("saved progress"), std::string::npos) << opened.message;
    SqlitePrefs& s = *opened.store;
    EXPECT_EQ(s.saveProblem(), opened.message);
    EXPECT_EQ(s.getInt("TOTAL_COIN_KEY"), 250);
    EXPECT_EQ(s.getString("SceneName"), "WaveMode");
    s.setInt("TOTAL_COIN_KEY", 100);
    EXPECT_FALSE(s.commit());
    EXPECT_TRUE(dir.files("profile.db.corrupt").empty());
  }
  EXPECT_EQ(coinsOnDisk(dir), 250);
}

// The last run was killed, so its last commits are in SQLite's log beside the file: a folder
// that refuses writes still plays on them (read from a private copy of both files).
TEST(SqlitePrefsFaults, ReadOnlyFolderAfterACrashPlaysOnCommitsStillInTheLog) {
  TempDir dir, killed;
  {
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    opened.store->setInt("TOTAL_COIN_KEY", 100);
    opened.store->setString("SceneName", "WaveMode");
    ASSERT_TRUE(opened.store->commitIntoFile());
    opened.store->setInt("TOTAL_COIN_KEY", 250);
    ASSERT_TRUE(opened.store->commit());
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
      std::filesystem::copy_file(e.path(), killed.path / e.path().filename());
  }
  const std::string profileBefore = readFile(killed.profile());
  const std::string walBefore = readFile(killed.path / "profile.db-wal");
  ASSERT_GT(walBefore.size(), 0u);
  FaultLayer layer;
  faults::set(faults::Mode::ReadOnlyFolder);
  auto opened = SqlitePrefs::open(killed.str(), quiet);
  EXPECT_NE(opened.message.find("saved progress"), std::string::npos) << opened.message;
  EXPECT_EQ(opened.store->getInt("TOTAL_COIN_KEY"), 250);
  EXPECT_EQ(opened.store->getString("SceneName"), "WaveMode");
  EXPECT_EQ(readFile(killed.profile()), profileBefore);
  EXPECT_EQ(readFile(killed.path / "profile.db-wal"), walBefore);
}

TEST(SqlitePrefsFaults, FullDiskIsToldOnceAndTheLastSaveSurvives) {
  TempDir dir;
  Notices notices;
  FaultLayer layer;  // registered for as long as the store it opened is open
  auto opened = SqlitePrefs::open(dir.str(), quiet);
  SqlitePrefs& s = *opened.store;
  s.setNotice(notices.fn());
  s.setInt("TOTAL_COIN_KEY", 10);
  ASSERT_TRUE(s.commit());

  faults::set(faults::Mode::DiskFull);
  s.setInt("TOTAL_COIN_KEY", 20);
  EXPECT_FALSE(s.commit());
  s.setInt("TOTAL_COIN_KEY", 30);
  EXPECT_FALSE(s.commit());
  ASSERT_EQ(notices.said.size(), 1u);
  EXPECT_NE(notices.said[0].find("disk is full"), std::string::npos) << notices.said[0];
  EXPECT_EQ(s.saveProblem(), notices.said[0]);
  EXPECT_EQ(s.getInt("TOTAL_COIN_KEY"), 30);  // the game goes on with what the player has

  faults::set(faults::Mode::None);
  EXPECT_TRUE(s.commit());
  ASSERT_EQ(notices.said.size(), 2u);
  EXPECT_EQ(notices.said[1], "Your progress is being saved again.");
  EXPECT_EQ(s.saveProblem(), "");
  opened.store.reset();
  EXPECT_EQ(coinsOnDisk(dir), 30);
}

TEST(SqlitePrefsFaults, FullDiskAtExitKeepsTheLastSave) {
  TempDir dir;
  FaultLayer layer;
  {
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    opened.store->setInt("TOTAL_COIN_KEY", 10);
    ASSERT_TRUE(opened.store->commit());
    faults::set(faults::Mode::DiskFull);
    opened.store->setInt("TOTAL_COIN_KEY", 99);
    EXPECT_FALSE(opened.store->commitOnExit());
  }
  faults::set(faults::Mode::None);
  EXPECT_EQ(coinsOnDisk(dir), 10);
}

// A first start on a full disk: the player is told the disk is full (not that the file is
// missing), and each save tries again, so play is kept once there is room.
TEST(SqlitePrefsFaults, FullDiskAtTheFirstStartSavesOnceThereIsRoom) {
  TempDir dir;
  Notices notices;
  FaultLayer layer;
  faults::set(faults::Mode::DiskFull);
  auto opened = SqlitePrefs::open(dir.str(), quiet);
  EXPECT_NE(opened.message.find("disk is full"), std::string::npos) << opened.message;
  SqlitePrefs& s = *opened.store;
  s.setNotice(notices.fn());
  s.setInt("TOTAL_COIN_KEY", 40);
  EXPECT_FALSE(s.commit());
  EXPECT_NE(s.saveProblem().find("disk is full"), std::string::npos) << s.saveProblem();
  faults::set(faults::Mode::None);
  s.setString("SceneName", "WaveMode");
  EXPECT_TRUE(s.commit());
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.saveProblem(), "");
  ASSERT_FALSE(notices.said.empty());
  EXPECT_EQ(notices.said.back(), "Your progress is being saved again.");
  opened.store.reset();
  auto again = SqlitePrefs::open(dir.str(), quiet);
  EXPECT_EQ(again.message, "");
  EXPECT_EQ(again.store->getInt("TOTAL_COIN_KEY"), 40);
  EXPECT_EQ(again.store->getString("SceneName"), "WaveMode");
}

// Two copies of the game started within a millisecond of each other: the profile stays with
// exactly one of them; the other says the game is already open and saves nothing.
TEST(SqlitePrefsFaults, TwoCopiesStartedAtOnceLeaveTheProfileToOne) {
  TempDir dir;
  saveCoins(dir, 250);
  for (int pair = 0; pair < 20; ++pair) {
    SCOPED_TRACE(pair);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pids[2];
    for (pid_t& pid : pids) {
      pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid != 0) continue;
      ::close(fds[0]);
      auto opened = SqlitePrefs::open(dir.str(), quiet);
      // 'K': kept the profile with its progress; 'A': told the game is already open.
      char said = '?';
      if (opened.message.empty() && opened.store->getInt("TOTAL_COIN_KEY") == 250)
        said = 'K';
      else if (opened.message.find("already open") != std::string::npos && !opened.store->persistent())
        said = 'A';
      if (::write(fds[1], &said, 1) != 1) ::_exit(3);
      ::usleep(100000);  // still open while the other copy starts
      ::_exit(0);
    }
    ::close(fds[1]);
    std::string said;
    char c;
    while (::read(fds[0], &c, 1) == 1) said += c;
    ::close(fds[0]);
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said, "AK");
  }
  EXPECT_TRUE(dir.files("profile.db.corrupt-").empty());
  EXPECT_EQ(coinsOnDisk(dir), 250);
}

// SQLite's log removed while the game runs, then the game killed: the saves before and after
// the removal are all there (the next commit moves the orphaned log into the file first).
TEST(SqlitePrefsFaults, ALogRemovedWhileRunningThenAKillKeepsEverySave) {
  TempDir dir;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    SqlitePrefs& s = *opened.store;
    s.setInt("TOTAL_COIN_KEY", 100);
    s.setString("SceneName", "WaveMode");
    bool ok = s.commit();
    ok = std::filesystem::remove(dir.path / "profile.db-wal") && ok;
    s.setInt("TOTAL_COIN_KEY", 150);
    ok = s.commit() && ok;
    s.setInt("Energy", 3);
    ok = s.commit() && ok;
    if (!ok) ::_exit(1);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child's saves failed";
  auto opened = SqlitePrefs::open(dir.str(), quiet);
  EXPECT_EQ(opened.message, "");
  EXPECT_EQ(opened.store->getInt("TOTAL_COIN_KEY"), 150);
  EXPECT_EQ(opened.store->getString("SceneName"), "WaveMode");
  EXPECT_EQ(opened.store->getInt("Energy"), 3);
}

TEST(SqlitePrefsFaults, RemovedProfileIsWrittenAgainWithEverything) {
  struct Case {
    const char* name;
    bool wholeFolder;
  };
  for (const Case c : {Case{"file", false}, Case{"folder", true}}) {
    TempDir dir;
    Notices notices;
    auto opened = SqlitePrefs::open(dir.str(), quiet);
    SqlitePrefs& s = *opened.store;
    s.setNotice(notices.fn());
    s.setInt("TOTAL_COIN_KEY", 5);
    s.setFloat("Music", 0.5f);
    s.setString("SceneName", "InfinityMode");
    ASSERT_TRUE(s.commit());
    std::error_code ec;
    if (c.wholeFolder)
      std::filesystem::remove_all(dir.path, ec);
    else
      std::filesystem::remove(dir.profile(), ec);
    s.setInt("TOTAL_COIN_KEY", 6);
    EXPECT_TRUE(s.commit()) << c.name;
    ASSERT_EQ(notices.said.size(), 1u) << c.name;
    EXPECT_NE(notices.said[0].find("removed"), std::string::npos) << notices.said[0];
    s.setInt("Energy", 4);
    EXPECT_TRUE(s.commit()) << c.name;
    EXPECT_EQ(notices.said.size(), 1u) << c.name;
    opened.store.reset();
    auto again = SqlitePrefs::open(dir.str(), quiet);
    EXPECT_EQ(again.message, "") << c.name;
    EXPECT_EQ(again.store->getInt("TOTAL_COIN_KEY"), 6) << c.name;
    EXPECT_EQ(again.store->getFloat("Music"), 0.5f) << c.name;
    EXPECT_EQ(again.store->getString("SceneName"), "InfinityMode") << c.name;
    EXPECT_EQ(again.store->getInt("Energy"), 4) << c.name;
  }
}

}  // namespace
}  // namespace wf::test
