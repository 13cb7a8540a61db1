// The offers meeting screens of other families, in a small scene: a bag screen with its bag
// manager, the popups of the cartridge code, the pressed flash of the steppers and the "+"
// buttons hidden before the first hunt.
#include "economy_fixture.h"

#include "platform/media.h"
#include "platform/prefs.h"
#include "profile/hold_buttons.h"
#include "progression/bag_manager.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"
#include "screens/button_transition.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

namespace wf::test {
namespace {

// Puts a bag panel, a bare menu panel and the economy screens on one canvas, and drives the
// cartridge offers through them with button presses. The OfferMeetsBag fixture gives this builder
// to the harness as the "Shop" scene, opens the bag with the menu as its way back, and keeps a
// pointer to its BagManager. Its tests seed profile keys, press buttons by canvas path, then read
// back the stored keys, the current screen, the back targets or the button sprites. The last test
// opens the real menu instead.
void buildShop(Engine& e) {
  e.create("EventSystem").add<InputDispatcher>();
  e.create("ScreenManager").add<ScreenManager>().isSplash = false;
  SceneObject& tm = e.create("TransitionManager");
  tm.add<ButtonCommands>();
  tm.add<SoundSource>();
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  SceneObject& menu = scenes::screen(canvas, "MainMenuPanel", false, true);
  menu.add<BackTarget>();
  SceneObject& bag = scenes::screen(canvas, "BagConfirmPanel", true);
  bag.add<BackTarget>().goBackPanel = "MainMenuPanel";
  // The hold test's Index 2 and BagCapacity 50 match the third entry here, counting from 0.
  bag.add<BagManager>().capacities = {15, 20, 50, 100};
  scenes::commandButton(bag, "BulletPlusButton", "BulletPlusButton", Vec2(640, 200),
                        Vec2(200, 60), "Buy");
  SceneObject& up = scenes::commandButton(bag, "Bag1UpButton", "Bag1UpButton", Vec2(640, 400),
                                          Vec2(80, 80), "+", "", false);
  up.get<ButtonTransition>()->dependencies = {bag.ref()};
  bindHold(up, bag.add<BagPointerHandler>());
  scenes::SceneParts parts{e, canvas, scenes::SceneKind::Menu};
  // The cartridge purchase screen and the popups that the tests press are not built above; they
  // come from these two calls.
  scenes::addEconomyParts(parts);
  scenes::addEconomyPopups(parts);
}

class OfferMeetsBag : public EconomyTest {
 protected:
  BagManager* bag = nullptr;
  // Replaces open(), so there is no splash or free spin to get past, and only the keys in `sets`
  // are seeded, without the menuProfile defaults. The scene runs one frame before the bag is shown
  // and another before it is looked up.
  void openShop(Sets sets) {
    HarnessOptions o;
    o.scene = "Shop";
    o.sets = std::move(sets);
    o.scenes = {{"Shop", buildShop}};
    h = std::make_unique<Harness>(o);
    h->step();
    ButtonCommands::showBack("BagConfirmPanel", "MainMenuPanel");
    h->step();
    bag = h->get<BagManager>("BagConfirmPanel");
    ASSERT_NE(bag, nullptr);
  }
};

TEST_F(OfferMeetsBag, CartridgesBoughtForTheBagGoStraightIntoIt) {
  openShop({{"TOTAL_COIN_KEY", "100"}, {"BulletStock", "0"}, {"Bag", "2"}});
  press("BagConfirmPanel/BulletPlusButton");
  ASSERT_EQ(h->currentScreen(), "BulletPurchasePanel");
  EXPECT_EQ(backOf("BulletPurchasePanel"), "BagConfirmPanel");
  // The selection starts at none, so three presses order three cartridges.
  for (int i = 0; i < 3; ++i) press("BulletPurchasePanel/BulletPurchasedUpButton");
  press("BulletPurchasePanel/BulletPurchasedConfirmButton");
  press("CartrigdesPurchasedPopup/BulletsPurchasedOKButton");
  EXPECT_EQ(h->currentScreen(), "BagConfirmPanel");
  EXPECT_EQ(backOf("BagConfirmPanel"), "MainMenuPanel");  // its own way back is untouched
  // Filled from the new stock: 2 + 3 fits the basic bag of 7.
  EXPECT_EQ(key("Bag"), 5);
  EXPECT_EQ(key("BulletStock"), 0);
}

TEST_F(OfferMeetsBag, TheEmptyStockPopupOffersCartridgesOrCloses) {
  openShop({{"TOTAL_COIN_KEY", "100"}});
  // The popup is raised directly, so the test need not empty the stock first. It is raised twice
  // because each of its buttons closes it: the first leaves the bag screen current, the second
  // goes on to the purchase with the bag as the way back.
  ButtonCommands::popup("BuyCartridgesPopup");
  press("BuyCartridgesPopup/InactiveButton");
  EXPECT_FALSE(h->shown("BuyCartridgesPopup"));
  EXPECT_EQ(h->currentScreen(), "BagConfirmPanel");
  ButtonCommands::popup("BuyCartridgesPopup");
  press("BuyCartridgesPopup/BulletPlusButton");
  EXPECT_EQ(h->currentScreen(), "BulletPurchasePanel");
  EXPECT_FALSE(h->shown("BuyCartridgesPopup"));
  EXPECT_EQ(backOf("BulletPurchasePanel"), "BagConfirmPanel");
}

TEST_F(OfferMeetsBag, HoldingTheBagPlusKeepsAddingCartridges) {
  // A stock of 40 is below the capacity of 50, so a full bag cannot be what ends the adding.
  openShop({{"BulletStock", "40"}, {"Bag", "0"}, {"Index", "2"}, {"BagCapacity", "50"}});
  ASSERT_EQ(h->down("BagConfirmPanel/Bag1UpButton"), PressResult::Clicked);
  h->run(1.0);
  ASSERT_EQ(h->up("BagConfirmPanel/Bag1UpButton"), PressResult::Clicked);
  // The release is an ordinary click too, and no command of this scene answers it.
  EXPECT_GE(key("Bag"), 5);
  EXPECT_LE(key("Bag"), 7);
  // The repeat count may vary a little, but cartridges only move: 6 in the bag must leave 34 in
  // stock.
  EXPECT_EQ(key("Bag") + key("BulletStock"), 40);
  int held = key("Bag");
  // Another second after the release must add nothing, which shows that the hold has ended.
  h->run(1.0);
  EXPECT_EQ(key("Bag"), held);
}

TEST_F(OfferMeetsBag, SteppersFlashTheirPressedLookForAMoment) {
  openShop({{"TOTAL_COIN_KEY", "100"}});  // "+" is greyed where the coins buy nothing
  press("BagConfirmPanel/BulletPlusButton");
  const std::string plus = "BulletPurchasePanel/BulletPurchasedUpButton";
  // Uses the harness press, because the fixture's runs on for 0.4 s and could miss the flash.
  ASSERT_EQ(h->press(plus), PressResult::Clicked);
  h->step();
  EXPECT_EQ(h->get<Image>(plus)->sprite.name, "button_pressed");
  h->run(0.2);
  ASSERT_EQ(h->press(plus), PressResult::Clicked);  // a second press within the flash
  // About 0.45 s after the first press but only 0.25 s after the second, so the second press must
  // not prolong the flash.
  h->run(0.25);
  EXPECT_EQ(h->get<Image>(plus)->sprite.name, "button");  // back at the first call's end
}

class PlusButtons : public EconomyTest {};

TEST_F(PlusButtons, HiddenUntilAHuntHasBeenStarted) {
  // PlusBtn is in the list twice, as menuProfile appends; the later 0 overrides its default of 1.
  open(menuProfile({{"PlusBtn", "0"}, {"Energy", "7"}}));
  EXPECT_FALSE(h->shown("MainMenuPanel/TopBar/CoinsPlusButton"));
  EXPECT_FALSE(h->shown("MainMenuPanel/TopBar/BulletPlusButton"));
  // Closes the first harness before open() builds the next, which would otherwise be constructed
  // while the old one still exists.
  h.reset();
  open(menuProfile({{"PlusBtn", "1"}, {"Energy", "7"}}));
  EXPECT_TRUE(h->shown("MainMenuPanel/TopBar/CoinsPlusButton"));
  EXPECT_TRUE(h->shown("MainMenuPanel/TopBar/BulletPlusButton"));
}

}  // namespace
}  // namespace wf::test
