// The main menu's own buttons: the first-time reward claim, the mini-game hub and leaving the
// game.
#include "commands/hunt_commands.h"
#include "commands/main_menu.h"
#include "screens/screen_list.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

// Serves two buttons, "ClaimsButton" and "Claimsthanks": both claim without a video.
void claim(ButtonCommands&, SceneObject&, ButtonTransition&) { MainMenu::ClaimReward(false); }
void claimWatching(ButtonCommands&, SceneObject&, ButtonTransition&) {
  MainMenu::ClaimReward(true);
}

// Claims nothing itself; it only hides the menu's three reward badges. That needs the MainMenu
// instance, hence the lookup by path, where the claims above go through a static method.
void claimVideo(ButtonCommands&, SceneObject&, ButtonTransition&) {
  SceneObject* panel = engine().findPath("Canvas/MainMenuPanel");
  MainMenu* menu = panel ? panel->get<MainMenu>() : nullptr;
  if (!menu) {
    gameLog().error("Claimvideo: no MainMenu on MainMenuPanel.");
    return;
  }
  menu->disableallrewards();
}

void miniGames(ButtonCommands&, SceneObject&, ButtonTransition&) {
  ButtonCommands::showBack(ScreenList::MINI_GAME, ButtonCommands::previousScreen());
}

void exitPrompt(ButtonCommands&, SceneObject&, ButtonTransition&) {
  ButtonCommands::showBack(ScreenList::EXIT_PANEL, ScreenList::MAIN_MENU_PANEL);
}

// The reverse of exitPrompt: the menu returns with the exit question as its back target, so going
// back from the menu asks again.
void stay(ButtonCommands&, SceneObject&, ButtonTransition&) {
  ButtonCommands::showBack(ScreenList::MAIN_MENU_PANEL, ScreenList::EXIT_PANEL);
}

void quitGame(ButtonCommands&, SceneObject&, ButtonTransition&) { app().quit(); }

}  // namespace

// The strings are the names the buttons are bound by, so changing one here without its button
// breaks that binding.
void registerMenuCommands() {
  ButtonCommands::registerCommand("ClaimsButton", claim);
  ButtonCommands::registerCommand("Claimswatch", claimWatching);
  ButtonCommands::registerCommand("Claimsthanks", claim);
  ButtonCommands::registerCommand("Claimvideo", claimVideo);
  ButtonCommands::registerCommand("MiniGameButton", miniGames);
  ButtonCommands::registerCommand("ExitButton", exitPrompt);
  ButtonCommands::registerCommand("NoButton", stay);
  ButtonCommands::registerCommand("YesButton", quitGame);
}

}  // namespace wf
