// The ads network as tests script it.
#pragma once

#include "platform/ads.h"

#include <functional>
#include <string>
#include <vector>

namespace wf {

// The scripted fake: records every call, loads at once when `fill` is set, keeps the
// initialisation callback for the test to complete, and sends whatever notice a test emits.
class RecordingAds : public Ads {
 public:
  void setPauseWhileFullScreen(bool on) override { pauseWhileFullScreen = on; calls.push_back("pause"); }
  void setRequestConfiguration(const AdConfiguration& c) override { configuration = c; }
  void initialize(std::function<void()> done) override {
    calls.push_back("initialize");
    initDone = std::move(done);
  }
  // Runs the kept initialisation callback (once).
  void completeInit() {
    auto done = std::move(initDone);
    initDone = nullptr;
    if (done) done();
  }
  void requestBanner(const std::string& unit, const AdRequest& r) override {
    calls.push_back("requestBanner");
    lastUnit = unit;
    lastRequest = r;
    bannerShown = true;  // a new banner shows once loaded; this one loads at once
  }
  void showBanner() override { calls.push_back("showBanner"); bannerShown = true; }
  void hideBanner() override { calls.push_back("hideBanner"); bannerShown = false; }
  void destroyBanner() override { calls.push_back("destroyBanner"); bannerShown = false; }
  void requestInterstitial(const std::string& unit, const AdRequest& r) override {
    calls.push_back("requestInterstitial");
    lastUnit = unit;
    lastRequest = r;
    if (fill) interstitial = true;
  }
  bool interstitialLoaded() const override { return interstitial; }
  void showInterstitial() override {
    calls.push_back("showInterstitial");
    interstitial = false;
  }
  void destroyInterstitial() override { calls.push_back("destroyInterstitial"); interstitial = false; }
  void requestRewarded(const std::string& unit, const AdRequest& r) override {
    calls.push_back("requestRewarded");
    lastUnit = unit;
    lastRequest = r;
    if (fill) rewarded = true;
  }
  bool rewardedLoaded() const override { return rewarded; }
  void showRewarded() override {
    calls.push_back("showRewarded");
    rewarded = false;
  }
  void emit(AdEvent e, const std::string& message = {}, AdReward reward = {}) {
    notify(e, message, std::move(reward));
  }
  int count(const std::string& call) const {
    int n = 0;
    for (auto& c : calls) n += c == call;
    return n;
  }
  bool fill = false;
  bool interstitial = false, rewarded = false, bannerShown = false;
  bool pauseWhileFullScreen = false;
  AdConfiguration configuration;
  std::string lastUnit;
  AdRequest lastRequest;
  std::function<void()> initDone;
  std::vector<std::string> calls;
};

}  // namespace wf
