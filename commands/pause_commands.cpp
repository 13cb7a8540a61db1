#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "minigames/mini_game_manager.h"
#include "platform/analytics.h"
#include "platform/physics.h"
#include "platform/sprites2d.h"
#include "platform/render.h"
#include "screens/back_target.h"
#include "commands/back_into_hunt.h"
#include "commands/hunt_commands.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

// The camera that draws the mini-games, when the scene has one of that name (the hub may draw
// each game with a camera of its own); hidden with the hub, so looked up by path too.
void setMiniCamera(bool on) {
  SceneObject* cam = engine().find("MiniCamera");
  if (!cam) cam = engine().findPath("MiniGames/MiniCamera");
  if (!cam) return;
  // The hub draws its backdrop with a flat camera; a scene may also give it a 3D one.
  if (Camera2D* flat = cam->get<Camera2D>()) flat->setEnabled(on);
  if (Camera* camera = cam->get<Camera>()) camera->setEnabled(on);
}

void pause(ButtonCommands&, SceneObject&, ButtonTransition&) {
  ButtonCommands::show(ScreenList::PAUSED_PANEL);
  ScreenManager::Menu();
  if (Gun* gun = gunInHand()) gun->showCrosshair = false;
  setDucksKinematic(true);
  // Nothing of the hunt moves behind the pause menu: wings and water hold still too.
  gameClock().holdWorld(true);
}

void resume(ButtonCommands&, SceneObject&, ButtonTransition&) { returnToHunt(false); }

void playRewardedGame(ButtonCommands&, SceneObject&, ButtonTransition&) {
  const std::string previous = ButtonCommands::previousScreen();
  gameLog().line(previous);
  ButtonCommands::showBack(ScreenList::MINI_GAME, previous);
  // By its operation name: the hub's texts are its own business.
  MiniGameManager* hub = findMiniGameManager();
  if (!hub || !hub->call("resettext")) gameLog().error("MiniGames: no resettext to call.");
  setMiniCamera(true);
  analytics().logEvent("PlayRewardedGame_ad", "ad_shown", 1);
}

void backFromMiniGame(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  BackTarget* escape = button.getInParents<BackTarget>();
  const bool fromOffer = escape && escape->goBackPanel == ScreenList::REWARDED_GAME_POPUP;
  setMiniCamera(false);
  if (fromOffer)
    returnToHunt(false);
  else
    ButtonCommands::goBack(button);
}

void continueHunting(ButtonCommands&, SceneObject&, ButtonTransition&) {
  returnToHunt(false);
  gameClock().setTimeScale(1);
}

}  // namespace

void registerPauseCommands() {
  ButtonCommands::registerCommand("PauseButton", pause);
  ButtonCommands::registerCommand("ResumeButton", resume);
  ButtonCommands::registerCommand("PlayRewardedGame", playRewardedGame);
  ButtonCommands::registerCommand("BackFromMiniGame", backFromMiniGame);
  ButtonCommands::registerCommand("ContinueHunting", continueHunting);
}

}  // namespace wf
