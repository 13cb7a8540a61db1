// The location choice: the lake leads to the wave mode, the jungle to the infinity mode; both
// can be bought with coins, the jungle only once wave 5 is open.
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "progression/unlocking.h"
#include "screens/escape.h"
#include "commands/selection_commands.h"
#include "screens/screen_list.h"
#include "screens/transition_manager.h"

namespace wf {

namespace {

constexpr int kLakePrice = 1500;
constexpr int kJunglePrice = 2500;
constexpr int kJungleFromLevel = 4;  // "LastLevelUnlocked": wave 5 open

// A refusal from the location screen returns to it.
void refuseBackToLocations(SceneObject* refusal) {
  if (!refusal) return;
  if (auto* escape = refusal->get<Escape>()) escape->goBackPanel = ScreenList::SELECT_MODE_PANEL;
}

// The weapon screen of the gun last selected.
void showSelectedWeapon() {
  if (prefs().getInt("WeaponIndex") != 0) {
    TransitionManager::showBack(ScreenList::SELECT_WEAPON2_PANEL, ScreenList::SELECT_MODE_PANEL);
    showgun2limitedupdates();
    return;
  }
  TransitionManager::showBack(prefs().getInt("Weapon1Unlocked") != 0
                                  ? ScreenList::SELECT_WEAPON1_PANEL
                                  : ScreenList::SELECT_WEAPON1_CONFIRM_PANEL,
                              ScreenList::SELECT_MODE_PANEL);
  showgun1limitedupdates();
}

void start(TransitionManager&, SceneObject&, ButtonTransition&) {
  SceneObject* modes =
      TransitionManager::showBack(ScreenList::SELECT_MODE_PANEL, ScreenList::MAIN_MENU_PANEL);
  if (auto* unlocking = modes ? modes->get<ModeUnlocking>() : nullptr) unlocking->Reset();
}

void lake(TransitionManager&, SceneObject&, ButtonTransition&) {
  const int open = prefs().getInt("Map1Unlocked");
  // The first gun comes with the lake.
  prefs().setInt("Weapon1Unlocked", 1);
  if (open == 1) {
    showSelectedWeapon();
  } else {
    SceneObject* refusal = nullptr;
    if (spendCoins(kLakePrice, &refusal)) {
      prefs().setInt("Map1Unlocked", 1);
      prefs().commit();
      openPopup(ScreenList::LAKE_UNLOCKED_POPUP);
    } else {
      refuseBackToLocations(refusal);
    }
  }
  prefs().setString("SceneName", "WaveMode");
}

void jungle(TransitionManager&, SceneObject&, ButtonTransition&) {
  if (prefs().getInt("Map2Unlocked") == 1) {
    showSelectedWeapon();
  } else if (prefs().getInt(DataList::LAST_LEVEL_UNLOCKED) >= kJungleFromLevel) {
    SceneObject* refusal = nullptr;
    if (spendCoins(kJunglePrice, &refusal)) {
      prefs().setInt("Map2Unlocked", 1);
      prefs().commit();
      openPopup(ScreenList::JUNGLE_UNLOCKED_POPUP);
    } else {
      refuseBackToLocations(refusal);
    }
  } else {
    openPopup(ScreenList::JUNGLE_LOCKED_POPUP);
  }
  prefs().setString("SceneName", "InfinityMode");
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

bool spendCoins(int price, SceneObject** refusal) {
  const int coins = prefs().getInt(DataList::TOTAL_COINS);
  if (coins < price) {
    SceneObject* p = openPopup(ScreenList::NOT_ENOUGH_COINS_POPUP);
    if (refusal) *refusal = p;
    return false;
  }
  prefs().setInt(DataList::TOTAL_COINS, coins - price);
  return true;
}

SceneObject* openPopup(const std::string& name) { return TransitionManager::popup(name); }

}  // namespace wf
