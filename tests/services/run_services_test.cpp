// The services of a whole run on the desktop stand-ins: a video closed early owes nothing to
// the next one, the social network's sign-in holds the game still like its share sheet, the
// games service can start signed out (the leaderboard signs in first), and a run that starts
// in a hunt switches analytics on and counts its start once.
#include "platform/clock.h"
#include "services/facebook_integration.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

HarnessOptions menuRun() {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.standIns = true;
  return o;
}

TEST(RunServices, AFirstTimeVideoClosedEarlyLeavesTheNextVideoItsPay) {
  Harness h(menuRun());
  h.run(4.5);
  ASSERT_TRUE(h.shown("RewardPanel"));
  ASSERT_EQ(pressId(h, "Claimswatch"), PressResult::Clicked);
  ASSERT_TRUE(visiblePath(h, "AdCanvas/rewarded"));
  ASSERT_EQ(pressPath(h, "AdCanvas/rewarded/Close"), PressResult::Clicked);
  h.step();
  EXPECT_FALSE(visiblePath(h, "AdCanvas/rewarded"));
  EXPECT_EQ(h.prefs().getInt("firsttime"), 0) << "a video that paid nothing is owed nothing";
  EXPECT_EQ(h.prefs().getInt("TOTAL_COIN_KEY"), 0);

  if (buttonWithId("laterpressed")) pressId(h, "laterpressed");
  ASSERT_TRUE(h.runUntil([] { return controller()->IsRewardedLoaded(); }, 5));
  ASSERT_EQ(pressId(h, "VideoAd"), PressResult::Clicked);
  h.run(5.5);
  EXPECT_EQ(h.prefs().getInt("TOTAL_COIN_KEY"), 50) << "the next full video pays";
  EXPECT_EQ(h.currentScreen(), "VideoRewardCoins");
}

TEST(RunServices, AFirstTimeVideoPaysNothingEvenWhenItsRewardComesAfterItClosed) {
  using E = AdEvent;
  auto h = serviceHarness({.sets = {{"videoindex", "0"}, {"firsttime", "1"}}});
  readyAds(*h);
  for (E e : {E::RewardedOpened, E::RewardedClosed, E::RewardedEarned}) h->ads().emit(e, {}, {"coins", 1});
  h->step();
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h->prefs().getInt("firsttime"), 0);
  watchVideo(*h);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 50);
}

TEST(RunServices, TheNetworksSignInHoldsTheGameStillUntilItIsAnswered) {
  Harness h(menuRun());
  h.run(0.5);
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "signed in" : "cancelled");
    ASSERT_TRUE(FacebookIntegration::Instance);
    FacebookIntegration::Instance->OpenFacebook();
    h.step(2);
    ASSERT_TRUE(visiblePath(h, "ServiceCanvas/ShareSheet/Login"));
    EXPECT_EQ(gameClock().timeScale(), 0.0f);
    ASSERT_EQ(pressPath(h, accept ? "ServiceCanvas/ShareSheet/SharePost"
                                  : "ServiceCanvas/ShareSheet/ShareCancel"),
              PressResult::Clicked);
    h.step();
    EXPECT_FALSE(visiblePath(h, "ServiceCanvas/ShareSheet"));
    EXPECT_EQ(gameClock().timeScale(), 1.0f);
  }
  // Signed in, the next press opens the share sheet, which holds the game still as well.
  FacebookIntegration::Instance->OpenFacebook();
  h.step(2);
  EXPECT_TRUE(visiblePath(h, "ServiceCanvas/ShareSheet/Link"));
  EXPECT_EQ(gameClock().timeScale(), 0.0f);
}

TEST(RunServices, SignedOutTheLeaderboardSignsInFirstThenSubmitsAndShows) {
  HarnessOptions o = menuRun();
  o.gamesSignedIn = false;
  o.dev = true;
  o.sets = {{"TOTAL_SCORE_KEY", "640"}, {"Claimed", "1"}};
  Harness h(o);
  h.run(4.5);
  if (buttonWithId("laterpressed")) pressId(h, "laterpressed");
  EXPECT_FALSE(games().isAuthenticated()) << "the start-up sign-in found nobody";
  LeaderboardHost* board = leaderboardHost();
  ASSERT_NE(board, nullptr);
  auto leaders = [&] { ASSERT_EQ(pressId(h, "LeaderboardButton"), PressResult::Clicked); };
  leaders();
  EXPECT_TRUE(games().isAuthenticated());
  EXPECT_FALSE(board->leaderboardOpen()) << "the first press only signs in";
  EXPECT_TRUE(board->bestScores(board->leaderboardId(), 5).empty());
  leaders();
  EXPECT_TRUE(board->leaderboardOpen());
  auto rows = board->bestScores(board->leaderboardId(), 5);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 640);
  board->closeLeaderboard();

  // The developer key signs out again: the path repeats.
  h.key(Key::G);
  h.step();
  EXPECT_FALSE(games().isAuthenticated());
  leaders();
  EXPECT_FALSE(board->leaderboardOpen());
  EXPECT_TRUE(games().isAuthenticated());
}

TEST(RunServices, AHuntStartedOnItsOwnRecordsEventsAndCountsTheStartOnce) {
  for (const char* scene : {"WaveMode", "InfinityMode"}) {
    SCOPED_TRACE(scene);
    HarnessOptions o;
    o.scene = scene;
    o.standIns = true;
    o.sets = {{"Played", "4"}, {"GunUpgradeWave2", "1"}};
    Harness h(o);
    h.run(1);
    auto lines = analyticsLines(h);
    const std::string play = std::string(scene) == "WaveMode" ? "\"event\":\"L1_W1_play\""
                                                              : "\"event\":\"L2_W1_play\"";
    EXPECT_EQ(linesWith(lines, play), 1);
    EXPECT_EQ(h.prefs().getInt("Played"), 5);
    EXPECT_EQ(h.prefs().getInt("GunUpgradeWave2"), 0);
    EXPECT_NE(FacebookIntegration::Instance.get(), nullptr) << "sharing is there in a hunt too";
    // The menu later in the same run is not a new start.
    h.load("MainMenu");
    h.run(0.5);
    EXPECT_EQ(h.prefs().getInt("Played"), 5);
  }
}

}  // namespace
}  // namespace wf::test
