/*
 * Slides a cover across the canvas with input switched off, then brings up what comes after it.
 * Activate starts the motion, update carries it on frame by frame, and two delayed calls finish it
 * 2.5 seconds after arrival. From the menu the end of the slide starts loading the hunt scene;
 * elsewhere it shows the heads-up screen and refreshes the gun from the saved bag.
 */
#include "commands/loading_slide.h"

#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "platform/analytics.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "commands/loading.h"
#include "profile/profile_keys.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "services/admob_controller.h"

#include <glm/geometric.hpp>

namespace wf {

namespace {

constexpr float kArrived = 0.5f;     // canvas pixels, in the screen plane only
constexpr double kRest = 2.0;        // the slide rests this long once it has arrived
constexpr double kToLoading = 0.5;   // and this long more before what follows

Gun* currentHuntGun() {
  SceneObject* player = engine().findWithTag("Player");
  GunManager* manager = player ? player->getInChildren<GunManager>() : nullptr;
  return manager ? manager->CurrentGun() : nullptr;
}

}  // namespace

SceneObject* findLoadingSlide() { return engine().findPath("Canvas/LoadingSlide"); }

void setInputEnabled(bool on) {
  SceneObject* events = engine().find("EventSystem");
  InputDispatcher* dispatcher = events ? events->get<InputDispatcher>() : nullptr;
  if (!dispatcher) {
    gameLog().error("No input dispatcher on EventSystem.");
    return;
  }
  dispatcher->setEnabled(on);
}

// The delayed calls go by these names, so they must match the strings given to invoke.
LoadingSlide::LoadingSlide() {
  expose("Deactivate", [this] { Deactivate(); });
  expose("Loading", [this] { Loading(); });
}

void LoadingSlide::Activate() {
  // With a relay set, that slide does the whole job; this one neither moves nor touches input.
  if (LoadingSlide* slide = relay.get()) {
    slide->Activate();
    return;
  }
  moving = true;
  object().setActive(true);
  setInputEnabled(false);
}

void LoadingSlide::update() {
  if (!moving || relay.exists()) return;
  SceneObject* goal = lastPosition.get();
  if (!goal) {
    gameLog().error(object().name() + " has no end position to slide to.");
    moving = false;
    return;
  }
  Vec3 here = transform().position();
  Vec3 there = goal->transform().position();
  // Depth is left out, so a goal on another z still counts as reached.
  if (glm::length(Vec2(there) - Vec2(here)) < kArrived) {
    moving = false;
    invoke("Deactivate", kRest);
    return;
  }
  Vec3 step = there - here;
  float dist = glm::length(step);
  float reach = speed * gameClock().deltaTime();
  // The last step lands on the goal instead of passing it: with a reach of 30 and 20 left it goes
  // straight there, with 120 left it covers a quarter. The arrival test keeps dist at 0.5 or more,
  // so the division never meets zero.
  transform().setPosition(reach >= dist ? there : here + step * (reach / dist));
}

// The slide stays on screen until what follows it is shown: hidden any earlier, the screen it
// covers (the wave choice with its Hunt! greyed) would flash back for half a second.
void LoadingSlide::Deactivate() { invoke("Loading", kToLoading); }

void LoadingSlide::Loading() {
  object().setActive(false);
  // Back at the start, so the next Activate has a way to travel.
  if (SceneObject* home = startPosition.get()) transform().setPosition(home->transform().position());
  setInputEnabled(true);
  if (engine().activeSceneName() == "MainMenu") {
    ProcessInterstitial();
    const std::string scene = key::HuntScene.get();
    gameLog().line("Screen: " + scene);
    AdmobController* ads = AdmobController::Instance.get();
    if (ads && ads->IsInterstitialLoaded()) {
      key::InterstitialFrom.set(scene == "WaveMode" ? "WaveLoading" : "InfinityLoading");
      ads->ShowInterstitialAd();
      analytics().logEvent("Hunt_ad", "ad_shown", 1);
    }
    return;
  }
  ScreenManager::SetActive("Canvas", ScreenList::HUD_PANEL);
  if (auto* sm = ScreenManager::Instance.get()) sm->CurrentScreen(ScreenList::GAMEPLAY);
  if (Gun* gun = currentHuntGun()) {
    // The gun holds its own copy of the bag; it is refreshed before Reload so that an empty gun
    // reloads against the saved count.
    gun->bagCapacity = key::BagCapacity.get();
    gun->bag = key::BagCartridges.get();
    if (gun->ammo <= 0) gun->Reload();
    gun->IsBagEmpty(false);
  }
  ScreenManager::GamePlay();
}

void LoadingSlide::ProcessInterstitial() {
  SceneObject* panel = ScreenManager::SetActive("Canvas", ScreenList::LOADING_PANEL);
  // Inside this class plain Loading means the method, hence the qualified name.
  wf::Loading* loading = panel ? panel->get<wf::Loading>() : nullptr;
  if (!loading) {
    gameLog().error("LoadingPanel has no Loading.");
    return;
  }
  loading->sceneName = key::HuntScene.get();
  loading->loading = true;
}

}  // namespace wf
