// The bag screen's manager: sizes and their prices, filling from the stock, and its read-outs.
#include "progression/bag_manager.h"
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Runs the bag screen inside a test harness and checks the stored keys against the labels, price
// tags and popups. Most tests build their own BagScene, store a profile, open the panel, then
// press buttons or call the manager directly. Order matters: opening rewrites BagCapacity from the
// stored Index, so a test that needs some other capacity sets it after open(). Cartridges move
// between BulletStock and Bag, and coins are taken by upgrades.
const std::string kBag = "BagConfirmPanel/DialogBox/";

// Members are initialised in the order they are declared, so hp must stay first: h refers to the
// harness it owns, and s is built on h.
struct BagScene {
  std::unique_ptr<Harness> hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  BagManager& manager() { return *h.get<BagManager>("BagConfirmPanel"); }
  std::string text(const std::string& name) { return h.get<Text>(kBag + name)->text; }
  void open() { s.open("BagConfirmPanel", "SelectWeapon1Panel"); }
};

// The basic bag is level -1 and holds 7. The label adds one to the level, so it starts at 0 of the
// 4 upgrades.
TEST(BagManager, FreshProfileInstallsTheBasicBag) {
  BagScene b;
  b.open();
  EXPECT_EQ(b.s.key("BagCapacity"), 7);
  EXPECT_EQ(b.s.key("Index"), -1);
  // The value alone cannot tell a written key from a default, so this checks that the profile
  // really holds it.
  EXPECT_TRUE(b.h.prefs().hasKey("Index"));
  EXPECT_EQ(b.text("LevelText"), "0 / 4");
  EXPECT_EQ(b.text("CapacityText"), "0 / 7");
  EXPECT_EQ(b.manager().GetRequiredCoins(), 600);
  EXPECT_TRUE(b.h.shown(kBag + "BasicBagPrice"));
  EXPECT_FALSE(b.h.shown(kBag + "Bar1"));
}

// The four prices are 600, 900, 1500 and 2000, which add up to 5000. The last press spends exactly
// what is left, so a balance equal to the price must be enough.
TEST(BagManager, FourUpgradesCostFiveThousandAndEndAtTheTopSize) {
  BagScene b;
  b.s.set({{"TOTAL_COIN_KEY", 5000}});
  b.open();
  // Both arrays are indexed by the level reached after the press: level 1 is a bag of 20 with 4400
  // - 900 = 3500 coins left.
  const int capacities[] = {15, 20, 50, 100};
  const int coinsAfter[] = {4400, 3500, 2000, 0};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    b.s.tap(kBag + "BagUpgradeButton");
    EXPECT_EQ(b.s.key("Index"), level);
    EXPECT_EQ(b.s.key("BagCapacity"), capacities[level]);
    EXPECT_EQ(b.s.key("TOTAL_COIN_KEY"), coinsAfter[level]);
    EXPECT_EQ(b.text("LevelText"), std::to_string(level + 1) + " / 4");
    EXPECT_TRUE(b.h.shown(kBag + "Bar" + std::to_string(level + 1)));
    // The tag belongs to the level just reached, and the tag of the basic bag must give way to it.
    EXPECT_TRUE(b.h.shown(kBag + "LevelPrice" + std::to_string(level)));
    EXPECT_FALSE(b.h.shown(kBag + "BasicBagPrice"));
  }
  EXPECT_FALSE(b.h.get<Button>(kBag + "BagUpgradeButton")->interactable);
  EXPECT_FALSE(b.h.shown(kBag + "LevelPrice2"));
}

// The first upgrade leaves 1000 - 600 = 400 coins, short of the 900 asked for the next, so the
// second press must change no key.
TEST(BagManager, AnUpgradeTheCoinsDoNotCoverIsRefused) {
  BagScene b;
  b.s.set({{"TOTAL_COIN_KEY", 1000}});
  b.open();
  b.s.tap(kBag + "BagUpgradeButton");
  EXPECT_EQ(b.s.key("TOTAL_COIN_KEY"), 400);
  EXPECT_EQ(b.s.key("BagCapacity"), 15);
  EXPECT_EQ(b.manager().GetRequiredCoins(), 900);
  b.s.tap(kBag + "BagUpgradeButton");
  EXPECT_TRUE(b.h.shown("NotEnoughCoinsPopup"));
  EXPECT_EQ(b.s.key("TOTAL_COIN_KEY"), 400);
  EXPECT_EQ(b.s.key("Index"), 0);
  EXPECT_EQ(b.s.key("BagCapacity"), 15);
  // The operation offered by name, reached without the command's check, still takes no coins
  // the player does not have.
  b.manager().Upgrade();
  EXPECT_EQ(b.s.key("TOTAL_COIN_KEY"), 400);
  EXPECT_EQ(b.s.key("Index"), 0);
}

TEST(BagManager, OpeningRewritesTheCapacityOfTheStoredLevel) {
  BagScene b;
  // The limited full bag writes both keys; a stale capacity is put right on opening.
  b.s.set({{"Index", 2}, {"BagCapacity", 7}});
  b.open();
  EXPECT_EQ(b.s.key("BagCapacity"), 50);
  EXPECT_EQ(b.manager().GetRequiredCoins(), 2000);
  // Set after opening, so nothing corrects it. Index is still 2 here, yet the quote drops from
  // 2000 to 300: the price is looked up by the stored capacity, not by the level.
  b.s.set({{"BagCapacity", 33}});
  EXPECT_EQ(b.manager().GetRequiredCoins(), 300) << "a capacity off the table is quoted 300";
}

// A level far outside -1..3 (a damaged or hand-edited profile) is read as the nearest one: below
// is the basic bag, above is the top bag; nothing is charged or sized from outside the tables.
TEST(BagManager, AStoredLevelOutsideItsRangeReadsAsTheNearestOne) {
  // Low levels read as -1, so one press buys level 0 for 600 and leaves 4400. High levels read as
  // 3: the capacity becomes 100 on opening and no coins move. The last case is the largest 32-bit
  // int, where adding one for the label would overflow unless the level is limited first.
  struct Case { int stored; int indexAfter, capacityAfter, coinsAfter; bool upgradable; };
  const Case cases[] = {{-1000000, 0, 15, 4400, true}, {-3, 0, 15, 4400, true},
                        {4, 3, 100, 5000, false}, {2147483647, 3, 100, 5000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    BagScene b;
    b.s.set({{"TOTAL_COIN_KEY", 5000}, {"Index", c.stored}, {"BagCapacity", 7}});
    b.open();
    if (c.upgradable) {
      b.s.tap(kBag + "BagUpgradeButton");
      EXPECT_EQ(b.s.key("Index"), c.indexAfter);
    }
    EXPECT_EQ(b.text("LevelText"), std::to_string(c.indexAfter + 1) + " / 4");
    EXPECT_EQ(b.s.key("BagCapacity"), c.capacityAfter);
    EXPECT_EQ(b.s.key("TOTAL_COIN_KEY"), c.coinsAfter);
    EXPECT_EQ(b.h.get<Button>(kBag + "BagUpgradeButton")->interactable, c.upgradable);
  }
}

// Stock, bag and capacity before the fill, then the bag and stock expected after it.
struct FillCase {
  int stock, bag, capacity;
  int bagAfter, stockAfter;
};

// The amount moved is the smaller of the stock and the free room. With 10 in stock and 3 of 7 in
// the bag, the room is 4, so the bag ends at 7 and the stock at 6. The last case has stock and
// room both at 80, so both run out together.
TEST(BagManager, FillBagMovesWhatFits) {
  const FillCase cases[] = {{10, 3, 7, 7, 6}, {2, 3, 7, 5, 0}, {0, 3, 7, 3, 0},
                            {5, 7, 7, 7, 5},  {80, 20, 100, 100, 0}};
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stock << " " << c.bag << " " << c.capacity);
    BagScene b;
    b.open();
    // Done after open(), which would otherwise put the capacity back to the basic bag's 7 and
    // spoil the case of 100.
    b.s.set({{"BulletStock", c.stock}, {"Bag", c.bag}, {"BagCapacity", c.capacity}});
    b.manager().FillBag();
    EXPECT_EQ(b.s.key("Bag"), c.bagAfter);
    EXPECT_EQ(b.s.key("BulletStock"), c.stockAfter);
    // The keys are checked straight after the call; the label is read after one more frame.
    b.h.step();
    EXPECT_EQ(b.text("CapacityText"), std::to_string(c.bagAfter) + " / " + std::to_string(c.capacity));
  }
}

// What "+1" answers, Fill answers: a press that moves nothing says why.
TEST(BagManager, FillBagThatCannotMoveAnythingSaysWhy) {
  // An empty stock asks the player to buy, a full bag below the top size offers an upgrade, and a
  // full bag of 100 reports the limit. Only these three numbers differ between the cases; the
  // level stays that of the basic bag.
  struct Case {
    int stock, bag, capacity;
    const char* popup;
  } cases[] = {{0, 3, 7, "BuyCartridgesPopup"},
               {5, 7, 7, "UpgradeBagPopup"},
               {5, 100, 100, "StockLimitPopup"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    BagScene b;
    b.open();
    b.s.set({{"BulletStock", c.stock}, {"Bag", c.bag}, {"BagCapacity", c.capacity}});
    b.manager().FillBag();
    EXPECT_TRUE(b.h.shown(c.popup));
    EXPECT_EQ(b.s.key("Bag"), c.bag);
    EXPECT_EQ(b.s.key("BulletStock"), c.stock);
  }
}

TEST(BagManager, FillFillsTheBagFromTheStockInOnePress) {
  BagScene b;
  b.s.set({{"BulletStock", 93}, {"Bag", 0}});
  b.open();
  ASSERT_EQ(b.s.tap(kBag + "BagFillButton"), PressResult::Clicked);
  EXPECT_EQ(b.s.key("Bag"), 7);
  EXPECT_EQ(b.s.key("BulletStock"), 86);
  EXPECT_EQ(b.text("CapacityText"), "7 / 7");
  EXPECT_TRUE(b.h.shown(kBag + "BagNextButton"));
  // The press is turned away at the button itself, unlike a direct FillBag() call on a full bag,
  // which answers with a popup.
  EXPECT_EQ(b.s.tap(kBag + "BagFillButton"), PressResult::NotInteractable)
      << "a full bag takes nothing more";
  EXPECT_EQ(b.s.key("BulletStock"), 86);
}

// Two presses take the bag from 5 to 7 and the stock from 3 to 1. One cartridge is still in stock
// at the third press, so it is refused for lack of room. Reaching the full size does not open the
// popup; only the press after it does.
TEST(BagManager, OneAtATimeStopsAtTheBagsSize) {
  BagScene b;
  b.s.set({{"BulletStock", 3}, {"Bag", 5}});
  b.open();
  b.s.tap(kBag + "Bag1UpButton");
  b.s.tap(kBag + "Bag1UpButton");
  EXPECT_EQ(b.s.key("Bag"), 7);
  EXPECT_EQ(b.s.key("BulletStock"), 1);
  EXPECT_FALSE(b.h.shown("UpgradeBagPopup"));
  b.s.tap(kBag + "Bag1UpButton");
  EXPECT_EQ(b.s.key("Bag"), 7);
  EXPECT_EQ(b.s.key("BulletStock"), 1);
  EXPECT_TRUE(b.h.shown("UpgradeBagPopup"));
  b.s.tap("UpgradeBagPopup/OkButton");
  EXPECT_EQ(b.h.currentScreen(), "BagConfirmPanel");
}

TEST(BagManager, OneAtATimeWithAnEmptyStockOrAFullTopBagMovesNothing) {
  // The first case has room but no stock, the second has stock but a full top bag. Index must be 3
  // there, or opening would size the bag at 7.
  for (auto [stock, bag, index] : {std::tuple{0, 2, -1}, std::tuple{9, 100, 3}}) {
    BagScene b;
    b.s.set({{"BulletStock", stock}, {"Bag", bag}, {"Index", index}});
    b.open();
    b.s.tap(kBag + "Bag1UpButton");
    EXPECT_EQ(b.s.key("Bag"), bag);
    EXPECT_EQ(b.s.key("BulletStock"), stock);
    EXPECT_FALSE(b.h.shown("UpgradeBagPopup")) << "the top bag is not offered an upgrade";
  }
}

TEST(BagManager, HoldingFillKeepsFillingUntilReleasedOrFull) {
  BagScene b;
  b.s.set({{"BulletStock", 20}, {"Bag", 0}});
  b.open();
  ASSERT_EQ(b.h.down(kBag + "Bag1UpButton"), PressResult::Clicked);
  b.h.run(0.5);
  ASSERT_EQ(b.h.up(kBag + "Bag1UpButton"), PressResult::Clicked);
  // The exact count depends on the repeat timing, so later checks compare with this value. Bag and
  // stock must still add up to the 20 at the start.
  const int held = b.s.key("Bag");
  EXPECT_GE(held, 3) << "repeats while held";
  EXPECT_EQ(b.s.key("BulletStock"), 20 - held);
  b.h.run(0.5);
  EXPECT_EQ(b.s.key("Bag"), held) << "and stops on release";
  // Held long, it stops at the bag's size and offers the bigger bag.
  b.h.down(kBag + "Bag1UpButton");
  b.h.run(3);
  b.h.up(kBag + "Bag1UpButton");
  EXPECT_EQ(b.s.key("Bag"), 7);
  EXPECT_EQ(b.s.key("BulletStock"), 13);
  EXPECT_TRUE(b.h.shown("UpgradeBagPopup"));
}

// The same hold made with a pointer at the button's position, so the press has to find the button
// on the canvas instead of being given its path.
TEST(BagManager, AFingerHeldOnFillKeepsFillingToo) {
  BagScene b;
  b.s.set({{"BulletStock", 20}, {"Bag", 0}});
  b.open();
  SceneObject* fill = b.h.canvasChild(kBag + "Bag1UpButton");
  ASSERT_NE(fill, nullptr);
  Vec3 at = fill->transform().position();
  b.h.pointerDown(Vec2(at.x, at.y), 3);
  b.h.run(0.5);
  b.h.pointerUp(Vec2(at.x, at.y), 3);
  b.h.step();
  const int held = b.s.key("Bag");
  EXPECT_GE(held, 3);
  EXPECT_EQ(b.s.key("BulletStock"), 20 - held);
  b.h.run(0.5);
  EXPECT_EQ(b.s.key("Bag"), held);
}

TEST(BagManager, OtherFamiliesReachTheBagAndTheBadgesByOperationName) {
  BagScene b;
  b.s.set({{"BulletStock", 9}, {"Bag", 2}, {"fullupdatedbag", 1}});
  b.open();
  ASSERT_TRUE(b.h.canvasChild("BagConfirmPanel")->get<BagManager>()->call("FillBag"));
  EXPECT_EQ(b.s.key("Bag"), 7);
  EXPECT_EQ(b.s.key("BulletStock"), 4);
  auto* dispatcher = b.h.find("TransitionManager");
  bool called = false;
  // Once a component has answered, the short circuit stops the rest from being called, so the
  // operation is accepted once at most.
  for (auto& c : dispatcher->components()) called = called || c->call("showbaglimitedupdates");
  EXPECT_TRUE(called);
  EXPECT_TRUE(b.h.shown(kBag + "LimitedTimeBag"));
}

}  // namespace
}  // namespace wf::test
