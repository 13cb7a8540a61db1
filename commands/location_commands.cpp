// The location choice: the lake leads to the wave mode, the jungle to the infinity mode; both
// can be bought with coins, the jungle only once wave 5 is open.
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "progression/unlocking.h"
#include "screens/back_target.h"
#include "commands/selection_commands.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "screens/screen_list.h"
#include "screens/button_commands.h"

namespace wf {

namespace {

// The stored number runs one behind the wave's: at 3 the jungle button still opens the locked
// popup, at 4 it goes on to the purchase.
constexpr int kJungleFromLevel = 4;  // "LastLevelUnlocked": wave 5 open

// A refusal from the location screen returns to it.
void refuseBackToLocations(SceneObject* refusal) {
  // Null when no popup came back from the purchase; there is then no back target to redirect.
  if (!refusal) return;
  if (auto* escape = refusal->get<BackTarget>()) escape->goBackPanel = ScreenList::SELECT_MODE_PANEL;
}

// The weapon screen of the gun last selected.
void showSelectedWeapon() {
  // A non-zero selection goes straight to the second gun's screen without asking whether it is
  // owned. For the first gun ownership decides between its weapon screen and the confirmation; the
  // lake button has just set that ownership, so only the jungle button can get the confirmation.
  if (key::SelectedGun.get() != 0) {
    ButtonCommands::showBack(ScreenList::SELECT_WEAPON2_PANEL, ScreenList::SELECT_MODE_PANEL);
    showgun2limitedupdates();
    return;
  }
  ButtonCommands::showBack(key::Gun1Owned.get() != 0 ? ScreenList::SELECT_WEAPON1_PANEL
                                                        : ScreenList::SELECT_WEAPON1_CONFIRM_PANEL,
                              ScreenList::SELECT_MODE_PANEL);
  showgun1limitedupdates();
}

void start(ButtonCommands&, SceneObject&, ButtonTransition&) {
  SceneObject* modes =
      ButtonCommands::showBack(ScreenList::SELECT_MODE_PANEL, ScreenList::MAIN_MENU_PANEL);
  if (auto* unlocking = modes ? modes->get<ModeUnlocking>() : nullptr) unlocking->Reset();
}

// The open state is read before anything is bought, so a purchase made here ends in the unlocked
// popup, and the weapon screen comes with the next press.
void lake(ButtonCommands&, SceneObject&, ButtonTransition&) {
  const int open = key::LakeOpen.get();
  // The first gun comes with the lake.
  key::Gun1Owned.set(1);
  if (open == 1) {
    showSelectedWeapon();
  } else {
    SceneObject* refusal = nullptr;
    if (purchase(catalogue::kLake.price, Save::Now, [] { key::LakeOpen.set(1); }, &refusal)) {
      openPopup(ScreenList::LAKE_UNLOCKED_POPUP);
    } else {
      refuseBackToLocations(refusal);
    }
  }
  key::HuntScene.set("WaveMode");
}

// Ownership is tested before the wave, so a jungle already bought stays open whatever wave is
// stored. The wave only decides whether buying is offered at all.
void jungle(ButtonCommands&, SceneObject&, ButtonTransition&) {
  if (key::JungleOpen.get() == 1) {
    showSelectedWeapon();
  } else if (key::NewestWave.get() >= kJungleFromLevel) {
    SceneObject* refusal = nullptr;
    if (purchase(catalogue::kJungle.price, Save::Now, [] { key::JungleOpen.set(1); }, &refusal)) {
      openPopup(ScreenList::JUNGLE_UNLOCKED_POPUP);
    } else {
      refuseBackToLocations(refusal);
    }
  } else {
    openPopup(ScreenList::JUNGLE_LOCKED_POPUP);
  }
  key::HuntScene.set("InfinityMode");
}

}  // namespace

void registerLocationCommands() {
  ButtonCommands::registerCommand("StartButton", start);
  ButtonCommands::registerCommand("LakeButton", lake);
  ButtonCommands::registerCommand("JungleButton", jungle);
}

void registerSelectionCommands() {
  registerLocationCommands();
  registerWeaponCommands();
  registerBagCommands();
  registerHuntStartCommands();
}

// True means paid for, with `goods` handed to the wallet to grant. On failure the popup opens and
// its object, possibly null, goes into `refusal`. Success leaves `refusal` untouched, so callers
// start it at nullptr.
bool purchase(int price, Save save, const std::function<void()>& goods, SceneObject** refusal) {
  if (Wallet().buy(price, save, goods)) return true;
  SceneObject* p = openPopup(ScreenList::NOT_ENOUGH_COINS_POPUP);
  if (refusal) *refusal = p;
  return false;
}

SceneObject* openPopup(const std::string& name) { return ButtonCommands::popup(name); }

}  // namespace wf
