// Pictures of the result screens for looking at them, not a check: run with
//   WF_SHOTS=/some/folder wf_render_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*ResultShots*'
#include "tests/render/shot_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

struct Result {
  const char* name;
  const char* scene;
  int level;
  bool pass;
  const char* screen;
};

TEST(ResultShots, DISABLED_ThePassAndFailureScreens) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  const Result results[] = {
      {"lake_pass", "WaveMode", 3, true, "SeasonCompletedMessage"},
      {"lake_failed", "WaveMode", 3, false, "GameOverPanel"},
      {"jungle_pass", "InfinityMode", 7, true, "StateCompletedMessage"},
      {"jungle_failed", "InfinityMode", 3, false, "GameOverPanel"},
  };
  for (int w : {1280, 1560, 960})
    for (const Result& r : results) {
      Sets sets = hintsRead();
      for (const auto& kv : plentyOfCartridges()) sets.push_back(kv);
      sets.push_back({"LastLevelUnlocked", "2"});
      sets.push_back({"LastStateUnlocked", "7"});
      // A fully upgraded gun: the failure screen stays up without the upgrade offer.
      for (const auto& kv : Sets{{"Weapon1Grip", "3"}, {"Weapon1Range", "3"}}) sets.push_back(kv);
      auto h = shotHunt(r.scene, r.level, w, sets);
      h->run(2.0);
      h->prefs().setInt("CURRENT_COINS_KEY", 60);
      h->prefs().setInt("BONUS_COINS", 15);
      if (r.pass) {
        KillCounters::Killed = KillCounters::Target;
      } else {
        KillCounters::Killed = KillCounters::Target * 2 / 3;
        player()->timeLeft = 0.01f;
      }
      ASSERT_TRUE(h->runUntil([&] { return h->shown(r.screen); }, 8)) << r.name;
      h->run(0.4);
      saveShot(*h, dir, std::string(r.name) + "_opening", w);
      h->run(2.0);
      saveShot(*h, dir, r.name, w);
    }
}

}  // namespace
}  // namespace wf::test
