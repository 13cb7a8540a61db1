// The bag screens: buying the bag, upgrading it, filling it from the stock, and moving on to
// the wave or state choice, or back into the running hunt.
#include "commands/back_into_hunt.h"
#include "hunt/gun.h"
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "progression/bag_manager.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "commands/selection_commands.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

BagManager* bagManagerOf(SceneObject& button) {
  SceneObject* panel = ButtonCommands::dep(button, 0);
  auto* manager = panel ? panel->get<BagManager>() : nullptr;
  if (panel && !manager) gameLog().error(panel->name() + " has no BagManager.");
  return manager;
}

std::string backOfDep0(SceneObject& button) {
  SceneObject* panel = ButtonCommands::dep(button, 0);
  auto* escape = panel ? panel->get<BackTarget>() : nullptr;
  return escape ? escape->goBackPanel : std::string();
}

const std::string& choiceScreen() {
  return key::HuntScene.get() == "WaveMode" ? ScreenList::SELECT_WAVE_PANEL
                                            : ScreenList::SELECT_INFINITY_PANEL;
}

void buyBag(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  if (!purchase(catalogue::kCartridgeBag.price, Save::Now, [] { key::BagOwned.set(1); })) return;
  ButtonCommands::showBack(ScreenList::BAG_CONFIRM_PANEL, backOfDep0(button));
  showbaglimitedupdates();
}

void upgradeBag(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  BagManager* manager = bagManagerOf(button);
  if (!manager) return;
  if (!Wallet().affords(manager->GetRequiredCoins())) {
    openPopup(ScreenList::NOT_ENOUGH_COINS_POPUP);
    return;
  }
  manager->Upgrade();
}

void addCartridge(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  if (BagManager* manager = bagManagerOf(button)) manager->AddCartridge();
}

void bagNext(ButtonCommands&, SceneObject& button, ButtonTransition&) {
  if (engine().activeSceneName() == "MainMenu") {
    ButtonCommands::showBack(choiceScreen(), ScreenList::BAG_CONFIRM_PANEL);
    return;
  }
  const std::string back = backOfDep0(button);
  if (back == ScreenList::HUD_PANEL) {
    // Into the hunt with the bag just filled; with an empty bag and gun, back to the offer
    // that sent the player here, over the stopped hunt.
    returnToHunt(true);
  } else if (back == ScreenList::REWARDED_GAME_POPUP) {
    ButtonCommands::show(back);
    ScreenManager::Menu();
  } else {
    // Back from the choice is the bag screen the player came from (the hunt scenes have no
    // other bag panel to go back to).
    ButtonCommands::showBack(choiceScreen(), ScreenList::BAG_CONFIRM_PANEL);
  }
}

}  // namespace

bool nothingToShoot() {
  if (key::BagCartridges.get() > 0) return false;
  Gun* gun = gunInHand();
  return !gun || gun->ammo < 1;
}

void registerBagCommands() {
  ButtonCommands::registerCommand("Bag1BuyButton", buyBag);
  ButtonCommands::registerCommand("BagUpgradeButton", upgradeBag);
  ButtonCommands::registerCommand("Bag1UpButton", addCartridge);
  ButtonCommands::registerCommand("BagNextButton", bagNext);
}

}  // namespace wf
