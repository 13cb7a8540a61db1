// The ads network on the desktop: house ads for the game's own features, drawn as a canvas
// above every other ("AdCanvas", children "banner", "interstitial", "rewarded", which scripts
// see as "Ad:banner", ...; their buttons run "AdClose" and "AdClick").
//
//   banner        a strip along the bottom, shown while the game wants it and one has loaded;
//   interstitial  full screen, "AdClose" closes it at once, it closes itself after 5 s, and a
//                 press on its body ("AdClick") counts as leaving the application;
//   rewarded      full screen with a 5 s countdown, then the earned-reward notice and the close;
//                 closed early ("AdClose"), it pays nothing.
// Loads finish after a short delay of real time; with the network off they fail instead, so
// nothing ever loads. While a full-screen ad is up the game clock stands still, as a phone's
// ads network pauses the game.
#pragma once

#include "platform/ads.h"
#include "platform/engine.h"

#include <string>

namespace wf::eng {

class HouseAds : public Ads {
 public:
  static constexpr double kLoadSeconds = 0.6;
  static constexpr double kInitSeconds = 0.3;
  static constexpr double kInterstitialSeconds = 5.0;
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr int kCanvasOrder = 1000;

  explicit HouseAds(bool networkUp) : networkUp_(networkUp) {}
  ~HouseAds() override;

  void setPauseWhileFullScreen(bool on) override { pause_ = on; }
  void initialize(std::function<void()> done) override;
  void requestBanner(const std::string& unitId, const AdRequest& request) override;
  void showBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  void requestInterstitial(const std::string& unitId, const AdRequest& request) override;
  bool interstitialLoaded() const override { return interstitial_.state == State::Loaded; }
  void showInterstitial() override;
  void destroyInterstitial() override;
  void requestRewarded(const std::string& unitId, const AdRequest& request) override;
  bool rewardedLoaded() const override { return rewarded_.state == State::Loaded; }
  void showRewarded() override;

  // Driven by the canvas's own component each frame with real seconds.
  void tick(double realSeconds);
  // The player's presses on the overlays.
  void closePressed();
  void bodyPressed();

  bool fullScreenUp() const { return showing_ != Showing::None; }
  bool bannerVisible() const;

 private:
  enum class State { None, Loading, Loaded, Failed, Showing };
  enum class Showing { None, Interstitial, Rewarded };
  struct Slot {
    State state = State::None;
    double wait = 0;   // until the load finishes
    bool test = false; // a public test unit: labelled "Test ad"
  };

  SceneObject* canvas();
  void load(Slot& slot, const std::string& unitId);
  void tickLoad(Slot& slot, AdEvent loaded, AdEvent failed);
  void open(Showing what);
  void closeFullScreen(bool rewardEarned);
  void refreshViews();
  void fillContent(SceneObject& view, const std::string& prefix, int feature);
  void holdClock();

  bool networkUp_;
  bool pause_ = false;
  double initWait_ = -1;
  std::function<void()> initDone_;
  Slot banner_, interstitial_, rewarded_;
  bool bannerWanted_ = false;
  Showing showing_ = Showing::None;
  double shownFor_ = 0;
  float savedScale_ = 1;
  int feature_ = 0, bannerFeature_ = 0;
  ObjectRef canvas_;
};

}  // namespace wf::eng
