/*
 * Swaps the canvas between the paused panel and the heads-up screen, and along with it switches
 * the play-state flags, the crosshair and the ducks' physics. Both handlers go into the command
 * table under their button ids, so a press reaches them through TransitionManager.
 */
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "platform/physics.h"
#include "screens/hunt_commands.h"
#include "screens/screen_manager.h"
#include "screens/transition_manager.h"

namespace wf {

namespace {

// Null when the player, its gun manager or the gun is absent; the callers then leave the crosshair
// alone.
Gun* currentGun() {
  SceneObject* player = engine().findWithTag("Player");
  GunManager* manager = player ? player->getInChildren<GunManager>() : nullptr;
  return manager ? manager->CurrentGun() : nullptr;
}

// Kinematic ducks hang in the air: a falling duck stops while paused and falls on afterwards.
void setDucksKinematic(bool on) {
  for (SceneObject* duck : engine().findAllWithTag("Duck"))
    if (RigidBody* body = duck->get<RigidBody>()) body->isKinematic = on;
}

void pause(TransitionManager&, SceneObject&, ButtonTransition&) {
  TransitionManager::show("PausedPanel");
  ScreenManager::Menu();
  if (Gun* gun = currentGun()) gun->showCrosshair = false;
  // Menu() does not touch the clock, so the ducks' bodies are held separately.
  setDucksKinematic(true);
}

void resume(TransitionManager&, SceneObject&, ButtonTransition&) {
  TransitionManager::show("HudPanel");
  ScreenManager::GamePlay();
  if (Gun* gun = currentGun()) gun->showCrosshair = true;
  setDucksKinematic(false);
}

}  // namespace

void registerPauseCommands() {
  TransitionManager::registerCommand("PauseButton", pause);
  TransitionManager::registerCommand("ResumeButton", resume);
}

}  // namespace wf
