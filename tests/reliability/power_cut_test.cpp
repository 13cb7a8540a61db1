// Power cuts at any point of a player's sessions: the campaign bot from a new profile (its
// purchases and spins), killed mid-play; a restart that plays on, then a burst of saves and an
// orderly exit. Every write and sync of the data folder is journalled, and the folder is rebuilt
// as a cut at a few hundred points of that journal leaves it. Each rebuilt profile must open
// without a word to the player, pass integrity_check, and hold exactly the profile of the last
// save that returned, or of a save that had begun when the power went. WF_CUTS sets the number
// of cuts (`make powercut` runs many).
#include "engine/store/fault_vfs.h"
#include "engine/store/sqlite_prefs.h"
#include "app/campaign_bot.h"
#include "tests/harness/harness.h"
#include "tests/reliability/game_probe.h"
#include "tests/reliability/power_cut_journal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

namespace wf::test {
namespace {

namespace fs = std::filesystem;
using powercut::Kind;

enum class Session { FirstPlayKilled, RestartAndBurst };

// Marks every commit of the running store in the journal, with the whole profile it writes.
void watchSaves(Harness& h) {
  auto* store = dynamic_cast<eng::SqlitePrefs*>(&h.prefs());
  if (!store) ::_exit(80);
  Prefs& prefs = h.prefs();
  store->watchCommits([&prefs](bool returned, bool ok) {
    if (returned)
      powercut::mark(Kind::SaveReturned, ok ? 1 : 0, "");
    else
      powercut::mark(Kind::SaveBegins, 0, probe::profileText(prefs));
  });
}

void play(Harness& h, int frames) {
  std::ostringstream bot;
  if (!program::attachCampaignBot(h.runtime(), bot)) ::_exit(81);
  for (int f = 0; f < frames && !h.runtime().quitRequested(); ++f) h.step();
}

[[noreturn]] void runSession(const std::string& data, const std::string& journal, Session s) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(82);
  powercut::install(data, journal);
  // Every file of the store then goes through the journal, none around it.
  eng::faults::install();
  {
    Harness h(HarnessOptions{.scene = "MainMenu", .dataDir = data});
    watchSaves(h);
    h.prefs().commit();
    if (s == Session::FirstPlayKilled) {
      play(h, 60 * 60 * 2);
      // A crash between two frames: whatever the system was given stays, nothing else happens.
      ::raise(SIGKILL);
    }
    play(h, 60 * 40);
    // Saves in quick succession, bigger and smaller: coins spent, a place bought, a spin.
    Prefs& p = h.prefs();
    for (int i = 0; i < 48; ++i) {
      p.setInt("TOTAL_COIN_KEY", p.getInt("TOTAL_COIN_KEY") + 35 * (i % 5) - 40);
      if (i == 20) p.setInt("Map2Unlocked", 1);
      if (i % 6 == 0) p.setString("BurstNote", std::string(static_cast<std::size_t>(i) * 150, 'n'));
      p.setInt("BurstSave", i);
      p.commit();
    }
  }
  ::_exit(0);
}

void runAll(const std::string& data, const std::string& journal) {
  for (Session s : {Session::FirstPlayKilled, Session::RestartAndBurst}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) runSession(data, journal, s);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (s == Session::FirstPlayKilled) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
  }
}

// The profiles a cut before event `at` may leave: that of the last save that returned, and
// those of saves begun after it. Empty before the first returned save (anything clean goes).
std::set<std::string> allowedAt(const std::vector<powercut::Event>& events, std::size_t at) {
  std::set<std::string> allowed;
  std::string begun;
  bool anyReturned = false;
  for (std::size_t i = 0; i < at && i < events.size(); ++i) {
    const auto& e = events[i];
    if (e.kind == Kind::SaveBegins) {
      begun = e.data;
      allowed.insert(begun);
    } else if (e.kind == Kind::SaveReturned && e.offset == 1) {
      allowed = {begun};
      anyReturned = true;
    }
  }
  return anyReturned ? allowed : std::set<std::string>{};
}

// The profiles of the saves that returned before event `at`, oldest first.
std::vector<std::string> returnedBefore(const std::vector<powercut::Event>& events, std::size_t at) {
  std::vector<std::string> out;
  std::string begun;
  for (std::size_t i = 0; i < at && i < events.size(); ++i) {
    if (events[i].kind == Kind::SaveBegins) begun = events[i].data;
    if (events[i].kind == Kind::SaveReturned && events[i].offset == 1) out.push_back(begun);
  }
  return out;
}

// How many of those saves a profile holding `held` lost: all after the newest one it matches.
long savesLost(const std::vector<std::string>& returned, const std::string& held) {
  for (std::size_t i = returned.size(); i-- > 0;)
    if (returned[i] == held) return static_cast<long>(returned.size() - 1 - i);
  return static_cast<long>(returned.size());
}

std::string integrity(sqlite3* db) {
  std::string out;
  sqlite3_exec(db, "PRAGMA integrity_check", [](void* o, int, char** v, char**) {
    *static_cast<std::string*>(o) += v[0] ? v[0] : "";
    return 0;
  }, &out, nullptr);
  return out;
}

// Lines of `a` that `b` lacks or holds otherwise: what a lost save took.
std::string difference(const std::string& a, const std::string& b) {
  std::istringstream in(a);
  std::string line, out;
  while (std::getline(in, line))
    if (b.find(line + "\n") == std::string::npos) out += line + "; ";
  return out.substr(0, 400);
}

TEST(PowerCut, EveryReturnedSaveSurvivesAndNoProfileIsDamaged) {
  const long cuts = probe::envNumber("WF_CUTS", 400);
  const fs::path root = makeTempFolder("wf-powercut-");
  const std::string data = (root / "data").string(), journal = (root / "journal").string();
  fs::create_directories(data);
  runAll(data, journal);
  if (HasFatalFailure()) return;
  const std::vector<powercut::Event> events = powercut::read(journal);
  long saves = 0;
  for (const auto& e : events) saves += e.kind == Kind::SaveReturned;
  ASSERT_GT(saves, 60) << "the sessions saved too little to test anything";

  std::mt19937 rng(20270104);
  std::vector<std::size_t> points;
  for (long i = 0; i < cuts; ++i)
    points.push_back(std::uniform_int_distribution<std::size_t>(0, events.size())(rng));
  std::sort(points.begin(), points.end());

  powercut::Rebuilder rebuild(events);
  long lost = 0, cutsLosing = 0, damaged = 0;
  std::string firstLoss;
  const fs::path cutDir = root / "cut";
  for (std::size_t n = 0; n < points.size(); ++n) {
    const std::uint32_t torn = n % 2 ? static_cast<std::uint32_t>(rng() | 1) : 0;
    fs::remove_all(cutDir);
    fs::create_directories(cutDir);
    for (const auto& [name, bytes] : rebuild.cutAt(points[n], torn))
      std::ofstream(cutDir / name, std::ios::binary) << bytes;
    std::string said;
    auto opened = eng::SqlitePrefs::open(cutDir.string(),
                                         [&said](const std::string& l) { said += l + " "; });
    if (!opened.message.empty() || !opened.store->persistent() ||
        integrity(opened.store->connection()) != "ok") {
      ++damaged;
      ADD_FAILURE() << "cut " << n << " at event " << points[n] << " of " << events.size()
                    << (torn ? " (torn)" : "") << ": " << opened.message << " | " << said;
      continue;
    }
    const std::set<std::string> allowed = allowedAt(events, points[n]);
    const std::string held = probe::profileText(*opened.store);
    if (!allowed.empty() && !allowed.count(held)) {
      const std::vector<std::string> returned = returnedBefore(events, points[n]);
      lost += savesLost(returned, held);
      ++cutsLosing;
      if (firstLoss.empty())
        firstLoss = "cut at event " + std::to_string(points[n]) + (torn ? " (torn)" : "") +
                    ": the last returned save had " + difference(returned.back(), held) +
                    " the profile has " + difference(held, returned.back());
    }
  }
  std::cout << "power cuts: cuts=" << points.size() << " events=" << events.size()
            << " saves=" << saves << " returned_saves_lost=" << lost
            << " cuts_losing_saves=" << cutsLosing
            << " damaged_profiles=" << damaged << "\n";
  EXPECT_EQ(lost, 0) << firstLoss;
  EXPECT_EQ(damaged, 0);
  fs::remove_all(root);
}

}  // namespace
}  // namespace wf::test
