/*
 * Decides where leaving a screen over a stopped hunt leads, and sets the hunt going again when it
 * may go on. The checks run in a fixed order and return early: a pending result, a hunt not
 * stopped midway, then nothing to shoot. Only past them are the gun and ducks made ready and play
 * resumed. The installed back target takes this same path, with rearming on.
 */
#include "commands/back_into_hunt.h"

#include "commands/selection_commands.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

void rearmGun(Gun& gun) {
  gun.bagCapacity = key::BagCapacity.get();
  gun.bag = key::BagCartridges.get();
  // Only an empty gun reloads, after the stored bag is in place; one with 3 loaded keeps them.
  if (gun.ammo < 1) gun.Reload();
  gun.IsBagEmpty(false);
}

SceneObject* currentScreenObject() {
  return ScreenManager::GetChild("Canvas", ScreenManager::currentScreenName());
}

}  // namespace

Gun* gunInHand() {
  SceneObject* player = engine().findWithTag("Player");
  auto* manager = player ? player->getInChildren<GunManager>() : nullptr;
  return manager ? manager->CurrentGun() : nullptr;
}

void setDucksKinematic(bool on) {
  for (SceneObject* duck : engine().findAllWithTag("Duck"))
    if (RigidBody* body = duck->get<RigidBody>()) body->isKinematic = on;
}

SceneObject* returnToHunt(bool rearm) {
  HuntController* player = findPlayer();
  // This must come before the midway test, which would otherwise send a pending result to the
  // choice screen.
  if (player && player->ShowPendingResult()) return currentScreenObject();
  if (player && !player->StoppedMidway()) return player->OpenChoice();
  // Returns the HUD, not the popup, and leaves the ducks held and play not resumed.
  if (nothingToShoot()) {
    SceneObject* hud = ButtonCommands::show(ScreenList::HUD_PANEL);
    openPopup(ScreenList::NO_CARTRIDGE_POPUP);
    return hud;
  }
  SceneObject* hud = ButtonCommands::show(ScreenList::HUD_PANEL);
  if (hud)
    for (const char* child : {"FireButton", "PauseButton"})
      if (SceneObject* c = hud->findChild(child)) c->setActive(true);
  Gun* gun = gunInHand();
  if (rearm) {
    // From the bag screen: the hunt's own screen name comes back with it.
    if (ScreenManager::Instance) ScreenManager::Instance->CurrentScreen(ScreenList::GAMEPLAY);
    if (gun) rearmGun(*gun);
  }
  if (gun) gun->showCrosshair = true;
  setDucksKinematic(false);
  ScreenManager::GamePlay();
  return hud;
}

void installReturnToHunt() {
  BackTarget::backIntoStoppedHunt = []() -> SceneObject* {
    // A hunt that is over has no heads-up screen to go back to: the screen's own ways out stay.
    HuntController* player = findPlayer();
    // A pending result is let through, because returnToHunt shows it.
    if (player && !player->ResultPending() && !player->StoppedMidway()) return nullptr;
    return returnToHunt(true);
  };
}

}  // namespace wf
