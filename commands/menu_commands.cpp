// The main menu's own buttons: the first-time reward claim, the mini-game hub and leaving the
// game.
#include "commands/hunt_commands.h"
#include "commands/main_menu.h"
#include "screens/screen_list.h"
#include "screens/transition_manager.h"

namespace wf {

namespace {

void claim(TransitionManager&, SceneObject&, ButtonTransition&) { MainMenu::ClaimReward(false); }
void claimWatching(TransitionManager&, SceneObject&, ButtonTransition&) {
  MainMenu::ClaimReward(true);
}

void claimVideo(TransitionManager&, SceneObject&, ButtonTransition&) {
  SceneObject* panel = engine().findPath("Canvas/MainMenuPanel");
  MainMenu* menu = panel ? panel->get<MainMenu>() : nullptr;
  if (!menu) {
    gameLog().error("Claimvideo: no MainMenu on MainMenuPanel.");
    return;
  }
  menu->disableallrewards();
}

void miniGames(TransitionManager&, SceneObject&, ButtonTransition&) {
  TransitionManager::showBack(ScreenList::MINI_GAME, TransitionManager::previousScreen());
}

void exitPrompt(TransitionManager&, SceneObject&, ButtonTransition&) {
  TransitionManager::showBack(ScreenList::EXIT_PANEL, ScreenList::MAIN_MENU_PANEL);
}

void stay(TransitionManager&, SceneObject&, ButtonTransition&) {
  TransitionManager::showBack(ScreenList::MAIN_MENU_PANEL, ScreenList::EXIT_PANEL);
}

void quitGame(TransitionManager&, SceneObject&, ButtonTransition&) { app().quit(); }

}  // namespace

void registerMenuCommands() {
  TransitionManager::registerCommand("ClaimsButton", claim);
  TransitionManager::registerCommand("Claimswatch", claimWatching);
  TransitionManager::registerCommand("Claimsthanks", claim);
  TransitionManager::registerCommand("Claimvideo", claimVideo);
  TransitionManager::registerCommand("MiniGameButton", miniGames);
  TransitionManager::registerCommand("ExitButton", exitPrompt);
  TransitionManager::registerCommand("NoButton", stay);
  TransitionManager::registerCommand("YesButton", quitGame);
}

}  // namespace wf
