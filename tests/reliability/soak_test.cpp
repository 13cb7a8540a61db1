// One long process: many bot hunts and scene changes, then resident memory must be where it
// was early on. Disabled in the normal run; scripts/soak.sh (make soak) runs it, full length in
// the release build and shorter under the sanitizers, where LeakSanitizer checks the exit.
//   WF_SOAK_HUNTS (10000), WF_SOAK_SCENES (1000), WF_SOAK_RSS=0 to skip the memory check
#include "app/hunt_bot.h"
#include "app/runtime.h"
#include "tests/harness/harness.h"
#include "platform/media.h"
#include "tests/reliability/game_probe.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace wf::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxHuntFrames = 60 * 200;

using probe::envNumber;

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One bot hunt of wave 1 from a fresh load of the lake; whether it reached an outcome.
bool hunt(program::Runtime& rt, std::ostream& out) {
  rt.prefs().setInt("Bag", 50);
  rt.prefs().setInt("Ammo", 5);
  rt.prefs().setInt("WaveIndex", 0);
  rt.engine().loadSceneNow("WaveMode");
  auto bot = program::startHuntBot(rt, out, false);
  if (!bot) return false;
  for (int f = 0; f < kMaxHuntFrames && !bot->done(); ++f) {
    bot->frame();
    rt.frame(kFrame);
  }
  return bot->done();
}

TEST(Soak, DISABLED_ManyHuntsAndSceneChangesKeepMemoryFlat) {
  const long hunts = envNumber("WF_SOAK_HUNTS", 10000);
  const long changes = envNumber("WF_SOAK_SCENES", 1000);
  const std::string data = makeTempFolder("wf-soak-");
  program::Options o;
  o.headless = true;
  o.dataDir = data;
  o.scene = "WaveMode";
  auto rt = std::make_unique<program::Runtime>(o);
  std::vector<std::string> scenes = probe::gameScenes(rt->engine());

  const auto start = std::chrono::steady_clock::now();
  std::ostringstream outcomes;
  double early = 0;
  long done = 0, passes = 0;
  const long changeEvery = std::max(1L, hunts / std::max(1L, changes));
  long changed = 0;
  for (long i = 1; i <= hunts; ++i) {
    outcomes.str("");
    if (hunt(*rt, outcomes)) ++done;
    if (std::getenv("WF_SOAK_CLEAR_SOUNDS")) soundLog().clear();
    if (outcomes.str().find("outcome=pass") != std::string::npos) ++passes;
    // Scene changes in between: the menu and the jungle too, each run for a moment.
    if (changed < changes && i % changeEvery == 0) {
      rt->engine().loadSceneNow(scenes[static_cast<std::size_t>(changed) % scenes.size()]);
      for (int f = 0; f < 30; ++f) rt->frame(kFrame);
      ++changed;
    }
    if (i == std::min(100L, hunts)) early = residentMb();
  }
  const double late = residentMb();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "soak: " << hunts << " hunts (" << done << " to an outcome, " << passes
            << " passed), " << changed << " scene changes, " << wall << " s; resident "
            << early << " MB after 100 hunts, " << late << " MB at the end ("
            << (early > 0 ? 100.0 * (late - early) / early : 0) << " %)\n";
  EXPECT_EQ(done, hunts);
  // The sanitizers hold freed memory back in quarantine; there LeakSanitizer does the check.
  if (envNumber("WF_SOAK_RSS", 1)) {
    EXPECT_LE(late, early * 1.05);
  }
  rt.reset();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace wf::test
