// The back key on every screen and popup of the selection, the economy and the services in the
// menu: each goes back to where it was opened from, none is a dead end for it.
#include "commands/back_key.h"
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

TEST(SelectionBackKey, EveryScreenAndPopupOfTheMenuGoesBack) {
  auto h = menuHarness();
  Selection s{*h};
  const char* screens[] = {
      "SelectModePanel", "SelectWeapon1Panel", "SelectWeapon2Panel", "SelectWeapon2LockedPanel",
      "SelectWeapon1ConfirmPanel", "SelectWeapon2ConfirmPanel", "BagConfirmPanel",
      "EnergyPanel", "EnergyConfirmPanel", "BulletPurchasePanel", "CoinsPanel",
      "EarnFreeCoinsPanel", "SoundPanel", "SharePopup", "RateUsPopup", "VideoRewardCoins",
      "VideoRewardEnergy", "VideoRewardBullets"};
  for (const char* name : screens) {
    if (!h->canvasChild(name)) continue;  // not built in this scene
    s.open(name, "MainMenuPanel");
    ASSERT_TRUE(h->shown(name)) << name;
    EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack) << name;
    h->run(0.4);
    EXPECT_FALSE(h->shown(name)) << name;
    EXPECT_EQ(h->currentScreen(), "MainMenuPanel") << name;
  }
  const char* popups[] = {"NotEnoughCoinsPopup", "NoMoreEnergyPopup", "PutCartridgesPopup",
                          "GunUpgradePopup", "LakeUnlockedPopup", "JungleUnlockedPopup",
                          "JungleLockedPopup", "UpgradeBagPopup", "StockLimitPopup",
                          "CartrigdesPurchasedPopup", "BuyCartridgesPopup"};
  for (const char* name : popups) {
    if (!h->canvasChild(name)) continue;
    s.open("BagConfirmPanel", "SelectWeapon1Panel");
    ButtonCommands::popup(name);
    h->step(2);
    ASSERT_TRUE(h->shown(name)) << name;
    EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack) << name;
    h->run(0.4);
    EXPECT_FALSE(h->shown(name)) << name;
    EXPECT_TRUE(h->shown("BagConfirmPanel")) << name << " goes back to the screen under it";
  }
}

}  // namespace
}  // namespace wf::test
