// Pictures of the services' screens for a person to look at: set WF_SERVICE_SHOTS to a folder
// and run this test; without it the test only checks that each screen comes up.
#include "app/window.h"
#include "platform/games.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

// Does nothing unless the variable is set, so the checks around each call run the same either way.
// A picture that cannot be saved fails the test but does not stop it, and the remaining pictures
// are still tried.
void shot(Harness& h, const std::string& name) {
  const char* folder = std::getenv("WF_SERVICE_SHOTS");
  if (!folder) return;
  EXPECT_TRUE(program::saveScreenshot(h.runtime(), std::string(folder) + "/" + name + ".png"));
}

// One harness goes through all the screens, so the order matters: each sheet is closed before the
// next button is pressed, and a sign-in done for one picture still holds for the later ones.
TEST(ServiceScreens, EachScreenComesUp) {
  auto h = serviceHarness(
      {.sets = {{"TOTAL_SCORE_KEY", "1840"}}, .standIns = true, .interstitialGap = 0});
  h->run(1.5);
  controller()->ShowBanner();
  h->step();
  ASSERT_TRUE(visiblePath(*h, "AdCanvas/banner"));
  shot(*h, "banner");

  controller()->ShowInterstitialAd();
  h->run(1);
  ASSERT_TRUE(visiblePath(*h, "AdCanvas/interstitial"));
  shot(*h, "interstitial");
  pressPath(*h, "AdCanvas/interstitial/Close");
  h->step();

  pressMenu(*h, "VideoAd");
  // The picture is taken while the video still plays. The 3.5 seconds further on bring it to about
  // 5.7, by which time it has ended and the reward panel is up.
  h->run(2.2);
  ASSERT_TRUE(visiblePath(*h, "AdCanvas/rewarded"));
  shot(*h, "rewarded");
  h->run(3.5);
  ASSERT_TRUE(h->shown("VideoRewardCoins"));
  shot(*h, "video_reward");
  h->press("VideoRewardCoins/BackButton");
  h->run(0.5);

  pressMenu(*h, "ShareButton");
  ASSERT_TRUE(h->shown("SharePopup"));
  shot(*h, "share_popup");
  h->press("SharePopup/FacebookButton");
  h->run(0.5);
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ShareSheet"));
  shot(*h, "share_login");
  // Accepts the sign-in. Nothing is shared yet: the button has to be pressed a second time before
  // the sheet shows the link.
  pressPath(*h, "ServiceCanvas/ShareSheet/SharePost");
  h->step();
  pressMenu(*h, "ShareButton");
  h->press("SharePopup/FacebookButton");
  h->run(0.5);
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ShareSheet/Link"));
  shot(*h, "share_link");
  pressPath(*h, "ServiceCanvas/ShareSheet/SharePost");
  h->step();

  pressMenu(*h, "ShareButton");
  h->press("SharePopup/TwitterButton");
  h->run(0.5);
  pressPath(*h, "ServiceCanvas/ShareSheet/SharePost");  // sign in
  // The sheet goes away for a moment after the sign-in while the game's screenshot is taken, then
  // returns with the post.
  h->run(0.2);
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ShareSheet/Post"));
  shot(*h, "share_post");
  pressPath(*h, "ServiceCanvas/ShareSheet/ShareCancel");
  h->step();

  // Both scores go in before the board is opened, since its picture is taken as soon as the panel
  // is up.
  games().reportScore(950, "leaderboard_wildfowl_total_score", {});
  games().reportScore(1210, "leaderboard_wildfowl_total_score", {});
  pressMenu(*h, "LeaderboardButton");
  h->step();
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/LeaderboardPanel"));
  shot(*h, "leaderboard");
  pressPath(*h, "ServiceCanvas/LeaderboardPanel/LeaderboardClose");
  h->step();

  pressMenu(*h, "RateButton");
  h->step();
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ReviewDialog"));
  pressPath(*h, "ServiceCanvas/ReviewDialog/Stars/Star4");
  h->step();
  shot(*h, "review");
  pressPath(*h, "ServiceCanvas/ReviewDialog/ReviewNotNow");
  h->step();

  // Shown directly, because the menu's RateButton brings up the review dialog and not this popup.
  ButtonCommands::show("RateUsPopup");
  h->step();
  shot(*h, "rate_popup");
}

}  // namespace
}  // namespace wf::test
