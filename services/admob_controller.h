// The ads controller: owns the banner, the interstitial and the rewarded video, keeps one of
// each loading, routes a watched video's reward and reports interstitial clicks.
// Lives for the whole run (singleton rule); callers reach it through `Instance`, which holds
// nothing until a scene made one.
//
// The network's notices are queued and handled in this component's own frame step, so a
// notice that arrives from another thread, or while the game clock stands still under a
// full-screen ad, still changes the profile and the screens on the game's thread.
#pragma once

#include "platform/ads.h"
#include "platform/engine.h"

#include <string>
#include <vector>

namespace wf {

class AdmobController : public Component {
 public:
  inline static CompRef<AdmobController> Instance;

  // The network's objects: whether each exists (the network holds the ads themselves).
  bool bannerView = false, interstitialAd = false, rewardedAd = false,
       rewardedInterstitialAd = false;
  bool TestMode = false;
  std::string androidBanner, iosBanner, androidInterstitial, iosInterstitial, androidRewarded,
      iosRewarded;
  std::string coinsId, energyId, cartridgeId;
  // Settings of every request: the second test device beside the simulator, and the keyword.
  std::string testDeviceId, keyword;
  // The network's public test units, used in TestMode (the rewarded interstitial always).
  std::string testBanner, testInterstitial, testRewarded, testRewardedInterstitial;

  // The kind of the next rewarded payout: 0 coins, 1 energy, 2 cartridges ("videoindex").
  int index = 0;

  void created() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void RequestBannerAd();
  void ShowBanner();
  void HideBanner();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  bool IsInterstitialLoaded() const;
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  bool IsRewardedLoaded() const;
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();

  // Handlers (run in the frame step).
  void HandleRewardBasedVideoRewarded(const AdReward& reward);
  void HandleInterstitialLeftApplication();

  // The event an interstitial click sends for an "AdScreen" value; "" for none.
  static std::string ClickEvent(const std::string& adScreen);

 private:
  AdRequest CreateAdRequest() const;
  std::string unit(const std::string& own, const std::string& test) const;
  void handle(const AdNotice& n);
  void pay();

  std::vector<AdNotice> pending_;
  std::vector<std::function<void()>> nextFrame_;
  bool initialized_ = false;
  bool bannerHidden_ = false;  // the last wish was HideBanner
  // The banner is kept off the screen under it (the splash, the loading screen), whatever the
  // wish: no screen there asks for one.
  bool bannerKeptOff_ = false;
  static bool bannerUnwelcome();
  void placeBanner();
  // Videos opened and videos settled (paid, or spent on the first-time reward): each opened
  // video settles once, whatever order or how often its earned and closed notices arrive.
  int videosOpened_ = 0, videosSettled_ = 0;
  int firstTimeVideo_ = 0;  // the number of the video opened for the first-time reward
};

}  // namespace wf
