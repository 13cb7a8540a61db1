// Pictures of the menu with each of its start-up popups up, for looking at them, not a check:
//   WF_SHOTS=/some/folder wf_render_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*StartupPopupShots*'
#include "app/window.h"
#include "platform/clock.h"
#include "platform/prefs.h"
#include "scenes/tuning.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace wf::test {
namespace {

TEST(StartupPopupShots, DISABLED_EachStartUpPopupOverTheMenu) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (int w : {1280, 1560, 960}) {
    auto save = [&](Harness& h, const std::string& name) {
      program::saveScreenshot(h.runtime(), std::string(dir) + "/" + name + "_" +
                                               std::to_string(w) + "x720.png");
    };
    auto menu = [&](std::vector<std::pair<std::string, std::string>> sets) {
      return std::make_unique<Harness>(
          HarnessOptions{.scene = "MainMenu", .sets = std::move(sets), .width = w});
    };
    {
      // The first start: the starter kit with a video ready, then the free spin its claim brings.
      auto h = menu({});
      h->step();
      h->ads().completeInit();
      h->ads().fill = true;
      h->ads().rewarded = true;
      h->run(tuning::kSplashLife + 0.3);
      save(*h, "startup_reward_video");
      h->press("RewardPanel/ClaimsButton");
      h->run(0.5);
      save(*h, "startup_free_spin");
    }
    {
      auto h = menu({});  // no video ready: the plain offer
      h->step();
      h->ads().completeInit();
      h->run(tuning::kSplashLife + 0.3);
      save(*h, "startup_reward_plain");
    }
    {
      // The fifth start: the spin first, the rating prompt once it is closed.
      auto h = menu({{"Claimed", "1"}, {"Played", "4"}});
      h->step();
      h->ads().completeInit();
      h->run(tuning::kSplashLife + 0.3);
      h->press("FirstSpinPopup/LaterButton");
      h->run(0.5);
      save(*h, "startup_rate_us");
    }
    {
      // The eleventh start, the day's spin already taken: the share prompt alone.
      auto h = menu({{"Claimed", "1"}, {"Played", "10"}});
      h->prefs().setString("SpinDate", formatDateTime(wallClock().now()));
      h->step();
      h->ads().completeInit();
      h->run(tuning::kSplashLife + 0.3);
      save(*h, "startup_share");
    }
  }
}

}  // namespace
}  // namespace wf::test
