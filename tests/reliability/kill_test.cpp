// Whole-game runs killed at random moments: the profile always opens clean, holds a value
// of every save that finished, and never goes back behind one. WF_KILLS sets the number of
// kills (a few hundred in scripts/soak.sh).
#include "engine/store/sqlite_prefs.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace wf::test {
namespace {

// Pauses and resumes save the play state; the hunt between them banks coins at its result.
const char* const kScript =
    "press PauseButton\nwait 0.3\npress ResumeButton\nwait 0.3\n"
    "press PauseButton\nwait 0.3\npress ResumeButton\nbot\n"
    "press PauseButton\nwait 0.3\npress ResumeButton\nwait 0.3\n";

pid_t launch(const std::string& data, const std::string& script, int run) {
  const std::string runSet = "Run=" + std::to_string(run);
  pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(5);
    execl(WF_BINARY, WF_BINARY, "--headless", "--data", data.c_str(), "--scene", "WaveMode",
          "--set", "Bag=50", "--set", "Ammo=5", "--set", runSet.c_str(), "--script",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(KilledGame, ProfileOpensCleanAndKeepsEverySaveThatFinished) {
  const char* env = std::getenv("WF_KILLS");
  const int kills = env && *env ? std::atoi(env) : 30;
  const std::string data = makeTempFolder("wf-kill-");
  const std::string script = data + "-script.txt";
  std::ofstream(script) << kScript;
  std::mt19937 rng(7);
  int lastRun = 0, lastCoins = 0, damaged = 0, killedMidRun = 0;
  for (int i = 1; i <= kills; ++i) {
    pid_t pid = launch(data, script, i);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150000)(rng)));
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ++killedMidRun;
    }

    auto opened = eng::SqlitePrefs::open(data, [](const std::string&) {});
    if (!opened.message.empty() || !opened.store->persistent()) {
      ++damaged;
      ADD_FAILURE() << "kill " << i << ": " << opened.message;
      break;
    }
    const int run = opened.store->getInt("Run"), coins = opened.store->getInt("TOTAL_COIN_KEY");
    // The run's first save (its --set values) either finished or did not start.
    EXPECT_TRUE(run == i || run == lastRun) << "kill " << i << ": Run=" << run;
    EXPECT_GE(coins, lastCoins) << "kill " << i << ": the coins went back";
    lastRun = run;
    lastCoins = coins;
  }
  std::cout << kills << " runs (" << killedMidRun << " killed while running), " << damaged
            << " damaged profiles, coins banked " << lastCoins << "\n";
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::filesystem::remove(script, ec);
}

}  // namespace
}  // namespace wf::test
