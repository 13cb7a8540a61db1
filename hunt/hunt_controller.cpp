#include "hunt/hunt_controller.h"

#include "hunt/activity_crow.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/kill_counters.h"
#include "platform/analytics.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "services/admob_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wf {

namespace {

Gun* currentGun(const CompRef<GunManager>& manager) {
  if (!manager) return nullptr;
  return manager->CurrentGun();
}

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

void setBackTarget(SceneObject* screen, const std::string& back) {
  if (!screen) return;
  BackTarget* escape = screen->get<BackTarget>();
  if (!escape) escape = &screen->add<BackTarget>();
  escape->goBackPanel = back;
}

void setText(const CompRef<Text>& label, const std::string& s) {
  if (label) label->text = s;
}

}  // namespace

HuntController* findPlayer() {
  SceneObject* o = engine().findWithTag("Player");
  return o ? o->get<HuntController>() : nullptr;
}

HuntController::HuntController() { exposeOperations(); }

void HuntController::exposeOperations() {
  for (int n = 1; n <= 12; ++n) expose("StartWave" + std::to_string(n), [this, n] { StartWave(n); });
  expose("StartInfinity", [this] { StartInfinity(); });
  expose("SeasonCompleted", [this] { SeasonCompleted(); });
  expose("AllSeasonsCompleted", [this] { AllSeasonsCompleted(); });
  expose("StateCompleted", [this] { StateCompleted(); });
  expose("DisplaySeasonFailedMessage", [this] { DisplaySeasonFailedMessage(); });
  expose("checkweaponupdate", [this] { checkweaponupdate(); });
  expose(ScreenList::NO_CARTRIDGE_POPUP, [this] { NoCartridgePopup(); });
  expose(ScreenList::UPGRADES_AVAILABLE_POPUP, [this] { UpgradesAvailablePopup(); });
  expose(ScreenList::GUN2_AVAILABLE_POPUP, [this] { Gun2AvailablePopup(); });
  expose("continuepressed", [this] { continuepressed(); });
  expose("ProcessStates", [this] { ProcessStates(); });
  expose("ResetInfinity", [this] { ResetInfinity(); });
  expose("Jerk", [this] { Jerk(); });
}

void HuntController::start() {
  ducklist.clear();
  key::PlusOffersShown.set(1);
  audio = object().getRef<SoundSource>();
  if (audio) audio->volume = key::MusicVolume.get();
  KillCounters::Reset();
  BeginHunt(false);
  ScreenManager::GamePlay();
  if (ScreenManager::Instance) ScreenManager::Instance->CurrentScreen(ScreenList::GAMEPLAY);
  if (AdmobController* ad = AdmobController::Instance.get()) {
    ad->HideBanner();
    ad->RequestAndLoadInterstitialAd();
  }
}

void HuntController::BeginHunt(bool keepFreshSetUp) {
  over_ = false;
  pending_ = Pending::None;
  passedIndex_ = -1;
  key::HuntCoins.set(0);
  key::HuntScore.set(0);
  key::HuntBonus.set(0);
  // The results count this hunt's shots only.
  Gun::bulletcount = 0;
  Gun::oneshootcount = 0;
  // Crows shot in an earlier hunt fly again; the warning count goes on from hunt to hunt.
  engine().forEachObject([](SceneObject& o) {
    if (auto* crow = o.get<ActivityCrow>()) crow->ReturnForNewHunt();
  });
  analytics().logEvent("Gun" + std::to_string(key::SelectedGun.index() + 1), "Gun", 1);
  if (isWaveMode) {
    analytics().logEvent("Wave_Played", "wave", 1);
    const int wave = key::SelectedWave.index() + 1;
    analytics().logEvent("L1_W" + std::to_string(wave) + "_play", "levelwave", 1);
    const WaveGoal goal = waveGoal(wave);
    const bool fresh = KillCounters::Killed == 0 && KillCounters::Target == goal.target && timeLeft == goal.seconds;
    if (!keepFreshSetUp || !fresh) StartWave(wave);
    return;
  }
  analytics().logEvent("Infinity_Played", "wave", 1);
  const WaveGoal goal = stateGoal(key::SelectedState.index());
  const bool fresh = KillCounters::Killed == 0 && KillCounters::Target == goal.target && timeLeft == goal.seconds;
  if (keepFreshSetUp && fresh) return;
  // StartInfinity() sends the state's "_play" event; a fresh set-up has sent it already.
  if (keepFreshSetUp) ResetInfinity();
  StartInfinity();
}

void HuntController::developerKeys() {
  if (input().keyDown(Key::T)) timeLeft += 300;
  if (input().keyDown(Key::Y))
    if (Gun* gun = currentGun(gunManager)) gun->ammo += 50;
  if (input().keyDown(Key::C)) KillCounters::Killed = KillCounters::Target;
}

void HuntController::update() {
  developerKeys();
  if (!ScreenManager::Started) return;
  if (!clockHeld) timeLeft -= gameClock().deltaTime();
  updateReadouts();
  checkOutcome();
  applyRecoil();
}

// The read-outs follow the store and the counters every frame; a label is written anew only
// when what it shows has changed.
void HuntController::updateReadouts() {
  static const std::string kCoins = key::HuntCoins.name, kScore = key::HuntScore.name;
  Gun* gun = currentGun(gunManager);
  int minutes = static_cast<int>(timeLeft / 60.0f);
  int seconds = static_cast<int>(std::fmod(timeLeft, 60.0f));
  Shown now{gun ? gun->ammo : 0,        gun ? gun->bag : 0,  minutes,
            seconds,                    prefs().getInt(kCoins), prefs().getInt(kScore),
            KillCounters::Killed,           KillCounters::Target};
  bool first = !shownOnce_;
  shownOnce_ = true;
  if (gun && (first || now.ammo != shown_.ammo || now.bag != shown_.bag))
    setText(bulletText, std::to_string(now.ammo) + "/" + std::to_string(now.bag));
  if (first || now.minutes != shown_.minutes || now.seconds != shown_.seconds)
    setText(timeText, twoDigits(minutes) + ":" + twoDigits(seconds));
  if (first || now.coins != shown_.coins) setText(coinText, std::to_string(now.coins));
  if (first || now.score != shown_.score) setText(scoreText, std::to_string(now.score));
  if (isWaveMode && (first || now.killed != shown_.killed || now.target != shown_.target))
    setText(duckText, std::to_string(now.killed) + "/" + std::to_string(now.target));
  shown_ = now;
}

void HuntController::checkOutcome() {
  Gun* gun = currentGun(gunManager);
  if (gun && gun->IsBagEmpty() && timeLeft > 0) {
    ScreenManager::Menu();
    invoke(ScreenList::NO_CARTRIDGE_POPUP, 1.0);
  }
  if (ActivityCrow::WarningCounter > 3) {
    ActivityCrow::WarningCounter = 0;
    over_ = true;
    ScreenManager::Menu();
    analytics().logEvent("LowBullets", "bullet", 1);
    DisplaySeasonFailedMessage();
    // The hunt has failed: a time out or a pass in the same frame must not show a second result
    // (the bonus coins would be added twice, or a failed wave banked and unlocked).
    return;
  }
  if (timeLeft <= 0) {
    ScreenManager::Menu();
    over_ = true;
    timeLeft = 0;
    if (isWaveMode)
      analytics().logEvent("L1_W" + std::to_string(key::SelectedWave.index() + 1) + "_fail", "fail",
                           1);
    else
      analytics().logEvent("L2_W" + std::to_string(key::SelectedState.index()) + "_fail", "fail",
                           1);
    DisplaySeasonFailedMessage();
  } else if (KillCounters::Killed >= KillCounters::Target) {
    if (isWaveMode) {
      ScreenManager::Menu();
      int w = key::SelectedWave.index();
      analytics().logEvent("L1_W" + std::to_string(w + 1) + "_pass", "pass", 1);
      if (w == 11 && key::LastWavePassed.get() == 0) {
        awaitResult(Pending::AllSeasons, w, false);
        key::LastWavePassed.set(1);
      } else {
        awaitResult(Pending::Season, w, true);
      }
      return;
    }
    int n = key::SelectedState.index();
    if (n <= 25) {
      analytics().logEvent("L2_W" + std::to_string(n) + "_pass");
      ScreenManager::Menu();
      awaitResult(Pending::State, n, true);
    } else if (!infinityPassSent_) {
      // The last state never ends in a pass; it is celebrated once and hunted until time runs out.
      analytics().logEvent("L2_W" + std::to_string(n) + "_pass");
      infinityPassSent_ = true;
    }
  }
}

namespace {
constexpr float kRecoilFramesPerSecond = 60.0f;
}  // namespace

void HuntController::applyRecoil() {
  if (!jerk) return;
  Gun* gun = currentGun(gunManager);
  if (!gun) return;
  transform().rotate(Vec3(1, 0, 0), -xRot, true);
  // The gun's recovery is given per frame of a 60 Hz display; scaling it by the frame's time
  // makes the kick last as long at 30 or 120 frames a second.
  const float recovered = gun->quickness * gameClock().deltaTime() * kRecoilFramesPerSecond;
  xRot = std::clamp(xRot - recovered, 0.0f, std::max(gun->jerkPitch, 0.0f));
  if (xRot <= 0) {
    jerk = false;
    xRot = gun->jerkPitch;
  }
}

void HuntController::Jerk() {
  if (Gun* gun = currentGun(gunManager)) xRot = gun->jerkPitch;
  jerk = true;
}

void HuntController::UpgradesAvailablePopup() {
  if (SceneObject* p = ScreenManager::GetChild("Canvas", ScreenList::UPGRADES_AVAILABLE_POPUP))
    p->setActive(true);
}

void HuntController::Gun2AvailablePopup() {
  if (SceneObject* p = ScreenManager::GetChild("Canvas", ScreenList::GUN2_AVAILABLE_POPUP))
    p->setActive(true);
}

void HuntController::NoCartridgePopup() {
  if (SceneObject* p = ScreenManager::GetChild("Canvas", ScreenList::NO_CARTRIDGE_POPUP))
    p->setActive(true);
}

SceneObject* HuntController::OpenChoice() {
  // On the choice the hunt is left behind: a pass still on its way to its screen counts now.
  SettlePendingResult();
  const std::string& choice =
      isWaveMode ? ScreenList::SELECT_WAVE_PANEL : ScreenList::SELECT_INFINITY_PANEL;
  SceneObject* shown = ScreenManager::SetActive("Canvas", choice);
  // Back from the choice is the bag screen, and back from there the choice: the way the
  // player goes now, whatever an earlier visit (a run-dry, say) left on them.
  setBackTarget(shown, ScreenList::BAG_CONFIRM_PANEL);
  setBackTarget(ScreenManager::GetChild("Canvas", ScreenList::BAG_CONFIRM_PANEL), choice);
  return shown;
}

void HuntController::continuepressed() {
  std::string remembered = ScreenManager::currentScreenName();
  OpenChoice();
  AdmobController* ad = AdmobController::Instance.get();
  if (ad && ad->IsInterstitialLoaded()) {
    bool waveScene = engine().activeSceneNumber() == 1;
    std::string context;
    if (remembered == ScreenList::PAUSED_PANEL)
      context = waveScene ? "WavePauseMenu" : "InfinityPauseMenu";
    else if (remembered == ScreenList::GAME_OVER_PANEL)
      context = waveScene ? "WaveFailMenu" : "InfinityFailMenu";
    else if (remembered == (waveScene ? ScreenList::SEASON_COMPLETED_MESSAGE
                                      : ScreenList::STATE_COMPLETED_MESSAGE))
      context = waveScene ? "WavePassMenu" : "InfinityPassMenu";
    if (!context.empty()) key::InterstitialFrom.set(context);
    ad->ShowInterstitialAd();
    analytics().logEvent("Continue_ad", "ad_shown", 1);
  }
  if (ad) ad->RequestAndLoadRewardedAd();
}

}  // namespace wf
