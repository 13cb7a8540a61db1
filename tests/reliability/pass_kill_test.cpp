// A game that ends on a passed hunt's result screen: killed there (as a phone ends a game in
// the background) or between the pass and its result, the hunt's coins are banked exactly
// once; ended by SIGHUP, SIGTERM or SIGINT it saves and exits by itself.
#include "engine/store/sqlite_prefs.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace wf::test {
namespace {

namespace fs = std::filesystem;

// Passes wave 1 with 45 coins and 30 points, then stays on the result screen.
const char* const kScript =
    "set CURRENT_COINS_KEY 45\nset CURRENT_SCORE_KEY 30\nkey C\nwait 5.5\nscreen\nwait 600\n";

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Child launch(const std::string& data, const std::string& script) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    if (!std::freopen("/dev/null", "w", stderr)) _exit(5);
    execl(WF_BINARY, WF_BINARY, "--headless", "--dev", "--data", data.c_str(), "--scene", "WaveMode",
          "--set", "Bag=50", "--set", "Ammo=5", "--set", "TOTAL_COIN_KEY=500", "--script",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[1]);
  return {pid, ::fdopen(fds[0], "r")};
}

// Reads the child's lines until one holds `needle`; false when it ended first.
bool readUntil(Child& c, const std::string& needle) {
  char line[512];
  while (std::fgets(line, sizeof line, c.out))
    if (std::string(line).find(needle) != std::string::npos) return true;
  return false;
}

// Waits up to 20 s for the child to end by itself; its status, or -1 (then it is killed).
int waitFor(Child& c) {
  int status = 0;
  for (int i = 0; i < 2000; ++i) {
    if (::waitpid(c.pid, &status, WNOHANG) == c.pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(c.pid, SIGKILL);
  ::waitpid(c.pid, &status, 0);
  return -1;
}

struct Banked {
  int coins, score, unlocked;
  bool pending;
};

// What the next start finds, after it has banked whatever was left pending.
Banked nextStart(const std::string& data) {
  Harness h(HarnessOptions{.scene = "MainMenu", .dataDir = data});
  Prefs& p = h.prefs();
  return {p.getInt("TOTAL_COIN_KEY"), p.getInt("TOTAL_SCORE_KEY"), p.getInt("LastLevelUnlocked"),
          p.hasKey("PendingHuntCoins") || p.hasKey("PendingHuntScore")};
}

TEST(PassKill, KilledOnTheResultScreenTheHuntsCoinsAreKeptOnce) {
  const std::string data = makeTempFolder("wf-passkill-");
  const std::string script = data + "-script.txt";
  std::ofstream(script) << kScript;
  Child c = launch(data, script);
  ASSERT_GT(c.pid, 0);
  ASSERT_TRUE(readUntil(c, "screen=SeasonCompletedMessage"));
  ::kill(c.pid, SIGKILL);
  int status = 0;
  ::waitpid(c.pid, &status, 0);
  std::fclose(c.out);
  EXPECT_TRUE(WIFSIGNALED(status));
  Banked b = nextStart(data);
  EXPECT_EQ(b.coins, 545);
  EXPECT_EQ(b.score, 30);
  EXPECT_EQ(b.unlocked, 1);
  EXPECT_FALSE(b.pending);
  // Banked once: a further start adds nothing.
  EXPECT_EQ(nextStart(data).coins, 545);
  fs::remove_all(data);
  fs::remove(script);
}

// The disk as a kill would leave it a few frames after the pass, before the result: copied
// while the game runs, then started from.
TEST(PassKill, EndedBetweenThePassAndItsResultTheCoinsAreBankedAtTheNextStart) {
  const std::string data = makeTempFolder("wf-passwindow-");
  const std::string copy = makeTempFolder("wf-passcopy-");
  {
    Harness h(HarnessOptions{.scene = "WaveMode",
                             .sets = {{"Bag", "50"}, {"Ammo", "5"}, {"TOTAL_COIN_KEY", "500"},
                                      {"WaveIndex", "0"}, {"SceneName", "WaveMode"}},
                             .dev = true, .dataDir = data});
    h.step();
    h.prefs().setInt("CURRENT_COINS_KEY", 45);
    h.prefs().setInt("CURRENT_SCORE_KEY", 30);
    h.prefs().setInt("BONUS_COINS", 10);
    h.key(Key::C);
    h.run(1);
    ASSERT_EQ(h.currentScreen(), "GamePlay") << "still before the result";
    for (auto& e : fs::directory_iterator(data))
      fs::copy_file(e.path(), copy + "/" + e.path().filename().string());
  }
  Banked b = nextStart(copy);
  EXPECT_EQ(b.coins, 555);
  EXPECT_EQ(b.score, 30);
  EXPECT_FALSE(b.pending);
  EXPECT_EQ(nextStart(copy).coins, 555);
  // The run itself ended there too (quit before its result): the same coins, banked once.
  Banked orderly = nextStart(data);
  EXPECT_EQ(orderly.coins, 555);
  EXPECT_FALSE(orderly.pending);
  fs::remove_all(data);
  fs::remove_all(copy);
}

TEST(PassKill, HangUpTerminateAndInterruptSaveAndExit) {
  for (int sig : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    const std::string data = makeTempFolder("wf-passsig-");
    const std::string script = data + "-script.txt";
    std::ofstream(script) << kScript;
    Child c = launch(data, script);
    ASSERT_GT(c.pid, 0);
    ASSERT_TRUE(readUntil(c, "screen=SeasonCompletedMessage"));
    ::kill(c.pid, sig);
    int status = waitFor(c);
    std::fclose(c.out);
    ASSERT_NE(status, -1) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal instead of exiting";
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    auto opened = eng::SqlitePrefs::open(data, [](const std::string&) {});
    EXPECT_EQ(opened.store->getInt("TOTAL_COIN_KEY"), 545);
    EXPECT_FALSE(opened.store->hasKey("PendingHuntCoins")) << "saved at the exit, nothing pending";
    opened.store.reset();
    fs::remove_all(data);
    fs::remove(script);
  }
}

}  // namespace
}  // namespace wf::test
