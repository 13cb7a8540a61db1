#include "services/admob_controller.h"

#include "platform/analytics.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <sstream>

namespace wf {

namespace {

struct Payout {
  const char* panel;
  const char* event;
  void (*pay)(int amount);
  int amount;
};
constexpr Payout kPayouts[] = {
    {"VideoRewardCoins", "CoinReward", [](int n) { Wallet().grant(n, Save::NextCommit); }, 50},
    {"VideoRewardEnergy", "EnergyReward", [](int n) { key::Energy.add(n); }, 1},
    {"VideoRewardBullets", "BulletReward", [](int n) { key::CartridgeStock.add(n); }, 10},
};

struct Click {
  const char* screen;
  const char* event;
};
constexpr Click kClicks[] = {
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

std::string amountText(double amount) {
  std::ostringstream s;
  s << amount;
  return s.str();
}

}  // namespace

std::string AdmobController::ClickEvent(const std::string& adScreen) {
  for (const Click& c : kClicks)
    if (adScreen == c.screen) return c.event;
  return {};
}

void AdmobController::created() {
  if (!claimSingleton(this, Instance)) return;
  index = key::NextVideoReward.get();
  CompRef<AdmobController> self = object().getRef<AdmobController>();
  ads().listener = [self](const AdNotice& n) {
    if (AdmobController* c = self.get()) c->pending_.push_back(n);
  };
}

void AdmobController::start() {
  if (Instance.get() != this) return;
  ads().setPauseWhileFullScreen(true);
  AdConfiguration config;
  config.testDeviceIds = {kSimulatorDeviceId, testDeviceId};
  ads().setRequestConfiguration(config);
  CompRef<AdmobController> self = object().getRef<AdmobController>();
  ads().initialize([self] {
    // Whatever the status; the network may answer off the game's thread, so the loads wait
    // for the next frame step.
    if (AdmobController* c = self.get())
      c->nextFrame_.push_back([c] {
        c->initialized_ = true;
        c->RequestBannerAd();
        c->RequestAndLoadInterstitialAd();
        c->RequestAndLoadRewardedAd();
      });
  });
}

bool AdmobController::bannerUnwelcome() {
  const std::string screen = ScreenManager::currentScreenName();
  ScreenManager* sm = ScreenManager::Instance.get();
  return screen == ScreenList::LOADING_PANEL || (sm && !sm->splash.empty() && screen == sm->splash);
}

// Follows the screen under the banner: off while an unwelcome screen is up, back to the last
// wish after it.
void AdmobController::placeBanner() {
  const bool off = bannerUnwelcome();
  if (off == bannerKeptOff_) return;
  bannerKeptOff_ = off;
  if (!bannerView) return;
  if (off)
    ads().hideBanner();
  else if (!bannerHidden_)
    ads().showBanner();
}

void AdmobController::update() {
  if (Instance.get() == this) placeBanner();
  // By index and on copies: a handler may request an ad, whose notice lands in the lists.
  auto actions = std::move(nextFrame_);
  nextFrame_.clear();
  for (auto& a : actions) a();
  auto notices = std::move(pending_);
  pending_.clear();
  for (const AdNotice& n : notices) handle(n);
}

void AdmobController::onDestroy() {
  if (Instance.get() == this) ads().listener = nullptr;
}

AdRequest AdmobController::CreateAdRequest() const {
  AdRequest r;
  r.testDevices = {kSimulatorDeviceId, testDeviceId};
  if (!keyword.empty()) r.keywords = {keyword};
  r.childDirected = false;
  r.extras = {{"color_bg", "9B30FF"}};
  return r;
}

std::string AdmobController::unit(const std::string& own, const std::string& test) const {
  return TestMode ? test : own;
}

void AdmobController::RequestBannerAd() {
  if (bannerView) ads().destroyBanner();
  bannerView = true;
  ads().requestBanner(unit(androidBanner, testBanner), CreateAdRequest());
  // A hunt that asked for no banner before the network was ready keeps it away.
  if (bannerHidden_ || bannerKeptOff_) ads().hideBanner();
}

void AdmobController::ShowBanner() {
  bannerHidden_ = false;
  if (!bannerView) {
    RequestBannerAd();
    return;
  }
  if (!bannerKeptOff_) ads().showBanner();
}

void AdmobController::HideBanner() {
  bannerHidden_ = true;
  if (bannerView) ads().hideBanner();
}

void AdmobController::DestroyBannerAd() {
  // The reference stays: ShowBanner then shows nothing until a new request.
  if (bannerView) ads().destroyBanner();
}

void AdmobController::RequestAndLoadInterstitialAd() {
  if (interstitialAd) ads().destroyInterstitial();
  interstitialAd = true;
  ads().requestInterstitial(unit(androidInterstitial, testInterstitial), CreateAdRequest());
}

// The network holds the ads: one that was never requested, or was destroyed, is not loaded
// there, so the loaded tests and the shows ask it directly.
void AdmobController::ShowInterstitialAd() {
  if (IsInterstitialLoaded()) ads().showInterstitial();
}

bool AdmobController::IsInterstitialLoaded() const { return ads().interstitialLoaded(); }

void AdmobController::DestroyInterstitialAd() {
  if (interstitialAd) ads().destroyInterstitial();
  interstitialAd = false;
}

void AdmobController::RequestAndLoadRewardedAd() {
  rewardedAd = true;
  ads().requestRewarded(unit(androidRewarded, testRewarded), CreateAdRequest());
}

void AdmobController::ShowRewardedAd() { ads().showRewarded(); }

bool AdmobController::IsRewardedLoaded() const { return ads().rewardedLoaded(); }

void AdmobController::RequestAndLoadRewardedInterstitialAd() {
  CompRef<AdmobController> self = object().getRef<AdmobController>();
  ads().requestRewardedInterstitial(
      testRewardedInterstitial, CreateAdRequest(), [self](bool delivered, const std::string&) {
        if (AdmobController* c = self.get()) {
          c->rewardedInterstitialAd = delivered;
          c->nextFrame_.push_back([] {});
        }
      });
}

void AdmobController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) return;
  CompRef<AdmobController> self = object().getRef<AdmobController>();
  // This format pays nothing in this game.
  ads().showRewardedInterstitial([self](const AdReward&) {
    if (AdmobController* c = self.get()) c->nextFrame_.push_back([] {});
  });
}

void AdmobController::handle(const AdNotice& n) {
  Log& log = gameLog();
  switch (n.event) {
    case AdEvent::BannerLoaded: log.line("HandleAdLoaded event received."); break;
    case AdEvent::BannerFailed:
      log.line("HandleFailedToReceiveAd event received with message: " + n.message);
      break;
    case AdEvent::BannerOpened: log.line("HandleAdOpened event received"); break;
    case AdEvent::BannerClosed: log.line("HandleAdClosed event received"); break;
    case AdEvent::BannerLeftApplication: log.line("HandleAdLeftApplication event received"); break;
    case AdEvent::InterstitialLoaded: log.line("HandleInterstitialLoaded event received."); break;
    case AdEvent::InterstitialFailed:
      log.line("HandleInterstitialFailedToLoad event received with message: " + n.message);
      break;
    case AdEvent::InterstitialOpened: log.line("HandleInterstitialOpened event received"); break;
    case AdEvent::InterstitialClosed:
      log.line("HandleInterstitialClosed event received");
      RequestAndLoadInterstitialAd();
      break;
    case AdEvent::InterstitialLeftApplication: HandleInterstitialLeftApplication(); break;
    case AdEvent::RewardedLoaded: log.line("HandleRewardBasedVideoLoaded event received"); break;
    case AdEvent::RewardedFailed:
      // Not attached: a failed video stays failed until someone asks for the next one.
      break;
    case AdEvent::RewardedOpened:
      log.line("HandleRewardBasedVideoOpened event received");
      ++videosOpened_;
      if (key::FirstRewardPending.get() != 0) firstTimeVideo_ = videosOpened_;
      break;
    case AdEvent::RewardedEarned: HandleRewardBasedVideoRewarded(n.reward); break;
    case AdEvent::RewardedClosed:
      log.line("HandleRewardBasedVideoClosed event received");
      // The first-time video closed before its reward: what it owed ends with it, so the next
      // video pays (its reward arriving late still pays nothing).
      if (videosSettled_ < videosOpened_ && videosOpened_ == firstTimeVideo_ &&
          key::FirstRewardPending.get() != 0)
        key::FirstRewardPending.set(0);
      RequestAndLoadRewardedAd();
      break;
    case AdEvent::RewardedInterstitialDismissed:
    case AdEvent::RewardedInterstitialFailedToPresent:
      rewardedInterstitialAd = false;
      break;
    case AdEvent::RewardedInterstitialPresented: break;
  }
}

void AdmobController::HandleRewardBasedVideoRewarded(const AdReward& reward) {
  // One settlement per opened video: a repeated earned notice, or one with no video behind
  // it, pays nothing.
  if (videosSettled_ < videosOpened_) {
    videosSettled_ = videosOpened_;
    if (key::FirstRewardPending.get() == 0 && videosSettled_ != firstTimeVideo_)
      pay();
    else
      key::FirstRewardPending.set(0);
  }
  gameLog().line("HandleRewardBasedVideoRewarded event received for " + amountText(reward.amount) +
                 " " + reward.type);
}

void AdmobController::pay() {
  if (index >= 0 && index < 3) {
    const Payout& p = kPayouts[index];
    std::string back = ScreenManager::currentScreenName();
    if (SceneObject* panel = ScreenManager::SetActive("Canvas", p.panel))
      if (BackTarget* e = panel->get<BackTarget>()) e->goBackPanel = back;
    analytics().logEvent(p.event, "reward", 1);
    p.pay(p.amount);
  }
  // A stored kind outside the rotation (an old or damaged profile) starts it again instead
  // of counting away from it for ever.
  index = index >= 0 && index + 1 < 3 ? index + 1 : 0;
  key::NextVideoReward.set(index);
}

void AdmobController::HandleInterstitialLeftApplication() {
  std::string event = ClickEvent(key::InterstitialFrom.get());
  if (!event.empty()) analytics().logEvent(event, "adClick", 1);
}

}  // namespace wf
