// The start-up service and the leaderboard: starts counted in "Played", the per-run flags
// reset once per run, analytics switched on, the score submitted only when it beats the best
// one, the local leaderboard kept in the profile file, and the rating request.
#include "platform/games.h"
#include "services/in_app_review_manager.h"
#include "services/play_games_script.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wf::test {
namespace {

// The starts below set each of these to 1 and expect 0 back, so a flag added to the per-run reset
// belongs in this list too.
const char* kFlags[] = {"PlayRewardedGame", "GunUpgradeWave2", "LocationUnlockWave4",
                        "WeaponUnlockWave4"};
// One string with two uses: the id a score is reported under, and the profile key that holds the
// best score submitted so far.
constexpr const char* kBoard = "leaderboard_wildfowl_total_score";

TEST(StartUp, EveryStartCountsOnceAndResetsTheFlagsAReturnToTheMenuDoesNeither) {
  // Declared outside the loop so that all three starts open the same profile, which is how
  // "Played" can read 1, then 2, then 3.
  const TempFolder kept;  // removed when the test ends
  const std::string& folder = kept.path();
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    std::vector<std::pair<std::string, std::string>> sets;
    // The flags go in as 1 at every start. A missing flag also reads as 0, so without this the
    // check for 0 would pass even if nothing had been reset.
    for (const char* f : kFlags) sets.emplace_back(f, "1");
    auto h = serviceHarness({.sets = sets, .dataDir = folder});
    EXPECT_EQ(h->prefs().getInt("Played"), start);
    for (const char* f : kFlags) EXPECT_EQ(h->prefs().getInt(f), 0) << f;
    EXPECT_TRUE(h->logged("played " + std::to_string(start)));
    EXPECT_TRUE(h->prefs().hasKey("last_leader_score"));
    EXPECT_TRUE(h->analytics().enabled);
    h->step();
    EXPECT_TRUE(h->prefs().hasKey(kBoard));
    EXPECT_EQ(h->games().activations, 1);
    EXPECT_TRUE(h->games().isAuthenticated());

    // Raised again in mid-run, then carried through a hunt and back to the menu. It must still be
    // 1 afterwards, since only a new start may clear it.
    h->prefs().setInt("GunUpgradeWave2", 1);
    h->load("ServiceHunt");
    h->step();
    h->load("ServiceMenu");
    h->step();
    EXPECT_EQ(h->prefs().getInt("Played"), start);
    EXPECT_EQ(h->prefs().getInt("GunUpgradeWave2"), 1);
    // Coming back to the menu neither signs in a second time nor leaves a second copy of the
    // script in the engine.
    EXPECT_EQ(h->games().signIns, 1);
    EXPECT_EQ(engine().findAll<PlayGamesScript>().size(), 1u);
  }
}

TEST(StartUp, TheCountOfStartsStopsAtTheTopOfItsRange) {
  // From 2147483646 the count still moves up by one to the top of a 32-bit int; from 2147483647 it
  // has to stay there, as one more would overflow.
  for (int before : {2147483646, 2147483647}) {
    auto h = serviceHarness({.sets = {{"Played", std::to_string(before)}}});
    EXPECT_EQ(h->prefs().getInt("Played"), 2147483647) << before;
  }
}

TEST(Leaderboard, AScoreIsSubmittedOnlyWhenItBeatsTheBestSubmittedOne) {
  struct Case { int score, best; bool reported; };
  // Below, above and equal: 150 against a best of 150 is not a beat, so only 160 is reported.
  for (Case c : {Case{120, 150, false}, Case{160, 150, true}, Case{150, 150, false}}) {
    SCOPED_TRACE(c.score);
    auto h = serviceHarness({.sets = {{"TOTAL_SCORE_KEY", std::to_string(c.score)},
                                      {kBoard, std::to_string(c.best)}}});
    h->step();
    pressMenu(*h, "LeaderboardButton");
    // The board opens in all three cases; whether a score was submitted makes no difference to
    // that.
    EXPECT_EQ(h->games().leaderboardsShown, 1);
    EXPECT_EQ(h->prefs().getInt(kBoard), c.reported ? c.score : c.best);
    // An ASSERT, because the reported case goes on to index the first element.
    ASSERT_EQ(h->games().reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(h->games().reports[0], (std::pair<std::string, std::int64_t>{kBoard, c.score}));
    }
  }
}

TEST(Leaderboard, NotSignedInTheButtonOnlySignsInAndShowsNothing) {
  auto h = serviceHarness({.sets = {{"TOTAL_SCORE_KEY", "500"}}});
  // Set before the first step, so the start's own sign-in fails as well. The button then tries
  // once more, which makes the two sign-ins counted below.
  h->games().signInWorks = false;
  h->step();
  pressMenu(*h, "LeaderboardButton");
  EXPECT_EQ(h->games().signIns, 2);
  EXPECT_EQ(h->games().leaderboardsShown, 0);
  EXPECT_TRUE(h->games().reports.empty());
  // The 500 was never submitted, so it must not be stored as the best either; otherwise a later
  // submission of the same score would be held back.
  EXPECT_EQ(h->prefs().getInt(kBoard), 0);
}

TEST(Leaderboard, TheLocalBoardKeepsTheBestScoresInTheProfileAcrossRuns) {
  const TempFolder kept;  // removed when the test ends
  const std::string& folder = kept.path();
  // Each pass is a separate run on the same folder: 300 beats an empty board, 900 beats 300, and
  // 650 beats nothing and adds no row.
  for (int score : {300, 900, 650}) {
    auto h = serviceHarness({.sets = {{"TOTAL_SCORE_KEY", std::to_string(score)}},
                             .standIns = true, .dataDir = folder});
    h->step();
    pressMenu(*h, "LeaderboardButton");
    h->step();
    ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/LeaderboardPanel"));
    ASSERT_EQ(pressPath(*h, "ServiceCanvas/LeaderboardPanel/LeaderboardClose"), PressResult::Clicked);
    h->step();
    EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/LeaderboardPanel"));
  }
  // A fourth run that sets no score, so the rows it shows must come from what the earlier runs
  // left in the folder.
  auto h = serviceHarness({.standIns = true, .dataDir = folder});
  h->step();
  pressMenu(*h, "LeaderboardButton");
  h->step();
  // 650 did not beat 900, so two rows, best first, each with its date.
  auto text = [&](const std::string& p) { return h->findPath("ServiceCanvas/LeaderboardPanel/Rows/" + p)->get<Text>()->text; };
  EXPECT_EQ(text("Row1/Score"), "900");
  EXPECT_EQ(text("Row2/Score"), "300");
  EXPECT_EQ(text("Row1/Date").size(), 16u);
  EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/LeaderboardPanel/Rows/Row3"));
  EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/LeaderboardPanel/Empty"));
  // The profile opens as a profile with the board's table beside the keys.
  EXPECT_EQ(h->prefs().getInt(kBoard), 900);
  for (auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

TEST(Review, TheRequestLaunchesTheDialogAndLogsOnlyAfterASuccessfulLaunch) {
  auto h = serviceHarness();
  h->step();
  pressMenu(*h, "RateButton");
  ScriptedReview& r = h->review();
  EXPECT_EQ(r.clients, 1);
  EXPECT_EQ(r.lastTicket, "ticket-1");
  EXPECT_TRUE(InAppReviewManager::Instance->requesting());
  // The launch is still open after a second of running, so the log line cannot come from the
  // request alone.
  h->run(1);
  EXPECT_FALSE(h->logged("Calling"));
  r.finishLaunch(0);
  h->step(2);
  EXPECT_TRUE(h->logged("Calling"));
  EXPECT_FALSE(InAppReviewManager::Instance->requesting());

  // A refused request or a failed launch ends quietly; nothing is paid for either.
  h->log().startCapture();
  // With the request refused there is nothing to launch, so the last ticket stays the one from the
  // first request.
  r.requestError = 3;
  InAppReviewManager::Instance->OpenUrlFun("");
  h->step();
  EXPECT_EQ(r.lastTicket, "ticket-1");
  // Cleared so that the next request gets through and it is the launch that fails, with code 2
  // where 0 meant success.
  r.requestError = 0;
  InAppReviewManager::Instance->OpenUrlFun("");
  r.finishLaunch(2);
  h->step(2);
  EXPECT_FALSE(h->logged("Calling"));
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
}

TEST(Review, TheRatingPromptButtonsAnswerItForGood) {
  struct Case { const char* button; int rateUs; bool review; };
  // "RateUs" and "NoThanks" both store 1, but only the first starts a review; "Later" leaves 0.
  for (Case c : {Case{"RateUs", 1, true}, Case{"NoThanks", 1, false}, Case{"Later", 0, false}}) {
    SCOPED_TRACE(c.button);
    auto h = serviceHarness();
    h->step();
    ButtonCommands::showBack("RateUsPopup", "MainMenuPanel");
    ASSERT_EQ(h->press(std::string("RateUsPopup/") + c.button), PressResult::Clicked);
    h->run(0.5);
    EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
    EXPECT_EQ(h->prefs().getInt("RateUs"), c.rateUs);
    EXPECT_EQ(h->review().clients, c.review ? 1 : 0);
  }
}

TEST(Review, TheDesktopDialogOpensTheStorePageAfterStarsAndNothingOnNotNow) {
  for (bool rate : {true, false}) {
    SCOPED_TRACE(rate);
    auto h = serviceHarness({.standIns = true});
    h->step();
    pressMenu(*h, "RateButton");
    h->step();
    ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ReviewDialog"));
    // Rate waits for a star.
    EXPECT_EQ(pressPath(*h, "ServiceCanvas/ReviewDialog/ReviewRate"), PressResult::NotInteractable);
    if (rate) {
      ASSERT_EQ(pressPath(*h, "ServiceCanvas/ReviewDialog/Stars/Star5"), PressResult::Clicked);
      h->step();
      ASSERT_EQ(pressPath(*h, "ServiceCanvas/ReviewDialog/ReviewRate"), PressResult::Clicked);
    } else {
      ASSERT_EQ(pressPath(*h, "ServiceCanvas/ReviewDialog/ReviewNotNow"), PressResult::Clicked);
    }
    h->step(2);
    EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/ReviewDialog"));
    // Logged after "Not now" too: the line marks a dialog that ran to its end, not a rating given.
    // The opened page is what tells the two apart.
    EXPECT_TRUE(h->logged("Calling"));
    auto& urls = h->runtime().desktop().openedUrls;
    if (rate) {
      // Comparing the whole list also catches a page opened twice.
      EXPECT_EQ(urls, std::vector<std::string>{"https://play.google.com/store/apps/details?id=games.wildfowl"});
    } else {
      EXPECT_TRUE(urls.empty());
    }
  }
}

}  // namespace
}  // namespace wf::test
