// The ads network on the desktop: house ads for the game's own features, drawn as a canvas
// above every other ("AdCanvas", children "banner", "interstitial", "rewarded", which scripts
// see as "Ad:banner", ...; their buttons run "AdClose" and "AdClick").
//
//   banner        a strip along the bottom, shown while the game wants it and one has loaded;
//   interstitial  full screen, "AdClose" closes it at once, it closes itself after 5 s, and a
//                 press on its body ("AdClick") counts as leaving the application;
//   rewarded      full screen with a 5 s countdown, then the earned-reward notice and the close;
//                 closed early ("AdClose"), it pays nothing.
// Interstitials are capped as an ads network caps them on its side: for the first
// kFirstPlayHold seconds of a run (a newcomer meets the game before any ad), and for
// `interstitialGap` seconds after each interstitial closes, none is reported loaded (so the
// game's own checks pass it by) and none shows. A gap of 0 lifts the cap altogether (tests).
// Loads finish after a short delay of real time; with the network off they fail instead, so
// nothing ever loads. While a full-screen ad is up the game clock stands still, as a phone's
// ads network pauses the game. A house ad's "Show me in the game" ("AdShowMe") closes it and
// asks the game to open the feature it advertises.
#pragma once

#include "platform/ads.h"
#include "platform/engine.h"

#include <algorithm>
#include <string>

namespace wf::eng {

class HouseAds : public Ads {
 public:
  static constexpr double kLoadSeconds = 0.6;
  static constexpr double kInitSeconds = 0.3;
  static constexpr double kInterstitialSeconds = 5.0;
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr int kCanvasOrder = 1000;
  // Three minutes between two: more often, players leave the game rather than the ad.
  static constexpr double kDefaultInterstitialGap = 180.0;
  static constexpr double kFirstPlayHold = 300.0;

  explicit HouseAds(bool networkUp, double interstitialGap = kDefaultInterstitialGap)
      : networkUp_(networkUp), interstitialGap_(interstitialGap) {}
  ~HouseAds() override;

  void setPauseWhileFullScreen(bool on) override { pause_ = on; }
  void initialize(std::function<void()> done) override;
  void requestBanner(const std::string& unitId, const AdRequest& request) override;
  void showBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  void requestInterstitial(const std::string& unitId, const AdRequest& request) override;
  bool interstitialLoaded() const override {
    return interstitial_.state == State::Loaded && !capped();
  }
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
  void showMePressed();
  // The game's side of "Show me in the game": whether it can open what `link` names from
  // where the player is (go false), or open it (go true). Links: "jungle", "minigames",
  // "guns", "second_gun".
  using ShowMe = std::function<bool(const std::string& link, bool go)>;
  void setShowMe(ShowMe showMe) { showMe_ = std::move(showMe); }

  bool fullScreenUp() const { return showing_ != Showing::None; }
  void setInterstitialGap(double seconds) { interstitialGap_ = seconds; }
  // The frequency cap holds interstitials back now.
  bool capped() const {
    if (interstitialGap_ <= 0) return false;
    return runSeconds_ < std::max(interstitialGap_, kFirstPlayHold) ||
           sinceInterstitial_ < interstitialGap_;
  }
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
  double interstitialGap_;
  ShowMe showMe_;
  double runSeconds_ = 0;           // since the stand-in first ticked
  double sinceInterstitial_ = 1e9;  // since the last interstitial closed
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
