// The house ads of the desktop: loads after a short delay (never with the network off), the
// banner strip, the interstitial that closes at once or by itself and counts a press on its
// body as a click, and the rewarded video that pays after its countdown and not when closed
// early. A full-screen ad holds the game clock.
#include "app/cli.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// No frequency cap unless a test asks for one: most want an interstitial at once.
std::unique_ptr<Harness> houseAds(bool network = true, ServiceSetup s = {.interstitialGap = 0}) {
  s.standIns = true;
  s.adsNetwork = network;
  auto h = serviceHarness(std::move(s));
  h->run(1.5);  // start-up and the first loads
  return h;
}

TEST(HouseAds, EverythingLoadsAfterAShortDelayAndTheBannerShowsWhenAskedFor) {
  auto h = houseAds();
  EXPECT_TRUE(controller()->IsInterstitialLoaded());
  EXPECT_TRUE(controller()->IsRewardedLoaded());
  EXPECT_TRUE(h->logged("HandleAdLoaded event received."));
  // A new banner shows once it has loaded, until it is hidden.
  EXPECT_TRUE(visiblePath(*h, "AdCanvas/banner"));
  controller()->HideBanner();
  h->step();
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/banner"));
  controller()->ShowBanner();
  h->step();
  EXPECT_TRUE(visiblePath(*h, "AdCanvas/banner"));
  controller()->HideBanner();
  h->step();
  // The canvas lives across scene loads, above every scene canvas.
  h->load("ServiceHunt");
  h->step();
  ASSERT_NE(h->findPath("AdCanvas"), nullptr);
  EXPECT_TRUE(controller()->IsInterstitialLoaded());
}

TEST(HouseAds, AHuntThatHidTheBannerBeforeTheNetworkWasReadyGetsNone) {
  auto h = serviceHarness({.standIns = true});
  h->step();
  controller()->HideBanner();  // as a hunt's start does
  h->run(2);
  ASSERT_NE(h->findPath("AdCanvas/banner"), nullptr);
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/banner"));
  controller()->ShowBanner();
  h->step();
  EXPECT_TRUE(visiblePath(*h, "AdCanvas/banner"));
}

TEST(HouseAds, WithTheNetworkOffNothingEverLoadsAndTheGameGoesOn) {
  auto h = houseAds(false);
  h->run(20);
  EXPECT_FALSE(controller()->IsInterstitialLoaded());
  EXPECT_FALSE(controller()->IsRewardedLoaded());
  EXPECT_TRUE(h->logged("HandleInterstitialFailedToLoad event received with message: No network"));
  controller()->ShowInterstitialAd();
  controller()->ShowRewardedAd();
  controller()->ShowBanner();
  h->step();
  for (const char* v : {"AdCanvas/banner", "AdCanvas/interstitial", "AdCanvas/rewarded"})
    EXPECT_FALSE(visiblePath(*h, v)) << v;
  EXPECT_EQ(gameClock().timeScale(), 1.0f);
  pressMenu(*h, "VideoAd");
  h->run(7);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
}

TEST(HouseAds, AnInterstitialHoldsTheGameAndClosesAtOnceOrByItselfAfterFiveSeconds) {
  auto h = houseAds();
  gameClock().setTimeScale(1);
  controller()->ShowInterstitialAd();
  h->step();
  EXPECT_TRUE(visiblePath(*h, "AdCanvas/interstitial"));
  EXPECT_EQ(gameClock().timeScale(), 0.0f);
  // A scene that starts under the ad and sets the clock going is held again.
  gameClock().setTimeScale(1);
  h->step();
  EXPECT_EQ(gameClock().timeScale(), 0.0f);
  ASSERT_EQ(pressPath(*h, "AdCanvas/interstitial/Close"), PressResult::Clicked);
  h->step();
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/interstitial"));
  EXPECT_EQ(gameClock().timeScale(), 1.0f);
  EXPECT_TRUE(h->logged("HandleInterstitialClosed event received"));
  EXPECT_EQ(linesWith(analyticsLines(*h), "INT_"), 0);

  // The next one loaded after the close; left alone it closes after 5 s of real time.
  h->run(1);
  ASSERT_TRUE(controller()->IsInterstitialLoaded());
  controller()->ShowInterstitialAd();
  h->run(4.5);
  EXPECT_TRUE(visiblePath(*h, "AdCanvas/interstitial"));
  h->run(0.6);
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/interstitial"));
  EXPECT_EQ(gameClock().timeScale(), 1.0f);
}

TEST(HouseAds, APressOnTheInterstitialIsAClickReportedByTheScreenItCameFrom) {
  auto h = houseAds();
  h->prefs().setString("AdScreen", "WaveFailMenu");
  controller()->ShowInterstitialAd();
  h->step();
  ASSERT_EQ(pressPath(*h, "AdCanvas/interstitial/Body"), PressResult::Clicked);
  h->step();
  EXPECT_EQ(linesWith(analyticsLines(*h), "\"event\":\"INT_W_FailMenu\",\"param\":\"adClick\",\"value\":1}"), 1);
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/interstitial"));
}

TEST(HouseAds, ARewardedVideoPaysAfterItsCountdownAndNothingWhenClosedEarly) {
  auto h = houseAds();
  pressMenu(*h, "FreeCoinVideo");
  EXPECT_TRUE(visiblePath(*h, "AdCanvas/rewarded"));
  h->run(2);
  ASSERT_EQ(pressPath(*h, "AdCanvas/rewarded/Close"), PressResult::Clicked);
  h->run(6);
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/rewarded"));
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h->prefs().getInt("videoindex"), 0);

  // Reloaded after the close; watched to the end it pays once.
  ASSERT_TRUE(controller()->IsRewardedLoaded());
  pressMenu(*h, "FreeCoinVideo");
  h->run(4.8);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
  h->run(0.4);
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/rewarded"));
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 50);
  EXPECT_EQ(h->currentScreen(), "VideoRewardCoins");
  h->run(6);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 50);
}

TEST(HouseAds, TheAdsFlagTakesOnOrOff) {
  EXPECT_TRUE(program::parseArgs({"--headless"}).options.adsNetwork);
  EXPECT_FALSE(program::parseArgs({"--headless", "--ads", "off"}).options.adsNetwork);
  EXPECT_TRUE(program::parseArgs({"--ads=on"}).options.adsNetwork);
  for (const char* bad : {"maybe", "OFF", ""}) {
    auto r = program::parseArgs({"--ads", bad});
    EXPECT_NE(r.error.find("--ads"), std::string::npos) << bad;
  }
  EXPECT_NE(program::usageText().find("--ads on|off"), std::string::npos);
  // The frequency cap: 90 s unless told, 0 for none.
  EXPECT_EQ(program::parseArgs({"--headless"}).options.interstitialGap, 180);
  EXPECT_EQ(program::parseArgs({"--ad-gap", "0"}).options.interstitialGap, 0);
  EXPECT_EQ(program::parseArgs({"--ad-gap=30.5"}).options.interstitialGap, 30.5);
  EXPECT_NE(program::parseArgs({"--ad-gap", "-1"}).error.find("--ad-gap"), std::string::npos);
}

TEST(HouseAds, TheNetworkOffersNoInterstitialInARunsFirstFiveMinutesNorForAGapAfterEach) {
  auto h = houseAds(true, {.interstitialGap = 90});
  EXPECT_FALSE(controller()->IsInterstitialLoaded());
  controller()->ShowInterstitialAd();
  h->step();
  EXPECT_FALSE(visiblePath(*h, "AdCanvas/interstitial")) << "capped: not shown either";
  EXPECT_TRUE(controller()->IsRewardedLoaded()) << "videos are not capped";
  h->run(87);  // 88.5 s into the run: past the gap, not past the newcomer's five minutes
  EXPECT_FALSE(controller()->IsInterstitialLoaded());
  h->run(210);  // 298.5 s
  EXPECT_FALSE(controller()->IsInterstitialLoaded());
  h->run(2);
  ASSERT_TRUE(controller()->IsInterstitialLoaded());
  controller()->ShowInterstitialAd();
  h->run(1);
  ASSERT_EQ(pressPath(*h, "AdCanvas/interstitial/Close"), PressResult::Clicked);
  h->step();
  // The gap counts from the close, whatever the game asks for meanwhile.
  h->run(88);
  controller()->RequestAndLoadInterstitialAd();
  h->run(1);
  EXPECT_FALSE(controller()->IsInterstitialLoaded());
  h->run(1.5);
  EXPECT_TRUE(controller()->IsInterstitialLoaded());
}

TEST(HouseAds, NoBannerOverTheSplashOrTheLoadingScreen) {
  Harness h(HarnessOptions{.scene = "MainMenu", .standIns = true});
  h.run(1.2);  // the banner has loaded; the splash is still up
  ASSERT_EQ(h.currentScreen(), "SplashPanel");
  EXPECT_FALSE(visiblePath(h, "AdCanvas/banner"));
  ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "MainMenuPanel"; }, 10));
  h.step(2);
  EXPECT_TRUE(visiblePath(h, "AdCanvas/banner")) << "the menu asks for it";
  ScreenManager::SetActive("Canvas", "LoadingPanel");
  h.step(2);
  EXPECT_FALSE(visiblePath(h, "AdCanvas/banner"));
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  h.step(2);
  EXPECT_TRUE(visiblePath(h, "AdCanvas/banner")) << "back to what the menu asked for";
  // A banner hidden by the game stays hidden when the loading screen goes.
  controller()->HideBanner();
  ScreenManager::SetActive("Canvas", "LoadingPanel");
  h.step(2);
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  h.step(2);
  EXPECT_FALSE(visiblePath(h, "AdCanvas/banner"));
}

}  // namespace
}  // namespace wf::test
