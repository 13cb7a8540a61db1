/*
 * Builds a game for each scene and steers it, through stored values, button presses and direct
 * changes to game objects, to the moment to be drawn. A builder returns its harness even when the
 * scene was not reached, so a caller must check that the error text is empty before timing
 * anything. The wheel and the shooting games also set keepGoing, which holds raw pointers into the
 * harness's engine: it must not be called once that harness is gone.
 */
#include "bench/drawn_scenes.h"

#include "hunt/hunt_controller.h"
#include "hunt/kill_counters.h"
#include "minigames/balloon.h"
#include "minigames/duck2d_manager.h"
#include "minigames/mini_game_manager.h"
#include "minigames/spinner.h"

namespace wf::bench {

namespace {

using test::Harness;
using test::HarnessOptions;

// Searches top-level objects only and returns the first with exactly this name, or nullptr.
SceneObject* root(Harness& h, const std::string& name) {
  for (auto& r : h.engine().roots())
    if (r->name() == name) return r.get();
  return nullptr;
}

HarnessOptions menuOptions() {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"Played", "1"}, {"Bag", "50"}, {"Ammo", "5"}};
  return o;
}

}  // namespace

DrawnScene huntScene(const std::string& scene) {
  HarnessOptions o;
  o.scene = scene;
  o.sets = {{"Bag", "50"}, {"Ammo", "5"}};
  DrawnScene s;
  s.harness = std::make_unique<Harness>(o);
  s.harness->step(90);  // ducks in the air, HUD up
  return s;
}

DrawnScene pausedLakeScene() {
  DrawnScene s = huntScene("WaveMode");
  Harness& h = *s.harness;
  if (h.press("HudPanel/PauseButton") != PressResult::Clicked) s.error = "no pause button";
  h.run(0.5);
  // The first failure is kept: a missing button is not overwritten by the missing menu that
  // follows from it.
  if (s.error.empty() && !h.shown("PausedPanel")) s.error = "no pause menu";
  return s;
}

DrawnScene resultScene(const std::string& scene, const std::string& screen, double seconds) {
  HarnessOptions o;
  o.scene = scene;
  o.sets = {{"Bag", "50"}, {"Ammo", "5"}};
  // A hint card would hold the hunt's clock.
  for (const char* k : {"HintAim", "HintFire", "HintLock", "HintZoom", "HintWhistle", "HintSpecial"})
    o.sets.push_back({k, "1"});
  DrawnScene s;
  s.harness = std::make_unique<Harness>(o);
  Harness& h = *s.harness;
  h.step(90);
  HuntController* player = findPlayer();
  if (!player) {
    s.error = "no hunt controller";
    return s;
  }
  // A pass by the kill target, a failure by the clock.
  if (screen == "GameOverPanel")
    player->timeLeft = 0.01f;
  else
    KillCounters::Killed = KillCounters::Target;
  // Whether the screen came in time is not looked at here; the check at the end reports a screen
  // that never opened or has gone again.
  h.runUntil([&] { return h.shown(screen); }, 8);
  // A jungle failure offers the gun's upgrade after 1 s; the player declines it at once.
  h.run(1.05);
  if (h.shown("WeaponUpdatePopup")) h.press("WeaponUpdatePopup/BackButton");
  // Comes on top of the 1.05 s above: with the default 1.2 the screen is drawn about 2.25 s after
  // it was first seen.
  h.run(seconds);
  if (!h.shown(screen)) s.error = "no " + screen;
  return s;
}

DrawnScene menuScene() { return menuSceneLater(0); }

DrawnScene menuSceneLater(double seconds) {
  DrawnScene s;
  s.harness = std::make_unique<Harness>(menuOptions());
  Harness& h = *s.harness;
  h.run(4.5);
  if (h.shown("FirstSpinPopup")) h.press("FirstSpinPopup/LaterButton");
  // Half a second follows the press before the extra time: 0 gives a menu 5 s old, 10 one 15 s
  // old.
  h.run(0.5 + seconds);
  if (!h.shown("MainMenuPanel")) s.error = "no main menu";
  return s;
}

// Waits the same 4.5 s as the plain menu but leaves the popup unanswered, so its absence is an
// error here.
DrawnScene dimMenuScene() {
  DrawnScene s;
  s.harness = std::make_unique<Harness>(menuOptions());
  s.harness->run(4.5);
  if (!s.harness->shown("FirstSpinPopup")) s.error = "no free-spin popup";
  return s;
}

DrawnScene wheelScene() {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"SpinnerGame", "1"}, {"SpinDate", "01/01/2026 12:00:00"}, {"Claimed", "1"}};
  DrawnScene s;
  s.harness = std::make_unique<Harness>(o);
  Harness& h = *s.harness;
  h.step(30);
  MiniGameManager* hub = findMiniGameManager();
  if (!hub) {
    s.error = "no mini-game hub";
    return s;
  }
  hub->SpinnerGameclicked();
  h.step(1);
  SceneObject* area = h.findPath("SpinnerGame/SpinnerCanvas/SwipeArea");
  Spinner* sp = area ? area->get<Spinner>() : nullptr;
  if (!sp) {
    s.error = "no wheel";
    return s;
  }
  sp->allowrotation = true;
  sp->speed = Spinner::kMaxSpeed;
  // The captured pointer survives moving the DrawnScene, since the harness sits on the heap. Speed
  // is restored only once it drops below 10, so it varies between frames.
  s.keepGoing = [sp] {
    if (sp->speed < 10) sp->speed = Spinner::kMaxSpeed;
  };
  return s;
}

DrawnScene shootingGameScene(const std::string& game) {
  HarnessOptions o;
  o.scene = "MainMenu";
  DrawnScene s;
  s.harness = std::make_unique<Harness>(o);
  Harness& h = *s.harness;
  h.run(6);  // past the splash
  // The hub's way of opening a game: main canvas away, the game's canvas, crosshair and game up.
  SceneObject* canvas = root(h, game + "Canvas");
  SceneObject* pointer = root(h, "GunPointer");
  SceneObject* stage = canvas ? canvas->findChild(game + "Game") : nullptr;
  if (!stage || !pointer) {
    s.error = "no " + game + " game";
    return s;
  }
  root(h, "Canvas")->setActive(false);
  canvas->setActive(true);
  pointer->setActive(true);
  stage->setActive(true);
  h.run(4);  // balloons and ducks in the air
  Engine* engine = &h.engine();
  // The end time is compared with the scene's clock: at 30 s with an end at 34, 4 s are left, so
  // the end moves to 54. Board has neither component and is left as it is.
  s.keepGoing = [engine, stage] {
    double now = engine->clock().timeSinceSceneLoad();
    if (auto* b = stage->get<Balloon>(); b && b->totaltime - now < 5) b->totaltime += 20;
    if (auto* d = stage->get<Duck2DManager>(); d && d->totaltime - now < 5) d->totaltime += 20;
  };
  return s;
}

}  // namespace wf::bench
