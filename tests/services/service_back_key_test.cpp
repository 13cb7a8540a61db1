// The back key over the ads and the services' sheets: it closes the one on top as its own close
// button does, and the screen underneath does not act on the same key.
#include "commands/service_back_key.h"
#include "tests/services/service_fixture.h"

namespace wf::test {
namespace {

std::unique_ptr<Harness> standIns() {
  // No frequency cap: the interstitial is wanted at once.
  auto h = serviceHarness({.standIns = true, .interstitialGap = 0});
  h->run(1.5);  // start-up and the first loads
  return h;
}

TEST(ServiceBackKey, ClosesEachSheetAsItsCancelAndPaysNothing) {
  auto h = standIns();
  struct Case {
    const char* button;
    const char* sheet;
  };
  for (Case c : {Case{"LeaderboardButton", "ServiceCanvas/LeaderboardPanel"},
                 Case{"RateButton", "ServiceCanvas/ReviewDialog"}}) {
    pressMenu(*h, c.button);
    h->step();
    ASSERT_TRUE(visiblePath(*h, c.sheet)) << c.button;
    EXPECT_TRUE(serviceBackKey()) << c.sheet;
    h->step();
    EXPECT_FALSE(visiblePath(*h, c.sheet));
    EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
    EXPECT_TRUE(h->runtime().desktop().openedUrls.empty()) << "back is not a rating";
  }
  // The share sheet at its sign-in: back cancels it and pays nothing.
  const int coins = h->prefs().getInt("TOTAL_COIN_KEY");
  pressMenu(*h, "ShareButton");
  ASSERT_EQ(h->press("SharePopup/TwitterButton"), PressResult::Clicked);
  h->run(0.5);
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ShareSheet"));
  EXPECT_TRUE(serviceBackKey());
  h->step(2);
  EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/ShareSheet"));
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), coins);
  EXPECT_FALSE(serviceBackKey()) << "nothing over the game now: the screen's back key acts";
}

TEST(ServiceBackKey, ClosesTheInterstitialAtOnceAndARewardedVideoEarlyWithoutPay) {
  auto h = standIns();
  ASSERT_TRUE(controller()->IsInterstitialLoaded());
  controller()->ShowInterstitialAd();
  h->step();
  ASSERT_TRUE(visiblePath(*h, "AdCanvas/interstitial"));
  EXPECT_TRUE(serviceBackKey());
  h->step();
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/interstitial"));

  pressMenu(*h, "FreeCoinVideo");
  ASSERT_TRUE(visiblePath(*h, "AdCanvas/rewarded"));
  h->run(2);
  EXPECT_TRUE(serviceBackKey());
  h->run(6);
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/rewarded"));
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
  controller()->ShowBanner();
  h->step();
  ASSERT_TRUE(visiblePath(*h, "AdCanvas/banner"));
  EXPECT_FALSE(serviceBackKey()) << "the banner covers no screen";
}

}  // namespace
}  // namespace wf::test
