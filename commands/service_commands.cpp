/*
 * Binds the ids of the ad, share, rating and leaderboard buttons to handlers. A handler that needs
 * a service fetches its Instance at press time and skips the service when that is null, so the
 * press still does the rest of its work, such as going back a screen. The two rating paths share
 * openReview, and the two video buttons share showVideo.
 */
#include "commands/service_commands.h"

#include "platform/analytics.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "services/admob_controller.h"
#include "services/facebook_integration.h"
#include "services/in_app_review_manager.h"
#include "services/play_games_script.h"
#include "services/twitter_demo.h"

namespace wf {

namespace {

using TM = ButtonCommands;

// The rating and more-games buttons pay a little while an interstitial happens to be ready.
void coinsWhileInterstitialLoaded() {
  // Only asks whether an interstitial is loaded; none is shown from here. Without a controller or
  // a loaded ad the press pays nothing.
  AdmobController* ad = AdmobController::Instance.get();
  if (ad && ad->IsInterstitialLoaded()) Wallet().grant(15, Save::NextCommit);
}

void showVideo(bool coins) {
  // Logged ahead of the controller check, so the event counts presses, including those that start
  // no video.
  analytics().logEvent("Video_ad", "video", 1);
  AdmobController* ad = AdmobController::Instance.get();
  if (!ad) {
    gameLog().line("No ads controller for a video.");
    return;
  }
  // Has to come before ShowRewardedAd. For "VideoAd" the index is left at whatever value it
  // already had.
  if (coins) ad->index = 0;
  ad->ShowRewardedAd();
}

void openReview(const std::string& storePage) {
  if (InAppReviewManager* r = InAppReviewManager::Instance.get())
    r->OpenUrlFun(storePage);
  else
    gameLog().line("No review manager for the rating.");
}

}  // namespace

void registerServiceCommands(const ServiceLinks& links) {
  TM::registerCommand("VideoAd", [](TM&, SceneObject&, ButtonTransition&) { showVideo(false); });
  TM::registerCommand("FreeCoinVideo",
                      [](TM&, SceneObject&, ButtonTransition&) { showVideo(true); });
  TM::registerCommand("ShareButton", [](TM&, SceneObject&, ButtonTransition&) {
    TM::showBack(ScreenList::SHARE_POPUP, ScreenList::MAIN_MENU_PANEL);
  });
  // The links are captured by value, so the handlers stay valid after the caller's ServiceLinks is
  // gone.
  TM::registerCommand("RateButton", [links](TM&, SceneObject& b, ButtonTransition&) {
    openReview(links.storePage);
    coinsWhileInterstitialLoaded();
    // From the main menu itself, back is the quit prompt: the rating stays on the menu.
    if (ScreenManager::currentScreenName() != ScreenList::MAIN_MENU_PANEL) TM::goBack(b);
  });
  TM::registerCommand("MoreButton", [links](TM&, SceneObject&, ButtonTransition&) {
    app().openUrl(links.moreApps);
    coinsWhileInterstitialLoaded();
  });
  TM::registerCommand("FacebookButton", [](TM&, SceneObject& b, ButtonTransition&) {
    if (FacebookIntegration* f = FacebookIntegration::Instance.get()) f->OpenFacebook();
    TM::goBack(b);
  });
  TM::registerCommand("TwitterButton", [](TM&, SceneObject& b, ButtonTransition&) {
    if (TwitterDemo* t = TwitterDemo::Instance.get()) t->startLogin();
    TM::goBack(b);
  });
  TM::registerCommand("LeaderboardButton", [](TM&, SceneObject&, ButtonTransition&) {
    if (PlayGamesScript* p = PlayGamesScript::Instance.get()) p->ShowLeaderboardsUI();
  });
  TM::registerCommand("Later", [](TM&, SceneObject& b, ButtonTransition&) { TM::goBack(b); });
  TM::registerCommand("RateUs", [links](TM&, SceneObject& b, ButtonTransition&) {
    // "RateUs" and "NoThanks" both set this flag, while "Later" leaves it as it was.
    key::RatingDone.set(1);
    openReview(links.storePage);
    TM::goBack(b);
  });
  TM::registerCommand("NoThanks", [](TM&, SceneObject& b, ButtonTransition&) {
    key::RatingDone.set(1);
    TM::goBack(b);
  });
}

}  // namespace wf
