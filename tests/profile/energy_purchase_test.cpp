// Buying energy with coins: stepping the level between what is owned and the cap, the price,
// the refusal for lack of coins, the return past the overview, the commit, and a refill that
// overtakes an open selection.
#include "economy_fixture.h"

#include "platform/prefs.h"
#include "screens/button_transition.h"
#include "screens/button_commands.h"

namespace wf::test {
namespace {

// Drives the energy purchase by button presses and compares the stored energy and coins with what
// the screen offers. openPurchase seeds both keys and goes through the overview; up and down then
// move a selection that reaches the store only on confirm. A unit costs 50 coins and the level
// stops at 7. Refills come from moving the manual clock with later(), where 300 seconds make one
// period.
const std::string kConfirm = "EnergyConfirmPanel/";

class EnergyPurchase : public EconomyTest {
 protected:
  // Menu, energy overview, then the purchase screen.
  void openPurchase(int energy, int coins) {
    // An ASSERT that fails in here leaves only this helper; the calling test goes on.
    open(menuProfile({{"Energy", std::to_string(energy)}, {"TOTAL_COIN_KEY", std::to_string(coins)}}));
    press("MainMenuPanel/TopBar/EnergyPlusButton");
    ASSERT_EQ(h->currentScreen(), "EnergyPanel");
    press("EnergyPanel/EnergyBuyButton");
    ASSERT_EQ(h->currentScreen(), "EnergyConfirmPanel");
  }
  void up(int n = 1) {
    for (int i = 0; i < n; ++i) press(kConfirm + "EnergyUpButton");
  }
  void down(int n = 1) {
    for (int i = 0; i < n; ++i) press(kConfirm + "EnergyDownButton");
  }
};

TEST_F(EnergyPurchase, StepsBetweenTheOwnedLevelAndTheCapAndReturnsPastTheOverview) {
  openPurchase(4, 150);
  EXPECT_EQ(text(kConfirm + "LevelBox/LevelText"), "4 / 7");
  // Never below what is owned, and nothing to buy yet.
  EXPECT_TRUE(greyed(kConfirm + "EnergyDownButton"));
  EXPECT_TRUE(greyed(kConfirm + "EnergyConfirmButton"));
  // Three units at 50 coins each, 4 to 7, make the price of 150 that the screen shows and that the
  // seeded coins just cover.
  up(3);
  EXPECT_EQ(text(kConfirm + "LevelBox/LevelText"), "7 / 7");
  EXPECT_EQ(text(kConfirm + "CoinsText"), "150");
  EXPECT_TRUE(greyed(kConfirm + "EnergyUpButton"));  // the cap
  EXPECT_FALSE(greyed(kConfirm + "EnergyDownButton"));
  down(3);
  EXPECT_EQ(text(kConfirm + "LevelBox/LevelText"), "4 / 7");
  EXPECT_EQ(text(kConfirm + "CoinsText"), "0");
  EXPECT_TRUE(greyed(kConfirm + "EnergyDownButton"));
  EXPECT_TRUE(greyed(kConfirm + "EnergyConfirmButton"));
  // Stepping up and down has moved only the selection; the stored level is still the seeded one.
  EXPECT_EQ(key("Energy"), 4);
  up(3);
  press(kConfirm + "EnergyConfirmButton");
  EXPECT_EQ(key("Energy"), 7);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
}

TEST_F(EnergyPurchase, ShortOfCoinsChangesNothingAndKeepsTheSelection) {
  // Four units, 3 to 7, cost 200, so 199 is one coin short.
  openPurchase(3, 199);
  up(4);
  press(kConfirm + "EnergyConfirmButton");
  EXPECT_EQ(key("Energy"), 3);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 199);
  EXPECT_TRUE(h->shown("NotEnoughCoinsPopup"));
  // The popup lies over the purchase screen, which stays current with 7 still selected.
  EXPECT_EQ(h->currentScreen(), "EnergyConfirmPanel");
  EXPECT_EQ(text(kConfirm + "LevelBox/LevelText"), "7 / 7");
}

TEST_F(EnergyPurchase, OpenedStraightFromTheMenuItReturnsThere) {
  open(menuProfile({{"Energy", "2"}, {"TOTAL_COIN_KEY", "500"}}));
  press("MainMenuPanel/TopBar/EnergyPlusButton");
  press("EnergyPanel/GetCoinsButton");
  // The detour to the coins screen returns to the overview, and the overview's own way back must
  // still lead to the menu.
  EXPECT_EQ(backOf("CoinsPanel"), "EnergyPanel");
  press("CoinsPanel/BackButton");
  press("EnergyPanel/BackButton");
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
}

TEST_F(EnergyPurchase, ARefillWhileChoosingLowersThePriceAndNeverTakesEnergyAway) {
  openPurchase(5, 1000);
  up(2);  // to 7 for 100
  later(300);
  EXPECT_EQ(key("Energy"), 6);
  // The selection is a target level, not a number of units: with 6 now owned, reaching 7 costs 50,
  // and 1000 becomes 950.
  press(kConfirm + "EnergyConfirmButton");
  EXPECT_EQ(key("Energy"), 7);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 950);  // one unit was still missing

  // Stands in for spending energy. The bar was full, so the frame below also lets the refill clock
  // start a full period before the next 300 s pass.
  h->prefs().setInt("Energy", 5);
  h->step();  // the menu shows its energy "+" again
  press("MainMenuPanel/TopBar/EnergyPlusButton");
  press("EnergyPanel/EnergyBuyButton");
  up();  // to 6 for 50
  later(300);
  EXPECT_EQ(key("Energy"), 6);
  // The refill has already reached the chosen 6, so the confirm buys zero units and the coins stay
  // at 950.
  press(kConfirm + "EnergyConfirmButton");
  EXPECT_EQ(key("Energy"), 6);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 950);
}

TEST_F(EnergyPurchase, AConfirmRightAfterAPurchaseBuysNothing) {
  openPurchase(5, 1000);
  up(2);
  SceneObject* buy = h->canvasChild(kConfirm + "EnergyConfirmButton");
  ASSERT_NE(buy, nullptr);
  // Two confirms in one frame: the second meets the reset selection.
  ButtonCommands* tm = h->find("TransitionManager")->get<ButtonCommands>();
  // Calls the command directly, since press() runs frames between clicks and the first confirm
  // leaves this screen. Only one purchase may count: two units for 100 leave 900.
  tm->execute(*buy, *buy->get<ButtonTransition>());
  tm->execute(*buy, *buy->get<ButtonTransition>());
  EXPECT_EQ(key("Energy"), 7);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 900);
}

TEST_F(EnergyPurchase, TheOutOfEnergyPopupLeadsToThePurchaseAndBack) {
  open(menuProfile({{"Energy", "0"}, {"TOTAL_COIN_KEY", "100"}}));
  ASSERT_NE(ButtonCommands::popup("NoMoreEnergyPopup"), nullptr);
  press("NoMoreEnergyPopup/GetEnergyButton");
  ASSERT_EQ(h->currentScreen(), "EnergyConfirmPanel");
  // The popup skips the overview, so the way back is the menu itself.
  EXPECT_EQ(backOf("EnergyConfirmPanel"), "MainMenuPanel");
  up(2);
  press(kConfirm + "EnergyConfirmButton");
  EXPECT_EQ(key("Energy"), 2);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
}

TEST_F(EnergyPurchase, APurchaseIsOnDiskTheMomentItIsConfirmed) {
  const TempFolder kept;  // removed when the test ends
  const std::string& dir = kept.path();
  // The body runs in a forked child, and gtest results recorded there stay there, so the verdict
  // rests on the two values read from disk. `disk` is declared after `kept` and is therefore
  // destroyed first, closing the store before its folder is removed.
  auto disk = afterKill(dir, [&] {
    h.reset();
    HarnessOptions o;
    o.scene = "MainMenu";
    o.dataDir = dir;
    o.sets = menuProfile({{"Energy", "3"}, {"TOTAL_COIN_KEY", "400"}});
    h = std::make_unique<Harness>(o);
    h->step();
    h->run(4.5);
    press("FirstSpinPopup/LaterButton");
    press("MainMenuPanel/TopBar/EnergyPlusButton");
    press("EnergyPanel/EnergyBuyButton");
    for (int i = 0; i < 4; ++i) press(kConfirm + "EnergyUpButton");
    // The child ends without destroying its harness, so no orderly shutdown can do the saving.
    press(kConfirm + "EnergyConfirmButton");
  });
  EXPECT_EQ(disk->getInt("Energy"), 7);
  // Four units at 50 take 200 of the 400 coins.
  EXPECT_EQ(disk->getInt("TOTAL_COIN_KEY"), 200);
}

}  // namespace
}  // namespace wf::test
