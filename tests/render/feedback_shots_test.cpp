// Pictures of the hunt's feedback and hints for looking at them, not a check: run with
//   WF_SHOTS=/some/folder wf_render_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*FeedbackShots*'
#include "scenes/tuning.h"
#include "tests/render/shot_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

// Plays scripted hunts at three window widths and saves a picture at each moment of interest. Each
// width runs three separate hunts, each in its own scope so that one harness is gone before the
// next starts: a wave hunt from first hint to kill, a hunt with four hints already marked, and one
// that runs out of time. The waits' results go unchecked, so a picture is saved even when its card
// never came up.
TEST(FeedbackShots, DISABLED_HuntFeedbackAndHints) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (int w : {1280, 1600, 960}) {
    auto save = [&](Harness& h, const std::string& name) { saveShot(h, dir, name, w); };
    {
      // The first hint of a new hunter, then a kill with its coins rising.
      auto h = shotHunt("WaveMode", 1, w, plentyOfCartridges());
      h->run(1.5);
      save(*h, "hint_first");
      // Ten steps of 8 make a drag of 80 sideways in all, spread over frames as a real one would
      // be.
      for (int i = 0; i < 10; ++i) {
        input().addWorldDrag(Vec2(8, 0));
        h->step();
      }
      ObjectRef duck = nearestLivingDuck()->ref();
      h->runUntil([&] {
        // The duck moves and may go away during the wait, so its reference is tested and its
        // position read afresh each time.
        if (duck) dragToward(duck->transform().position());
        return h->shown("HudPanel/HintCard");
      }, 10);
      save(*h, "hint_fire");
      h->run(0.6);
      h->press("HudPanel/FireButton");
      h->step();
      duck = nearestLivingDuck()->ref();
      h->runUntil([&] {
        if (duck) dragToward(duck->transform().position());
        return h->shown("HudPanel/HintCard");
      }, 10);
      save(*h, "hint_lock");
      int kills = 0;
      huntDown(*h, nearestLivingDuck, [&] { return h->shown("HudPanel/HitMarker"); }, 30,
               15.0f / tuning::kBulletSpeed);
      save(*h, "hit_marker");
      // With kills at 0 this ends at the first kill, at once if the hit above already killed.
      huntDown(*h, nearestLivingDuck, [&] { return KillCounters::Killed > kills; }, 30,
               15.0f / tuning::kBulletSpeed);
      h->step(12);
      save(*h, "hud_feedback");
    }
    {
      Sets sets = plentyOfCartridges();
      // Marking these four leaves the whistle's card as the one to wait for.
      for (const char* k : {"HintAim", "HintFire", "HintLock", "HintZoom"}) sets.push_back({k, "1"});
      auto h = shotHunt("InfinityMode", 2, w, sets);
      h->runUntil([&] { return h->shown("HudPanel/HintCard"); }, 10);
      h->run(0.3);
      save(*h, "hint_whistle");
    }
    {
      auto h = shotHunt("InfinityMode", 3, w, plentyOfCartridges());
      h->run(6);
      save(*h, "jungle_hud");
      // The 0.6 seconds run next outlast the 0.05 left, so the hunt ends on time.
      player()->timeLeft = 0.05f;
      h->run(0.6);
      save(*h, "fail_reason");
    }
  }
}

}  // namespace
}  // namespace wf::test
