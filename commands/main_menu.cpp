/*
 * Runs the menu's start: stored defaults first, then a delayed sequence that schedules the reward
 * or spin, acts on at most one navigation flag, and considers the prompts only when no flag was
 * up. Each popup takes two steps: a public method that a delayed call can reach by name reports
 * its moment, and a private one opens the popup once the line gives it its turn. The expected name
 * must reach the line before the ready report, and the same operation string has to be used in
 * both. Claiming the reward leads on to the spin popup by itself.
 */
#include "commands/main_menu.h"

#include "minigames/mini_game_manager.h"
#include "platform/input.h"
#include "platform/media.h"
#include "platform/prefs.h"
#include "progression/unlocking.h"
#include "commands/loading_slide.h"
#include "commands/startup_popups.h"
#include "profile/profile_keys.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "services/admob_controller.h"

#include <string>

namespace wf {

namespace {

// Shows `screen` alone with its back target `back`, as a command would.
SceneObject* showWithBack(const std::string& screen, const std::string& back) {
  return ButtonCommands::showBack(screen, back);
}

// Only raises a request on the screen's ModeUnlocking; the check itself is left to that component.
// A null screen is accepted, so the result of showWithBack can be passed straight in.
void checkLocations(SceneObject* shown) {
  if (!shown) return;
  if (auto* mode = shown->get<ModeUnlocking>()) mode->check = true;
}

// Reads a flag and, when it is up, takes it down: each flag is acted on once.
bool takeFlag(const char* key) {
  // Exactly 1 counts as up. A flag that is absent or holds another value is left as it is.
  if (prefs().getInt(key) != 1) return false;
  prefs().setInt(key, 0);
  return true;
}

}  // namespace

// These strings are what invoke is given later, so a renamed operation must change here, at its
// scheduling call and in its inTurn call together.
MainMenu::MainMenu() {
  expose("StartSequence", [this] { StartSequence(); });
  expose("FirstTimeReward", [this] { FirstTimeReward(); });
  expose("freespin", [this] { freespin(); });
  expose("openrateuspopup", [this] { openrateuspopup(); });
  expose("opensharepopup", [this] { opensharepopup(); });
}

// The defaults go in before the sequence is queued because StartSequence reads the music volume
// from the profile.
void MainMenu::created() {
  if (auto* self = ScreenManager::Instance.get()) self->CurrentScreen(ScreenList::MAIN_MENU_PANEL);
  InstallFirstRunValues();
  // The rest waits for the scene to start: every other component of the scene has been made
  // by then (the start has been counted), and the splash has taken the screen if it shows.
  invoke("StartSequence", 0);
}

// The delay is the screen manager's lifeTime, or 4.0 without a manager. The reward or spin is
// scheduled even when a navigation flag opens another screen; only the rating and sharing prompts
// give way to it.
void MainMenu::StartSequence() {
  ScreenManager* sm = ScreenManager::Instance.get();
  const double delay = sm ? sm->lifeTime : 4.0;
  if (SceneObject* music = engine().find("BackgroundMusic"))
    // The loop may already be playing (it starts with the scene): its volume changes too.
    if (auto* source = music->get<SoundSource>()) source->setVolume(key::MusicVolume.get());
  scheduleRewardOrSpin(delay);
  if (!actOnNavigationFlag()) schedulePrompts(delay);
  if (AdmobController* ads = AdmobController::Instance.get()) {
    ads->ShowBanner();
    ads->RequestAndLoadInterstitialAd();
  }
}

void MainMenu::InstallFirstRunValues() {
  Prefs& p = prefs();
  // Presence is tested, not value, so energy that has been spent down to 0 is not filled up again
  // at the next start.
  if (!key::Energy.present(p)) key::Energy.set(7, p);
  if (!key::SelectedBag.present(p)) key::SelectedBag.set(-1, p);
  // The music volume stands for both volumes: if it is present, the sound volume is not looked at.
  if (!key::MusicVolume.present(p)) {
    key::MusicVolume.set(1.0f, p);
    key::SoundVolume.set(1.0f, p);
    p.commit();
  }
  if (!key::SelectedState.present(p)) key::SelectedState.set(1, p);
  if (!key::NewestState.present(p)) key::NewestState.set(1, p);
}

// The name is announced to the line before `now` can run, because `now` ends in inTurn, which
// reports the same name as ready. Once the splash has been shown the delay is dropped.
void MainMenu::nowOrAfter(const char* op, double delay, void (MainMenu::*now)()) {
  if (StartupPopups* line = popups.get()) line->expect(op);
  if (ScreenManager::SplashShown)
    (this->*now)();
  else
    invoke(op, delay);
}

// `run` may be called long after this returns, so it looks the menu up again through its reference
// and does nothing if the menu is gone.
void MainMenu::inTurn(const char* op, void (MainMenu::*open)()) {
  // The line outlives nothing of the menu's, but it holds no bare pointer to it either.
  auto run = [self = object().getRef<MainMenu>(), open] {
    if (MainMenu* menu = self.get()) (menu->*open)();
  };
  if (StartupPopups* line = popups.get())
    line->ready(op, run);
  else
    run();
}

// Until the starter kit is claimed the spin is not scheduled, since ClaimReward opens it
// afterwards. The reward waits out the delay even when the splash was shown earlier, unlike the
// operations that go through nowOrAfter.
void MainMenu::scheduleRewardOrSpin(double delay) {
  if (!key::StarterKitClaimed.present()) {
    if (StartupPopups* line = popups.get()) line->expect("FirstTimeReward");
    invoke("FirstTimeReward", delay);
    return;
  }
  nowOrAfter("freespin", delay, &MainMenu::freespin);
}

// The order of the tests is the priority. Only the first raised flag is taken down; a lower one
// stays up for the next call.
bool MainMenu::actOnNavigationFlag() {
  if (takeFlag(key::OpenJungleStates.name)) {
    if (key::JungleOpen.get() != 0) {
      key::HuntScene.set("InfinityMode");
      const bool wave = key::HuntScene.get() == "WaveMode";
      SceneObject* shown =
          showWithBack(wave ? ScreenList::SELECT_WAVE_PANEL : ScreenList::SELECT_INFINITY_PANEL,
                       ScreenList::MAIN_MENU_PANEL);
      if (shown)
        if (auto* states = shown->get<InfinityUnlocking>()) states->reload = true;
    } else {
      // The jungle is not owned yet, so the player gets the location choice, where it can be
      // bought.
      checkLocations(showWithBack(ScreenList::SELECT_MODE_PANEL, ScreenList::MAIN_MENU_PANEL));
    }
    return true;
  }
  if (takeFlag(key::OpenMiniGames.name)) {
    // The back target is the current screen, not a fixed one, because this can also run while the
    // menu is already up.
    showWithBack(ScreenList::MINI_GAME, ScreenManager::currentScreenName());
    return true;
  }
  if (takeFlag(key::OpenGunUpgrades.name)) {
    // The same choice as behind the location buttons, but with the main menu as the way back.
    const std::string& screen = key::SelectedGun.get() != 0 ? ScreenList::SELECT_WEAPON2_PANEL
                         : key::Gun1Owned.get() != 0 ? ScreenList::SELECT_WEAPON1_PANEL
                                                     : ScreenList::SELECT_WEAPON1_CONFIRM_PANEL;
    showWithBack(screen, ScreenList::MAIN_MENU_PANEL);
    return true;
  }
  if (takeFlag(key::OpenPlaces.name)) {
    checkLocations(showWithBack(ScreenList::SELECT_MODE_PANEL, ScreenList::MAIN_MENU_PANEL));
    return true;
  }
  if (takeFlag(key::OpenSecondGun.name)) {
    showWithBack(key::Gun2Owned.get() != 0 ? ScreenList::SELECT_WEAPON2_PANEL
                                           : ScreenList::SELECT_WEAPON2_CONFIRM_PANEL,
                 ScreenList::MAIN_MENU_PANEL);
    return true;
  }
  return false;
}

void MainMenu::schedulePrompts(double delay) {
  const int played = key::Starts.get();
  // A start that was never counted is no fifth start: without this a profile whose starts
  // are not counted would be asked to rate the game at every visit to the menu.
  if (played <= 0) return;
  // At start 10 the rating is due, at 11 sharing. At 55 both fit and the rating wins; sharing gets
  // that start only once the rating is done.
  if (key::RatingDone.get() == 0 && played % 5 == 0)
    nowOrAfter("openrateuspopup", delay, &MainMenu::openrateuspopup);
  else if (key::SharePromptShown.get() == 0 && played % 11 == 0)
    nowOrAfter("opensharepopup", delay, &MainMenu::opensharepopup);
}

void MainMenu::update() {
  // A developer aid: the loading slide on its own, through this screen's relay.
  if (!input().keyDown(Key::L)) return;
  SceneObject* relay = object().findChild(kLoadingSlideRelay);
  LoadingSlide* move = relay ? relay->get<LoadingSlide>() : nullptr;
  if (move)
    move->Activate();
  else
    gameLog().error(object().name() + " has no loading slide relay.");
}

// A badge that is not set or no longer exists is skipped.
void MainMenu::disableallrewards() {
  for (ObjectRef* badge : {&coinreward, &energyreward, &bulletreward})
    if (SceneObject* o = badge->get()) o->setActive(false);
}

void MainMenu::FirstTimeReward() {
  inTurn("FirstTimeReward", &MainMenu::offerFirstTimeReward);
}

void MainMenu::offerFirstTimeReward() {
  // Asked again because the kit may have been claimed between scheduling and this turn; input is
  // then left as it is.
  if (key::StarterKitClaimed.present()) return;
  setInputEnabled(true);
  AdmobController* ads = AdmobController::Instance.get();
  // The panel depends on whether a rewarded video is loaded at this moment; without an ad
  // controller it is the second panel.
  const bool video = ads && ads->IsRewardedLoaded();
  if (SceneObject* offer = ScreenManager::GetChild(
          "Canvas", video ? ScreenList::REWARD_PANEL : ScreenList::REWARD_PANEL_2))
    offer->setActive(true);
}

void MainMenu::freespin() {
  inTurn("freespin", &MainMenu::showFreeSpin);
}

void MainMenu::showFreeSpin() {
  setInputEnabled(true);
  if (MiniGameManager* hub = minigame.get())
    hub->showfirstspinpopup();
  else
    gameLog().error("MainMenu: no mini-game hub for the free spin.");
}

void MainMenu::openrateuspopup() { inTurn("openrateuspopup", &MainMenu::showRatingPrompt); }

void MainMenu::showRatingPrompt() {
  showWithBack(ScreenList::RATE_US_POPUP, ScreenList::MAIN_MENU_PANEL);
}

void MainMenu::opensharepopup() { inTurn("opensharepopup", &MainMenu::showSharePrompt); }

// Marked as shown on opening, whatever the player answers, so schedulePrompts does not pick it
// again.
void MainMenu::showSharePrompt() {
  showWithBack(ScreenList::SHARE_POPUP, ScreenList::MAIN_MENU_PANEL);
  key::SharePromptShown.set(1);
}

// Static, so it has no `minigame` member to use and looks the hub up itself. Existing cartridge
// stock is kept, while the bag's count is overwritten. The claimed mark is committed before a
// video starts.
void MainMenu::ClaimReward(bool watchVideo) {
  if (!key::CartridgeStock.present()) key::CartridgeStock.set(93);
  key::BagCartridges.set(7);
  ScreenManager::SetActive("Canvas", ScreenList::MAIN_MENU_PANEL);
  key::StarterKitClaimed.set(1);
  prefs().commit();
  if (watchVideo) {
    key::FirstRewardPending.set(1);
    if (AdmobController* ads = AdmobController::Instance.get()) ads->ShowRewardedAd();
  }
  if (MiniGameManager* hub = findMiniGameManager())
    hub->showfirstspinpopup();
  else
    gameLog().error("No mini-game hub on MiniGames.");
}

}  // namespace wf
