// Buying cartridges: the stock limit, the price, refusals that change no key, the return from
// the confirmation, a held "+" or "-" (mouse, touch and a vanished button), and what survives a
// game killed right after a purchase.
#include "economy_fixture.h"

#include "platform/prefs.h"
#include "profile/hold_buttons.h"
#include "screens/button_transition.h"
#include "screens/button_commands.h"

namespace wf::test {
namespace {

const std::string kPanel = "BulletPurchasePanel/";
const std::string kUp = kPanel + "BulletPurchasedUpButton";
const std::string kDown = kPanel + "BulletPurchasedDownButton";

class CartridgePurchase : public EconomyTest {
 protected:
  void openPurchase(int stock, int coins) {
    open(menuProfile({{"BulletStock", std::to_string(stock)},
                      {"TOTAL_COIN_KEY", std::to_string(coins)}}));
    press("MainMenuPanel/TopBar/BulletPlusButton");
    ASSERT_EQ(h->currentScreen(), "BulletPurchasePanel");
  }
  void up(int n = 1) {
    for (int i = 0; i < n; ++i) press(kUp);
  }
  std::string chosen() { return text(kPanel + "CountBox/CountText"); }
  bool popupShown(const std::string& name) { return h->shown(name); }
  Vec2 centre(const std::string& path) {
    Vec3 p = h->canvasChild(path)->transform().position();
    return Vec2(p.x, p.y);
  }
};

TEST_F(CartridgePurchase, UpToTheStockLimitThenBoughtAndBackToTheMenu) {
  openPurchase(115, 100);
  up(5);
  EXPECT_EQ(chosen(), "5");
  EXPECT_FALSE(popupShown("StockLimitPopup"));
  up();
  EXPECT_TRUE(popupShown("StockLimitPopup"));
  EXPECT_EQ(chosen(), "5");
  EXPECT_EQ(text(kPanel + "CoinsText"), "25");
  press("StockLimitPopup/InactiveButton");
  EXPECT_FALSE(popupShown("StockLimitPopup"));
  press(kPanel + "BulletPurchasedConfirmButton");
  EXPECT_EQ(key("BulletStock"), 120);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 75);
  EXPECT_EQ(chosen(), "0");
  EXPECT_TRUE(popupShown("CartrigdesPurchasedPopup"));
  EXPECT_EQ(h->currentScreen(), "BulletPurchasePanel");
  press("CartrigdesPurchasedPopup/BulletsPurchasedOKButton");
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
  EXPECT_FALSE(popupShown("CartrigdesPurchasedPopup"));
}

TEST_F(CartridgePurchase, TwoConfirmsInOneFrameBuyOnce) {
  openPurchase(0, 100);
  up(4);
  SceneObject* buy = h->canvasChild(kPanel + "BulletPurchasedConfirmButton");
  ASSERT_NE(buy, nullptr);
  ButtonCommands* tm = h->find("TransitionManager")->get<ButtonCommands>();
  tm->execute(*buy, *buy->get<ButtonTransition>());
  tm->execute(*buy, *buy->get<ButtonTransition>());
  EXPECT_EQ(key("BulletStock"), 4);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 80);
}

TEST_F(CartridgePurchase, AStockAlreadyAtTheLimitRefusesTheFirstStep) {
  openPurchase(130, 100);
  up();
  EXPECT_TRUE(popupShown("StockLimitPopup"));
  EXPECT_EQ(chosen(), "0");
}

TEST_F(CartridgePurchase, RefusedPurchasesChangeNoKey) {
  openPurchase(10, 14);
  // Nothing chosen: "-" and "Buy" are greyed until a cartridge is chosen.
  EXPECT_TRUE(greyed(kPanel + "BulletPurchasedConfirmButton"));
  EXPECT_TRUE(greyed(kPanel + "BulletPurchasedDownButton"));
  up(2);
  EXPECT_FALSE(greyed(kPanel + "BulletPurchasedConfirmButton"));
  EXPECT_FALSE(greyed(kPanel + "BulletPurchasedDownButton"));
  // The coins went down while the selection stood (10 coins chosen, 9 owned).
  h->prefs().setInt("TOTAL_COIN_KEY", 9);
  press(kPanel + "BulletPurchasedConfirmButton");
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 9);
  EXPECT_EQ(key("BulletStock"), 10);
  EXPECT_TRUE(popupShown("NotEnoughCoinsPopup"));
  EXPECT_EQ(backOf("NotEnoughCoinsPopup"), "BulletPurchasePanel");
  EXPECT_EQ(chosen(), "2");
  press("NotEnoughCoinsPopup/OkButton");
  EXPECT_FALSE(popupShown("NotEnoughCoinsPopup"));
  // A reward filled the stock while the selection stood: the limit still holds.
  h->prefs().setInt("TOTAL_COIN_KEY", 1000);
  h->prefs().setInt("BulletStock", 119);
  press(kPanel + "BulletPurchasedConfirmButton");
  EXPECT_TRUE(popupShown("StockLimitPopup"));
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 1000);
  EXPECT_EQ(key("BulletStock"), 119);
}

// "+" goes past what the coins pay for (only the stock limit stops it): "Buy" then refuses with
// "Not enough coins", whose "Get coins" opens the coin offer; more coins let the same
// selection through.
TEST_F(CartridgePurchase, PlusPastTheCoinsIsRefusedAtBuyWithTheCoinOffer) {
  openPurchase(0, 14);
  up(3);
  EXPECT_EQ(chosen(), "3");
  EXPECT_EQ(text(kPanel + "CoinsText"), "15");
  EXPECT_FALSE(greyed(kUp));
  press(kPanel + "BulletPurchasedConfirmButton");
  ASSERT_TRUE(popupShown("NotEnoughCoinsPopup"));
  EXPECT_EQ(key("BulletStock"), 0);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 14);
  EXPECT_EQ(chosen(), "3");
  press("NotEnoughCoinsPopup/GetCoinsButton");
  EXPECT_EQ(h->currentScreen(), "CoinsPanel");
  EXPECT_EQ(backOf("CoinsPanel"), "BulletPurchasePanel");
  press("CoinsPanel/BackButton");
  ASSERT_EQ(h->currentScreen(), "BulletPurchasePanel");
  h->prefs().setInt("TOTAL_COIN_KEY", 15);
  press(kPanel + "BulletPurchasedConfirmButton");
  EXPECT_FALSE(popupShown("NotEnoughCoinsPopup"));
  EXPECT_EQ(key("BulletStock"), 3);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 0);
}

TEST_F(CartridgePurchase, HoldingPlusKeepsCountingWithMouseOrTouch) {
  openPurchase(0, 1000);
  // A mouse: down, a second held at 60 frames a second, up on the button (the click).
  h->pointerDown(centre(kUp));
  h->run(1.0);
  h->pointerUp(centre(kUp));
  h->step();
  int afterMouse = std::stoi(chosen());
  EXPECT_GE(afterMouse, 6);
  EXPECT_LE(afterMouse, 8);
  // A finger on "-" for half a second counts down again.
  h->pointerDown(centre(kDown), 7);
  h->run(0.5);
  h->pointerUp(centre(kDown), 7);
  h->step();
  EXPECT_LT(std::stoi(chosen()), afterMouse - 2);
  // Released: nothing more moves.
  std::string still = chosen();
  h->run(1.0);
  EXPECT_EQ(chosen(), still);
}

TEST_F(CartridgePurchase, AHoldNeverPassesTheLimitNorGoesBelowZero) {
  openPurchase(100, 1000);
  ASSERT_EQ(h->down(kUp), PressResult::Clicked);
  h->run(6.0);
  ASSERT_EQ(h->up(kUp), PressResult::Clicked);
  h->step();
  EXPECT_EQ(chosen(), "20");
  EXPECT_TRUE(popupShown("StockLimitPopup"));
  press("StockLimitPopup/InactiveButton");
  ASSERT_EQ(h->down(kDown), PressResult::Clicked);
  h->run(6.0);
  ASSERT_EQ(h->up(kDown), PressResult::Clicked);
  EXPECT_EQ(chosen(), "0");
  EXPECT_EQ(text(kPanel + "CoinsText"), "0");
}

TEST_F(CartridgePurchase, AHeldButtonThatVanishesStopsTheRepeat) {
  openPurchase(0, 1000);
  ASSERT_EQ(h->down(kUp), PressResult::Clicked);
  h->run(0.5);
  auto* hold = h->get<BulletPurchasePointerHandler>("BulletPurchasePanel");
  ASSERT_NE(hold, nullptr);
  ASSERT_TRUE(hold->OnHold());
  h->engine().destroy(h->canvasChild(kUp));
  h->step();
  std::string at = chosen();
  h->run(1.0);
  EXPECT_EQ(chosen(), at);
  EXPECT_EQ(hold->timer, 0.0f);
}

TEST_F(CartridgePurchase, ClosingTheScreenDuringAHoldStopsIt) {
  openPurchase(0, 1000);
  ASSERT_EQ(h->down(kUp), PressResult::Clicked);
  h->run(0.5);
  press(kPanel + "BackButton");
  std::string at = chosen();
  h->run(1.0);
  EXPECT_EQ(chosen(), at);
}

TEST_F(CartridgePurchase, AGameKilledRightAfterAPurchaseKeepsTheCoins) {
  const TempFolder kept;  // removed when the test ends
  const std::string& dir = kept.path();
  auto disk = afterKill(dir, [&] {
    open(menuProfile({{"BulletStock", "10"}, {"TOTAL_COIN_KEY", "100"}}), {}, dir);
    press("MainMenuPanel/TopBar/BulletPlusButton");
    up(4);
    press(kPanel + "BulletPurchasedConfirmButton");
  });
  // Not yet committed: coins and stock stay together as they were.
  EXPECT_EQ(disk->getInt("TOTAL_COIN_KEY"), 100);
  EXPECT_EQ(disk->getInt("BulletStock"), 10);
}

TEST_F(CartridgePurchase, OpenedFromTheHuntItReturnsToTheHunt) {
  open({{"BulletStock", "0"}, {"TOTAL_COIN_KEY", "100"}, {"Bag", "0"}}, {}, "", "WaveMode");
  h->run(1.0);
  ASSERT_EQ(h->currentScreen(), "GamePlay");
  h->canvasChild("NoCartridgePopup")->setActive(true);
  press("NoCartridgePopup/GetCartridgesButton1");
  ASSERT_EQ(h->currentScreen(), "BulletPurchasePanel");
  EXPECT_EQ(backOf("BulletPurchasePanel"), "HudPanel");
  up(2);
  press(kPanel + "BulletPurchasedConfirmButton");
  EXPECT_EQ(key("BulletStock"), 2);
  press("CartrigdesPurchasedPopup/BulletsPurchasedOKButton");
  // Into the bag screen with what was bought loaded, whose next button resumes the hunt.
  EXPECT_EQ(h->currentScreen(), "BagConfirmPanel");
  EXPECT_EQ(backOf("BagConfirmPanel"), "HudPanel");
  EXPECT_EQ(key("Bag"), 2);
  EXPECT_EQ(key("BulletStock"), 0);
}

}  // namespace
}  // namespace wf::test
