/*
 * Puts the fire and whistle buttons to work on the gun and the flock, and gathers the other
 * command families behind one registration call. Both handlers look up their objects on each
 * press, so no scene pointer is kept between presses.
 */
#include "commands/hunt_commands.h"

#include "commands/back_into_hunt.h"
#include "commands/loading.h"
#include "hunt/duck_group.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/kill_counters.h"
#include "platform/media.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

Gun* huntGun() {
  SceneObject* player = engine().findWithTag("Player");
  SceneObject* guns = player ? player->findChild("Guns") : nullptr;
  GunManager* manager = guns ? guns->get<GunManager>() : nullptr;
  if (!manager) {
    gameLog().error("FireButton: no GunManager under the player.");
    return nullptr;
  }
  return manager->CurrentGun();
}

void fire(ButtonCommands&, SceneObject&, ButtonTransition&) {
  // Once the target is met a press does nothing: with a target of 10, the tenth kill already ends
  // the shooting.
  if (KillCounters::Killed >= KillCounters::Target) return;
  Gun* gun = huntGun();
  if (!gun) return;
  if (gun->IsLocked())
    gun->SpecialFire();
  else
    gun->Fire();
}

void whistle(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  if (SceneObject* flock = engine().findWithTag("Group"))
    if (DuckGroup* group = flock->get<DuckGroup>()) group->Whistle();
  if (SoundSource* sound = button.get<SoundSource>()) {
    // Every effect plays at the player's sound volume.
    sound->volume = key::SoundVolume.get();
    sound->play();
  }
  // Switched off even when no flock was found to hear it.
  if (Button* b = button.get<Button>()) b->interactable = false;
}

}  // namespace

void registerHuntCommands() {
  // Scene changes made by the button table thus go through showLoading, which settles a pending
  // pass first.
  ButtonCommands::setSceneLoader([](const std::string& scene) { showLoading(scene); });
  installReturnToHunt();
  ButtonCommands::registerCommand("FireButton", fire);
  ButtonCommands::registerCommand("WhistleButton", whistle);
  registerPauseCommands();
  registerLeaveCommands();
  registerMenuCommands();
}

}  // namespace wf
