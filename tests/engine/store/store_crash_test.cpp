// A process killed at any moment (in a commit, in SQLite's checkpoint of its log into the file,
// right after a commit returned) leaves a profile that opens and holds exactly what its last
// successful commit wrote, every key of it.
#include "store_temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>

namespace wf::test {
namespace {

using eng::SqlitePrefs;

// What the child tells the parent, one record per event, each written in one go.
struct Record {
  std::int64_t kind;  // kStart, kAttempt or kCommitted
  std::int64_t value;
};
constexpr std::int64_t kStart = 1, kAttempt = 2, kCommitted = 3, kBadOpen = 4;

void send(int fd, std::int64_t kind, std::int64_t value) {
  const Record r{kind, value};
  if (::write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(3);
}

// Writes the counter into keys of every type, with a changing amount of padding so the
// transaction touches a varying number of pages.
void writeCounter(SqlitePrefs& s, int n) {
  s.setInt("counter", n);
  s.setInt("mirror", n);
  s.setFloat("asFloat", static_cast<float>(n));
  s.setString("asText", std::to_string(n));
  s.setString("padding", std::string(static_cast<std::size_t>(n % 7) * 900, 'p'));
  for (int k = 0; k < 20; ++k) s.setInt("slot" + std::to_string(k), n + k);
}

[[noreturn]] void childLoop(const std::string& dir, int fd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto opened = SqlitePrefs::open(dir, [](auto&) {});
  if (!opened.message.empty() || !opened.store->persistent()) {
    send(fd, kBadOpen, 0);
    ::_exit(2);
  }
  SqlitePrefs& s = *opened.store;
  int n = s.getInt("counter");
  send(fd, kStart, n);
  for (;;) {
    ++n;
    writeCounter(s, n);
    send(fd, kAttempt, n);
    if (s.commit()) send(fd, kCommitted, n);
  }
}

// Every key must tell the same counter; returns it, or -1 when they disagree.
int readConsistent(SqlitePrefs& s) {
  const int n = s.getInt("counter");
  bool same = s.getInt("mirror") == n && s.getFloat("asFloat") == static_cast<float>(n) &&
              s.getString("asText") == (s.hasKey("asText") ? std::to_string(n) : "") &&
              s.getString("padding").size() == static_cast<std::size_t>(n % 7) * 900;
  for (int k = 0; k < 20 && s.hasKey("counter"); ++k)
    same = same && s.getInt("slot" + std::to_string(k)) == n + k;
  return same ? n : -1;
}

TEST(SqlitePrefsCrash, KilledWriterAlwaysLeavesTheLastCommit) {
  TempDir dir;
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> delayUs(0, 12000);
  int expected = 0, rounds = 0, killedMidCommit = 0;
  long commits = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  for (; rounds < 300 && std::chrono::steady_clock::now() < until; ++rounds) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      childLoop(dir.str(), fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    std::int64_t attempt = -1;
    Record r{};
    while (::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
      ASSERT_NE(r.kind, kBadOpen) << "round " << rounds << ": the child found the profile unreadable";
      if (r.kind == kStart) {
        ASSERT_EQ(r.value, expected) << "round " << rounds;
      }
      if (r.kind == kAttempt) attempt = r.value;
      if (r.kind == kCommitted) {
        expected = static_cast<int>(r.value);
        attempt = -1;
        ++commits;
      }
    }
    ::close(fds[0]);

    auto opened = SqlitePrefs::open(dir.str(), [](auto&) {});
    ASSERT_EQ(opened.message, "") << "round " << rounds;
    const int held = readConsistent(*opened.store);
    ASSERT_NE(held, -1) << "round " << rounds << ": keys from different commits";
    // Killed after the commit reached the disk but before it was reported: the newer value
    // is the last commit then.
    if (held != expected) {
      ASSERT_EQ(held, attempt) << "round " << rounds;
      ++killedMidCommit;
    }
    expected = held;
  }
  EXPECT_GE(rounds, 100);
  EXPECT_GT(commits, 0);
  EXPECT_TRUE(dir.files("profile.db.corrupt-").empty());
  std::printf("[ info ] %d kills, %ld reported commits, %d killed between commit and report\n",
              rounds, commits, killedMidCommit);
}

// Killed the moment a commit returns, before anything folds it into the file: the values are
// there at the next start.
TEST(SqlitePrefsCrash, KilledRightAfterACommitReturnsKeepsIt) {
  TempDir dir;
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      auto opened = SqlitePrefs::open(dir.str(), [](auto&) {});
      writeCounter(*opened.store, round);
      send(fds[1], opened.store->commit() ? kCommitted : kAttempt, round);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    Record r{};
    ASSERT_EQ(::read(fds[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    ASSERT_EQ(r.kind, kCommitted);
    auto opened = SqlitePrefs::open(dir.str(), [](auto&) {});
    ASSERT_EQ(opened.message, "");
    EXPECT_EQ(readConsistent(*opened.store), round);
  }
}

}  // namespace
}  // namespace wf::test
