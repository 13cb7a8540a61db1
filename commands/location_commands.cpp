// The location choice: the lake leads to the wave mode, the jungle to the infinity mode; both
// can be bought with coins, the jungle only once wave 5 is open.
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "progression/unlocking.h"
#include "screens/escape.h"
#include "commands/selection_commands.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "screens/transition_manager.h"

namespace wf {

namespace {

constexpr int kJungleFromLevel = 4;  // "LastLevelUnlocked": wave 5 open

// A refusal from the location screen returns to it.
void refuseBackToLocations(SceneObject* refusal) {
  if (!refusal) return;
  if (auto* escape = refusal->get<Escape>()) escape->goBackPanel = "SelectModePanel";
}

// The weapon screen of the gun last selected.
void showSelectedWeapon() {
  if (key::SelectedGun.get() != 0) {
    TransitionManager::showBack("SelectWeapon2Panel", "SelectModePanel");
    showgun2limitedupdates();
    return;
  }
  TransitionManager::showBack(
      key::Gun1Owned.get() != 0 ? "SelectWeapon1Panel" : "SelectWeapon1ConfirmPanel",
      "SelectModePanel");
  showgun1limitedupdates();
}

void start(TransitionManager&, SceneObject&, ButtonTransition&) {
  SceneObject* modes = TransitionManager::showBack("SelectModePanel", "MainMenuPanel");
  if (auto* unlocking = modes ? modes->get<ModeUnlocking>() : nullptr) unlocking->Reset();
}

void lake(TransitionManager&, SceneObject&, ButtonTransition&) {
  const int open = key::LakeOpen.get();
  // The first gun comes with the lake.
  key::Gun1Owned.set(1);
  if (open == 1) {
    showSelectedWeapon();
  } else {
    SceneObject* refusal = nullptr;
    if (purchase(catalogue::kLake.price, Save::Now, [] { key::LakeOpen.set(1); }, &refusal)) {
      openPopup("LakeUnlockedPopup");
    } else {
      refuseBackToLocations(refusal);
    }
  }
  key::HuntScene.set("WaveMode");
}

void jungle(TransitionManager&, SceneObject&, ButtonTransition&) {
  if (key::JungleOpen.get() == 1) {
    showSelectedWeapon();
  } else if (key::NewestWave.get() >= kJungleFromLevel) {
    SceneObject* refusal = nullptr;
    if (purchase(catalogue::kJungle.price, Save::Now, [] { key::JungleOpen.set(1); }, &refusal)) {
      openPopup("JungleUnlockedPopup");
    } else {
      refuseBackToLocations(refusal);
    }
  } else {
    openPopup("JungleLockedPopup");
  }
  key::HuntScene.set("InfinityMode");
}

}  // namespace

void registerLocationCommands() {
  TransitionManager::registerCommand("StartButton", start);
  TransitionManager::registerCommand("LakeButton", lake);
  TransitionManager::registerCommand("JungleButton", jungle);
}

void registerSelectionCommands() {
  registerLocationCommands();
  registerWeaponCommands();
  registerBagCommands();
  registerHuntStartCommands();
}

bool purchase(int price, Save save, const std::function<void()>& goods, SceneObject** refusal) {
  if (Wallet().buy(price, save, goods)) return true;
  SceneObject* p = openPopup("NotEnoughCoinsPopup");
  if (refusal) *refusal = p;
  return false;
}

SceneObject* openPopup(const std::string& name) { return TransitionManager::popup(name); }

}  // namespace wf
