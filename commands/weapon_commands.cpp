// The weapon screens: buying the two guns, moving between them, choosing one for the hunt, and
// the paid upgrade steps of their tracks.
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "progression/upgrade.h"
#include "screens/back_target.h"
#include "commands/selection_commands.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "screens/screen_list.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

constexpr int kWeapon2FromLevel = 4;         // "LastLevelUnlocked": wave 5 open
constexpr int kWeapon1UpgradesFromLevel = 2;  // wave 3 open

// Both branches name ScreenList strings, so the returned reference outlives the call. A branch
// that built a temporary string would leave it dangling; the same holds for the two functions
// below.
const std::string& weapon1Screen() {
  return key::Gun1Owned.get() != 0 ? ScreenList::SELECT_WEAPON1_PANEL
                                   : ScreenList::SELECT_WEAPON1_CONFIRM_PANEL;
}

const std::string& weapon2Screen() {
  return key::Gun2Owned.get() != 0 ? ScreenList::SELECT_WEAPON2_PANEL
                                   : ScreenList::SELECT_WEAPON2_CONFIRM_PANEL;
}

const std::string& bagScreen() {
  return key::BagOwned.get() != 0 ? ScreenList::BAG_CONFIRM_PANEL : ScreenList::BAG_PURCHASE_PANEL;
}

void confirmWeapon1(ButtonCommands&, SceneObject&, ButtonTransition&) {
  // A refused purchase ends the handler here: the ownership flag stays as it was and the confirm
  // screen is not replaced.
  if (!purchase(catalogue::kGun1.price, Save::NextCommit, [] { key::Gun1Owned.set(1); })) return;
  ButtonCommands::showBack(ScreenList::SELECT_WEAPON1_PANEL, ScreenList::SELECT_MODE_PANEL);
  showgun1limitedupdates();
}

void nextWeapon(ButtonCommands&, SceneObject&, ButtonTransition&) {
  // The stored value is one less than the wave's number: at 3 (wave 4) the locked panel shows, at
  // 4 (wave 5) the press goes on to the gun's own screen.
  if (key::NewestWave.get() < kWeapon2FromLevel) {
    ButtonCommands::showBack(ScreenList::SELECT_WEAPON2_LOCKED_PANEL,
                                ScreenList::SELECT_MODE_PANEL);
    return;
  }
  ButtonCommands::showBack(weapon2Screen(), ScreenList::SELECT_MODE_PANEL);
  showgun2limitedupdates();
}

void confirmWeapon2(ButtonCommands&, SceneObject&, ButtonTransition&) {
  if (!purchase(catalogue::kGun2.price, Save::NextCommit, [] { key::Gun2Owned.set(1); })) return;
  ButtonCommands::showBack(ScreenList::SELECT_WEAPON2_PANEL, ScreenList::SELECT_MODE_PANEL);
  // Must follow the purchase: the badge refresh reads Gun2Owned and hides every badge of this gun
  // while it is not 1.
  showgun2limitedupdates();
}

void previousWeapon(ButtonCommands&, SceneObject&, ButtonTransition&) {
  ButtonCommands::showBack(weapon1Screen(), ScreenList::SELECT_MODE_PANEL);
}

void chooseWeapon1(ButtonCommands&, SceneObject&, ButtonTransition&) {
  // 0 stands for the first gun and 1 for the second; showUpgradeScreen picks its screen by the
  // same value.
  key::SelectedGun.set(0);
  // The bag comes with the first gun.
  key::BagOwned.set(1);
  // BagOwned was set just above, so this leads to the bag's confirm panel. chooseWeapon2 grants no
  // bag and can therefore land on the purchase panel instead.
  ButtonCommands::showBack(bagScreen(), ScreenList::SELECT_WEAPON1_PANEL);
  showbaglimitedupdates();
}

void chooseWeapon2(ButtonCommands&, SceneObject&, ButtonTransition&) {
  key::SelectedGun.set(1);
  ButtonCommands::showBack(bagScreen(), ScreenList::SELECT_WEAPON2_PANEL);
  showbaglimitedupdates();
}

// One paid level on the pressed button's track. A full track is not charged: its button is
// normally not pressable, but a press already on its way must not take coins for nothing.
void paidStep(SceneObject& button) {
  // The track is the Upgrade component on the pressed button itself, which is why one handler can
  // serve several buttons. A button without one is logged and costs nothing.
  auto* upgrade = button.get<Upgrade>();
  if (!upgrade) {
    gameLog().error(button.name() + " has no Upgrade.");
    return;
  }
  if (upgrade->Full()) return;
  // The level is raised inside the goods callback, so it is tied to the payment: a refused
  // purchase leaves the track where it was. Every step costs the same, whichever gun or track it
  // belongs to.
  purchase(catalogue::kGunUpgradeStep, Save::NextCommit, [upgrade] { upgrade->UpgradeWeapon(); });
}

// Only the first gun's upgrades have this wave gate. At a NewestWave of 1 (wave 2) the press opens
// the popup and takes no coins; at 2 (wave 3) it reaches paidStep.
void weapon1Step(SceneObject& button) {
  if (key::NewestWave.get() < kWeapon1UpgradesFromLevel) {
    SceneObject* popup = openPopup(ScreenList::GUN_UPGRADE_POPUP);
    // The popup is opened without showBack, so its way back is written by hand here. openPopup may
    // return null, and the popup may carry no BackTarget; in either case the step is skipped.
    if (auto* escape = popup ? popup->get<BackTarget>() : nullptr)
      escape->goBackPanel = ButtonCommands::previousScreen();
    return;
  }
  paidStep(button);
}

void showUpgradeScreen(ButtonCommands&, SceneObject&, ButtonTransition&) {
  ButtonCommands::showBack(
      key::SelectedGun.get() != 0 ? ScreenList::WEAPON2_UPDATE : ScreenList::WEAPON1_UPDATE,
      ScreenList::WEAPON_UPDATE_POPUP);
}

}  // namespace

void registerWeaponCommands() {
  ButtonCommands::registerCommand("Weapon1ConfirmButton", confirmWeapon1);
  ButtonCommands::registerCommand("Weapon1NextWeaponButton", nextWeapon);
  ButtonCommands::registerCommand("Weapon1NextButton", chooseWeapon1);
  ButtonCommands::registerCommand(
      "Weapon1GripUpgradeButton", [](ButtonCommands&, SceneObject& b, ButtonTransition&) {
        gameLog().line("pressed");
        weapon1Step(b);
      });
  ButtonCommands::registerCommand(
      "Weapon1RangeUpgradeButton",
      [](ButtonCommands&, SceneObject& b, ButtonTransition&) { weapon1Step(b); });
  ButtonCommands::registerCommand("Weapon2ConfirmButton", confirmWeapon2);
  ButtonCommands::registerCommand("Weapon2PreviousWeaponButton", previousWeapon);
  ButtonCommands::registerCommand("Weapon2NextButton", chooseWeapon2);
  // These four go straight to paidStep with no wave check of their own; the gate for the second
  // gun is in nextWeapon, on the way to its screen.
  for (const char* id : {"Weapon2MagazineUpgradeButton", "Weapon2GripUpgradeButton",
                         "Weapon2RangeUpgradeButton", "Weapon2RecoilUpgradeButton"})
    ButtonCommands::registerCommand(
        id, [](ButtonCommands&, SceneObject& b, ButtonTransition&) { paidStep(b); });
  ButtonCommands::registerCommand("WeaponUpdateButton", showUpgradeScreen);
}

}  // namespace wf
