// The ads controller over the scripted network: start-up, the requests, the banner before the
// network is ready, the click events by "AdScreen", the handlers' log lines, and the coins of
// the rating and more-games buttons.
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

TEST(AdsController, StartsTheNetworkAndLoadsBannerInterstitialAndVideoInTheFrameAfter) {
  auto h = serviceHarness();
  h->step();
  RecordingAds& ads = h->ads();
  EXPECT_TRUE(ads.pauseWhileFullScreen);
  EXPECT_EQ(ads.configuration.testDeviceIds,
            (std::vector<std::string>{kSimulatorDeviceId, "wildfowl-dev-device"}));
  // Before the network is ready there is no ad: nothing to hide, nothing loaded, and a banner
  // asked for is requested at once.
  controller()->HideBanner();
  EXPECT_EQ(ads.count("hideBanner"), 0);
  EXPECT_FALSE(controller()->IsInterstitialLoaded());
  EXPECT_FALSE(controller()->IsRewardedLoaded());
  controller()->ShowBanner();
  EXPECT_EQ(ads.count("requestBanner"), 1);
  // Drops the early banner request, so the list compared below holds only what the end of the
  // initialisation causes.
  ads.calls.clear();

  ads.completeInit();
  EXPECT_TRUE(ads.calls.empty());  // deferred to the frame step
  h->step();
  // The order matters: the banner asked for too early is destroyed before its replacement is
  // requested, so two banners never exist side by side.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"destroyBanner", "requestBanner",
                                                 "requestInterstitial", "requestRewarded"}));
  // The recorder keeps the latest request only. The rewarded video is requested last, so the unit
  // and the request checked here are the video's.
  EXPECT_EQ(ads.lastUnit, "wildfowl-rewarded");
  EXPECT_EQ(ads.lastRequest.extras,
            (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
  EXPECT_EQ(ads.lastRequest.keywords, std::vector<std::string>{"hunting"});
  EXPECT_FALSE(ads.lastRequest.childDirected);
  EXPECT_EQ(ads.lastRequest.testDevices.size(), 2u);
}

TEST(AdsController, TestModeAsksForThePublicTestUnits) {
  auto h = serviceHarness();
  h->step();
  // The flag is read at each request, so it takes effect after start-up without initialising the
  // network again.
  controller()->TestMode = true;
  controller()->RequestAndLoadInterstitialAd();
  EXPECT_EQ(h->ads().lastUnit, "test-interstitial");
}

TEST(AdsController, AnInterstitialClickSendsTheEventOfTheScreenItWasShownFrom) {
  // The names mostly follow a pattern, Wave becoming W and Infinity becoming I, as in
  // WavePauseRestart to INT_W_PauseRestart. RewardedGameClaim breaks it with RG, so each pair is
  // written out instead of being derived.
  const std::pair<const char*, const char*> table[] = {
      {"WavePauseRestart", "INT_W_PauseRestart"},   {"WaveFailRestart", "INT_W_FailRestart"},
      {"WavePassRestart", "INT_W_PassRestart"},     {"InfinityPauseRestart", "INT_I_PauseRestart"},
      {"InfinityFailRestart", "INT_I_FailRestart"}, {"InfinityPassRestart", "INT_I_PassRestart"},
      {"WavePauseMenu", "INT_W_PauseMenu"},         {"WaveFailMenu", "INT_W_FailMenu"},
      {"WavePassMenu", "INT_W_PassMenu"},           {"InfinityPauseMenu", "INT_I_PauseMenu"},
      {"InfinityFailMenu", "INT_I_FailMenu"},       {"InfinityPassMenu", "INT_I_PassMenu"},
      {"WaveMapHome", "INT_W_MapHome"},             {"InfinityMapHome", "INT_I_MapHome"},
      {"WaveLoading", "INT_W_Loading"},             {"InfinityLoading", "INT_I_Loading"},
      {"RewardedGameClaim", "INT_RG_Claim"},
  };
  auto h = serviceHarness();
  readyAds(*h);
  for (auto [screen, event] : table) {
    SCOPED_TRACE(screen);
    // One harness serves all rows, so the previous row's event has to go before the count of one
    // means anything.
    h->analytics().events.clear();
    // No ad is shown here. The event is chosen from the stored string alone, so whoever shows an
    // interstitial must write "AdScreen" first, or the click is credited to the screen before.
    h->prefs().setString("AdScreen", screen);
    h->ads().emit(AdEvent::InterstitialLeftApplication);
    h->step();
    // ASSERT, because the lines below index the first element.
    ASSERT_EQ(h->analytics().events.size(), 1u);
    EXPECT_EQ(h->analytics().events[0].name, event);
    EXPECT_EQ(h->analytics().events[0].parameter, "adClick");
    EXPECT_EQ(h->analytics().events[0].value, 1);
  }
  // The match is exact: an empty value, an unlisted screen, wrong case and a trailing blank each
  // send nothing. There is no default event for an unknown screen.
  for (const char* other : {"", "MainMenu", "waveloading", "WaveLoading "}) {
    SCOPED_TRACE(other);
    h->analytics().events.clear();
    h->prefs().setString("AdScreen", other);
    h->ads().emit(AdEvent::InterstitialLeftApplication);
    h->step();
    EXPECT_TRUE(h->analytics().events.empty());
  }
}

TEST(AdsController, HandlersLogTheirLinesAndAClosedAdLoadsTheNextOne) {
  auto h = serviceHarness();
  readyAds(*h);
  RecordingAds& ads = h->ads();
  // next is the one network call the event must cause; null means that it must cause none.
  struct Case { AdEvent event; const char* message; const char* line; const char* next; };
  for (Case c : {Case{AdEvent::BannerLoaded, "", "HandleAdLoaded event received.", nullptr},
                 Case{AdEvent::BannerFailed, "no fill", "HandleFailedToReceiveAd event received with message: no fill", nullptr},
                 Case{AdEvent::BannerLeftApplication, "", "HandleAdLeftApplication event received", nullptr},
                 Case{AdEvent::InterstitialFailed, "timeout", "HandleInterstitialFailedToLoad event received with message: timeout", nullptr},
                 Case{AdEvent::InterstitialOpened, "", "HandleInterstitialOpened event received", nullptr},
                 Case{AdEvent::InterstitialClosed, "", "HandleInterstitialClosed event received", "requestInterstitial"},
                 Case{AdEvent::RewardedLoaded, "", "HandleRewardBasedVideoLoaded event received", nullptr},
                 Case{AdEvent::RewardedClosed, "", "HandleRewardBasedVideoClosed event received", "requestRewarded"}}) {
    SCOPED_TRACE(c.line);
    ads.calls.clear();
    // A notice is acted on in the frame step that follows, so the checks come after h->step().
    ads.emit(c.event, c.message);
    h->step();
    EXPECT_TRUE(h->logged(c.line));
    if (c.next) {
      // An ad is used up once shown, so its close is the moment to fetch another. Exactly one
      // request is expected, as two would load an ad for nothing.
      EXPECT_EQ(ads.count(c.next), 1);
    } else {
      // Stricter than counting requests: these events must not lead to a call of any kind on the
      // network.
      EXPECT_TRUE(ads.calls.empty());
    }
  }
  // A failed video is not retried by itself: the next request comes from a caller or a close.
  ads.calls.clear();
  ads.emit(AdEvent::RewardedFailed, "no fill");
  // A full second rather than one frame, so that a retry on a short delay would be caught too.
  h->run(1);
  EXPECT_EQ(ads.count("requestRewarded"), 0);
}

TEST(AdsController, RateAndMoreGamesPayFifteenCoinsOnlyWhileAnInterstitialIsLoaded) {
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    auto h = serviceHarness();
    readyAds(*h);
    // Set on the fake after start-up, overriding whatever readyAds left, so that both cases differ
    // in this one flag.
    h->ads().interstitial = loaded;
    pressMenu(*h, "MoreButton");
    // The total is cumulative: 15 after the first button and 30 after the second. With no
    // interstitial loaded both presses still work but pay nothing.
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), loaded ? 15 : 0);
    pressMenu(*h, "RateButton");
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), loaded ? 30 : 0);
    // Two presses open a single page, and it opens in both cases: only the coins depend on the ad.
    EXPECT_EQ(h->runtime().desktop().openedUrls,
              std::vector<std::string>{"https://play.google.com/store/apps/developer?id=Wildfowl+Games"});
  }
}

}  // namespace
}  // namespace wf::test
