// Pictures of every selection screen for looking at them, not a check: run with
//   WF_SHOTS=/some/folder wf_screens_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*SelectionShots*'
#include "app/window.h"
#include "commands/selection_commands.h"
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

// Takes one menu harness through the selection screens, then through a set of popups, then through
// the panels opened inside a hunt scene, and saves a PNG of each into the folder named by
// WF_SHOTS. One set of preferences, written at the start, lies behind all the pictures. The only
// condition in the test body is that the variable is set. The DISABLED_ prefix makes googletest
// skip it unless disabled tests are asked for.
TEST(SelectionShots, DISABLED_EveryScreen) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"TOTAL_COIN_KEY", 3250}, {"LastLevelUnlocked", 4}, {"Energy", 6}, {"Weapon2Unlocked", 1},
         {"Weapon1Grip", 2}, {"Weapon2Magazine", 3}, {"Weapon2Recoil", 4}, {"Bag", 5},
         {"BulletStock", 40}, {"LastStateUnlocked", 9}, {"fullrangegun", 1}});
  h.step(2);
  // A popup is laid over the screen and then gives its own name to the file. The popup pictures
  // all share SelectModePanel, so naming them by screen would overwrite one with the next.
  auto shot = [&](const std::string& screen, const std::string& popup = "") {
    s.open(screen, "MainMenuPanel");
    showgun1limitedupdates();
    showgun2limitedupdates();
    if (!popup.empty()) ButtonCommands::popup(popup);
    h.step(3);
    std::string name = popup.empty() ? screen : popup;
    program::saveScreenshot(h.runtime(), std::string(dir) + "/" + name + ".png");
  };
  for (const char* screen : {"MainMenuPanel", "SelectModePanel", "SelectWeapon1Panel", "SelectWeapon1ConfirmPanel",
                             "SelectWeapon2Panel", "SelectWeapon2ConfirmPanel",
                             "SelectWeapon2LockedPanel",
                             "BagPurchasePanel", "BagConfirmPanel", "SelectWavePanel",
                             "SelectInfinityPanel"})
    shot(screen);
  for (const char* popup : {"NotEnoughCoinsPopup", "NoMoreEnergyPopup", "PutCartridgesPopup",
                            "GunUpgradePopup", "LakeUnlockedPopup", "JungleUnlockedPopup",
                            "JungleLockedPopup", "UpgradeBagPopup"})
    shot("SelectModePanel", popup);
  // Inside the hunts.
  h.load("InfinityMode");
  h.step(5);
  for (const char* screen : {"SelectInfinityPanel", "BagConfirmPanel", "Weapon1Update", "Weapon2Update"}) {
    ButtonCommands::showBack(screen, "HudPanel");
    h.step(3);
    // The prefix keeps SelectInfinityPanel and BagConfirmPanel from replacing their menu pictures
    // in the same folder.
    program::saveScreenshot(h.runtime(), std::string(dir) + "/hunt_" + screen + ".png");
  }
}

}  // namespace
}  // namespace wf::test
