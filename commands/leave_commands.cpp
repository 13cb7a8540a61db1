// Leaving a hunt: restart, back to the menu, and the follow-up popups' ways to the menu
// scene's weapon and location screens. Every way out banks the hunt's coins and score first,
// so nothing earned is lost by leaving.
#include "hunt/hunt_controller.h"
#include "platform/analytics.h"
#include "platform/prefs.h"
#include "commands/hunt_commands.h"
#include "commands/loading.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "services/admob_controller.h"

#include <string>

namespace wf {

namespace {

bool waveScene() { return engine().activeSceneNumber() == 1; }

// Null when no controller exists. The helpers below then show and request nothing, and
// interstitialLoaded is false, so leaving a hunt does not depend on ads.
AdmobController* adsController() { return AdmobController::Instance.get(); }

bool interstitialLoaded() {
  AdmobController* ads = adsController();
  return ads && ads->IsInterstitialLoaded();
}

void showInterstitial() {
  if (AdmobController* ads = adsController()) ads->ShowInterstitialAd();
}

void requestRewarded() {
  if (AdmobController* ads = adsController()) ads->RequestAndLoadRewardedAd();
}

HuntController* huntController() {
  SceneObject* obj = engine().find("Player");
  return obj ? obj->get<HuntController>() : nullptr;
}

void bankAndStop() {
  // Left between a pass and its result screen: the pass counts in full first (unlocked, banked
  // with its bonus); what it banked is off the running amounts, so nothing is banked twice.
  if (HuntController* player = huntController()) player->SettlePendingResult();
  Wallet().bankLeftHunt();
  ScreenManager::Menu();
}

void quitEvent() {
  HuntController* player = huntController();
  if (!player || player->timeLeft <= 0) return;
  const std::string name = player->isWaveMode
                               ? "L1_W" + std::to_string(key::SelectedWave.index() + 1) + "_quit"
                               : "L2_W" + std::to_string(key::SelectedState.index()) + "_quit";
  analytics().logEvent(name, "quit", 1);
}

// Where the restart ad was shown from; empty leaves "AdScreen" as it was.
std::string restartContext(const std::string& screen) {
  const bool wave = waveScene();
  if (screen == ScreenList::PAUSED_PANEL) return wave ? "WavePauseRestart" : "InfinityPauseRestart";
  if (screen == ScreenList::GAME_OVER_PANEL)
    return wave ? "WaveFailRestart" : "InfinityFailRestart";
  if (wave && screen == ScreenList::SEASON_COMPLETED_MESSAGE) return "WavePassRestart";
  if (!wave && screen == ScreenList::STATE_COMPLETED_MESSAGE) return "InfinityPassRestart";
  return {};
}

void restart(ButtonCommands&, SceneObject&, ButtonTransition&) {
  if (interstitialLoaded()) {
    const std::string context = restartContext(ScreenManager::currentScreenName());
    if (!context.empty()) key::InterstitialFrom.set(context);
    showInterstitial();
    analytics().logEvent("restart_ad", "ad_shown", 1);
  }
  requestRewarded();
  if (key::Energy.get() < 1) {
    ButtonCommands::popup(ScreenList::NO_MORE_ENERGY_POPUP);
    return;
  }
  key::Energy.add(-1);
  bankAndStop();
  showLoading(engine().activeSceneName());
}

void menu(ButtonCommands&, SceneObject&, ButtonTransition&) {
  if (interstitialLoaded()) {
    key::InterstitialFrom.set(waveScene() ? "WaveMapHome" : "InfinityMapHome");
    showInterstitial();
    analytics().logEvent("home_ad", "ad_shown", 1);
  }
  requestRewarded();
  quitEvent();
  bankAndStop();
  showLoading("MainMenu");
}

void jungleSeason(ButtonCommands&, SceneObject&, ButtonTransition&) {
  requestRewarded();
  bankAndStop();
  showLoading("MainMenu");
  key::OpenJungleStates.set(1);
  if (interstitialLoaded()) showInterstitial();
}

// The three follow-ups that take the player to a menu screen: the flag tells the menu which.
ButtonCommands::Command toMenuScreen(const std::string& flag, const std::string& adEvent) {
  return [flag, adEvent](ButtonCommands&, SceneObject&, ButtonTransition&) {
    gameClock().setTimeScale(1);
    quitEvent();
    bankAndStop();
    showLoading("MainMenu");
    prefs().setInt(flag, 1);
    if (interstitialLoaded()) {
      showInterstitial();
      analytics().logEvent(adEvent, "ad_shown", 1);
    }
  };
}

ButtonCommands::Command hidePopup(const std::string& name) {
  return [name](ButtonCommands&, SceneObject&, ButtonTransition&) {
    if (SceneObject* p = ScreenManager::GetChild("Canvas", name)) p->setActive(false);
    gameClock().setTimeScale(1);
  };
}

}  // namespace

void registerLeaveCommands() {
  ButtonCommands::registerCommand("RestartButton", restart);
  ButtonCommands::registerCommand("MenuButton", menu);
  ButtonCommands::registerCommand("JungleSeasonButton", jungleSeason);
  ButtonCommands::registerCommand("GunUpgradeWave2",
                                     toMenuScreen(key::OpenGunUpgrades.name, "WeaponUpgrade_ad"));
  ButtonCommands::registerCommand("LocationUnlockWave4",
                                     toMenuScreen(key::OpenPlaces.name, "Locationunlock_ad"));
  ButtonCommands::registerCommand("WeaponUnlockWave4",
                                     toMenuScreen(key::OpenSecondGun.name, "Weaponunlock_ad"));
  ButtonCommands::registerCommand("ContinueHuntingGunUpgrade",
                                     hidePopup(ScreenList::UPGRADES_AVAILABLE_POPUP));
  ButtonCommands::registerCommand("ContinueLocationUnlock",
                                     hidePopup(ScreenList::GUN2_AVAILABLE_POPUP));
}

}  // namespace wf
