// The ads network as the game calls it: banner, interstitial, rewarded video. Shows are
// asynchronous: the listener hears what happened later, from the frame loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wf {

enum class AdEvent {
  InterstitialLoaded, InterstitialFailed, InterstitialOpened, InterstitialClicked,
  InterstitialClosed, RewardedLoaded, RewardedFailed, RewardedOpened, RewardedEarned,
  RewardedClosed, BannerLoaded, BannerFailed
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void initialize() = 0;
  virtual void requestBanner() = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void requestInterstitial() = 0;
  virtual bool interstitialLoaded() const = 0;
  virtual void showInterstitial() = 0;
  virtual void requestRewarded() = 0;
  virtual bool rewardedLoaded() const = 0;
  virtual void showRewarded() = 0;
  std::function<void(AdEvent)> listener;
};
Ads& ads();

// Records every call; `fill` decides whether requests load at once. Default until the real
// stand-in is installed; tests script it.
class RecordingAds : public Ads {
 public:
  void initialize() override { calls.push_back("initialize"); }
  void requestBanner() override { calls.push_back("requestBanner"); }
  void showBanner() override { calls.push_back("showBanner"); bannerShown = true; }
  void hideBanner() override { calls.push_back("hideBanner"); bannerShown = false; }
  void requestInterstitial() override {
    calls.push_back("requestInterstitial");
    if (fill) interstitial = true;
  }
  bool interstitialLoaded() const override { return interstitial; }
  void showInterstitial() override {
    calls.push_back("showInterstitial");
    interstitial = false;
  }
  void requestRewarded() override {
    calls.push_back("requestRewarded");
    if (fill) rewarded = true;
  }
  bool rewardedLoaded() const override { return rewarded; }
  void showRewarded() override {
    calls.push_back("showRewarded");
    rewarded = false;
  }
  int count(const std::string& call) const {
    int n = 0;
    for (auto& c : calls) n += c == call;
    return n;
  }
  bool fill = false;
  bool interstitial = false, rewarded = false, bannerShown = false;
  std::vector<std::string> calls;
};

void setAds(Ads* a);  // nullptr restores the built-in recorder; the caller keeps ownership
RecordingAds& builtinAds();

}  // namespace wf
