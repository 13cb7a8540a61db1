// The ads controller: owns the banner, the interstitial and the rewarded video, keeps one of
// each loading, routes a watched video's reward and reports interstitial clicks.
// Lives for the whole run (singleton rule); callers reach it through `Instance`, which holds
// nothing until the menu scene made one.
#pragma once

#include "platform/engine.h"

namespace wf {

class AdmobController : public Component {
 public:
  inline static CompRef<AdmobController> Instance;

  // The kind of the next rewarded payout: 0 coins, 1 energy, 2 cartridges ("videoindex").
  int index = 0;

  void created() override;

  void RequestBannerAd();
  void ShowBanner();
  void HideBanner();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  bool IsInterstitialLoaded() const;
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  bool IsRewardedLoaded() const;
};

}  // namespace wf
