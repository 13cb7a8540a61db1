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
// Installs the network (nullptr: none, nothing ever loads). The caller keeps ownership.
void setAds(Ads* a);

}  // namespace wf
