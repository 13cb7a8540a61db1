// The ads network as the game calls it: one banner, one interstitial, one rewarded video and one
// rewarded interstitial at a time. Requests and shows are asynchronous: what happened arrives
// later through `listener`, as an AdNotice. The stand-in of this build delivers notices from the
// frame loop; a phone SDK may deliver them from another thread, so the game hands every notice
// to its own frame before acting on it.
//
// "Exists" and "loaded" are the network's: a request creates the ad object (replacing the
// previous one) and starts loading it; a destroyed or never-requested ad is not loaded.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

enum class AdEvent {
  BannerLoaded, BannerFailed, BannerOpened, BannerClosed, BannerLeftApplication,
  InterstitialLoaded, InterstitialFailed, InterstitialOpened, InterstitialClosed,
  InterstitialLeftApplication,
  RewardedLoaded, RewardedFailed, RewardedOpened, RewardedEarned, RewardedClosed,
  RewardedInterstitialPresented, RewardedInterstitialDismissed,
  RewardedInterstitialFailedToPresent
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdNotice {
  AdEvent event = AdEvent::BannerLoaded;
  std::string message;  // the failure text of the *Failed events
  AdReward reward;      // RewardedEarned only
};

// What every load asks the network for (built afresh per load by the game).
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  bool childDirected = false;
  std::vector<std::pair<std::string, std::string>> extras;
};

// The network-wide request configuration. Child-directed treatment is left unspecified.
struct AdConfiguration {
  std::vector<std::string> testDeviceIds;
};

// The device id the networks use for a simulator or emulator.
inline constexpr const char* kSimulatorDeviceId = "SIMULATOR";

class Ads {
 public:
  virtual ~Ads() = default;
  // While a full-screen ad is up, the game's clock stands still (time scale 0) when `on`.
  virtual void setPauseWhileFullScreen(bool) {}
  virtual void setRequestConfiguration(const AdConfiguration&) {}
  // `done` runs once the network is ready, whatever the outcome; it may never run on a
  // network that cannot start.
  virtual void initialize(std::function<void()> done = {}) = 0;

  // Banner at the bottom of the screen, full width. A request replaces the banner.
  virtual void requestBanner(const std::string& unitId = {}, const AdRequest& request = {}) = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() {}

  virtual void requestInterstitial(const std::string& unitId = {}, const AdRequest& request = {}) = 0;
  virtual bool interstitialLoaded() const = 0;
  virtual void showInterstitial() = 0;  // nothing unless loaded
  virtual void destroyInterstitial() {}

  virtual void requestRewarded(const std::string& unitId = {}, const AdRequest& request = {}) = 0;
  virtual bool rewardedLoaded() const = 0;
  virtual void showRewarded() = 0;  // nothing unless loaded

  // `delivered` receives true with no error text when an ad came, else false and the error.
  virtual void requestRewardedInterstitial(const std::string&, const AdRequest&,
                                           std::function<void(bool, const std::string&)> delivered) {
    if (delivered) delivered(false, "no rewarded interstitials on this network");
  }
  virtual void showRewardedInterstitial(std::function<void(const AdReward&)>) {}

  std::function<void(const AdNotice&)> listener;

 protected:
  void notify(AdEvent e, std::string message = {}, AdReward reward = {}) {
    if (listener) listener(AdNotice{e, std::move(message), std::move(reward)});
  }
};
Ads& ads();

// The scripted fake: records every call, loads at once when `fill` is set, keeps the
// initialisation callback for the test to complete, and sends whatever notice a test emits.
// The default until a real network or the stand-in is installed.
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

void setAds(Ads* a);  // nullptr restores the built-in recorder; the caller keeps ownership
RecordingAds& builtinAds();

}  // namespace wf
