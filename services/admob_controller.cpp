#include "services/admob_controller.h"

#include "platform/ads.h"
#include "platform/prefs.h"

namespace wf {

void AdmobController::created() {
  if (!claimSingleton(this, Instance)) return;
  index = prefs().getInt("videoindex");
}

void AdmobController::RequestBannerAd() { ads().requestBanner(); }
void AdmobController::ShowBanner() { ads().showBanner(); }
void AdmobController::HideBanner() { ads().hideBanner(); }
void AdmobController::RequestAndLoadInterstitialAd() { ads().requestInterstitial(); }
void AdmobController::ShowInterstitialAd() {
  if (ads().interstitialLoaded()) ads().showInterstitial();
}
bool AdmobController::IsInterstitialLoaded() const { return ads().interstitialLoaded(); }
void AdmobController::RequestAndLoadRewardedAd() { ads().requestRewarded(); }
void AdmobController::ShowRewardedAd() { ads().showRewarded(); }
bool AdmobController::IsRewardedLoaded() const { return ads().rewardedLoaded(); }

}  // namespace wf
