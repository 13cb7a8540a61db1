// The weapon screens: buying the guns, moving between them, the upgrade steps and their gates,
// choosing a gun for the bag, and the limited-time badges.
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "progression/upgrade.h"
#include "commands/selection_commands.h"
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Presses the buttons of the gun and bag screens and checks what is left behind: coins, unlock
// flags and upgrade levels in the preferences, and the current screen with its Escape target. Most
// tests start a fresh menu scene, write their starting values, open a screen with a way back, tap
// and read the values again. Values written while a screen is up need a frame or a new opening
// before they show. Two tests work in the WaveMode scene, one for the upgrade offer and one for
// the values a fully upgraded gun has there.
struct PurchaseCase {
  const char* screen;
  const char* button;
  const char* key;
  int coins;
  const char* openedOnSuccess;
  int coinsAfterSuccess;
};

TEST(SelectionWeapons, GunPurchasesTakeExactlyThePriceOrChangeNothing) {
  const PurchaseCase cases[] = {
      {"SelectWeapon1ConfirmPanel", "Weapon1ConfirmButton", "Weapon1Unlocked", 1500, "SelectWeapon1Panel", 0},
      {"SelectWeapon2ConfirmPanel", "Weapon2ConfirmButton", "Weapon2Unlocked", 2200, "SelectWeapon2Panel", 0},
      {"SelectWeapon2ConfirmPanel", "Weapon2ConfirmButton", "Weapon2Unlocked", 5000, "SelectWeapon2Panel", 2800},
  };
  for (const PurchaseCase& c : cases) {
    // A case runs with its own coins and then with one coin less: 1500 buys the first gun and
    // leaves 0, while 1499 is refused. The 5000 row is there for the change, 5000 - 2200 = 2800.
    // One coin less would still pay for the gun, so that row just runs twice with 5000.
    for (int coins : {c.coins, c.coins == 5000 ? 5000 : c.coins - 1}) {
      SCOPED_TRACE(testing::Message() << c.button << " with " << coins);
      auto hp = menuHarness();
  Harness& h = *hp;
      Selection s{h};
      s.set({{"TOTAL_COIN_KEY", coins}});
      s.open(c.screen, "SelectModePanel");
      s.tap(std::string(c.screen) + "/DialogBox/" + c.button);
      if (coins >= c.coins) {
        EXPECT_EQ(s.key("TOTAL_COIN_KEY"), c.coinsAfterSuccess);
        EXPECT_EQ(s.key(c.key), 1);
        EXPECT_EQ(h.currentScreen(), c.openedOnSuccess);
        // The gun's screen takes over the way back that the confirm screen was opened with.
        EXPECT_EQ(s.backOf(c.openedOnSuccess), "SelectModePanel");
      } else {
        EXPECT_EQ(s.key("TOTAL_COIN_KEY"), coins);
        EXPECT_EQ(s.key(c.key), 0);
        EXPECT_TRUE(h.shown("NotEnoughCoinsPopup"));
        // The refusal is a popup over the confirm screen, which stays the current one.
        EXPECT_EQ(h.currentScreen(), c.screen);
      }
    }
  }
}

// lastLevel counts from 0, so 4 means that wave five is open. expected is the panel that the first
// gun's "next" button must lead to.
struct NextGunCase {
  int lastLevel, weapon2;
  const char* expected;
};

TEST(SelectionWeapons, SecondGunOpensFromWaveFiveAndTheFirstIsAlwaysBack) {
  // The wave gate comes before ownership: at 3 the locked panel opens although the gun is owned.
  // From 4 on, the unlock flag decides between the purchase screen and the gun's own.
  const NextGunCase cases[] = {{3, 1, "SelectWeapon2LockedPanel"},
                               {4, 0, "SelectWeapon2ConfirmPanel"},
                               {4, 1, "SelectWeapon2Panel"}};
  for (const NextGunCase& c : cases) {
    SCOPED_TRACE(c.expected);
    auto hp = menuHarness();
  Harness& h = *hp;
    Selection s{h};
    s.set({{"LastLevelUnlocked", c.lastLevel}, {"Weapon2Unlocked", c.weapon2}, {"Weapon1Unlocked", 1}});
    s.open("SelectWeapon1Panel", "SelectModePanel");
    s.tap("SelectWeapon1Panel/DialogBox/Weapon1NextWeaponButton");
    EXPECT_EQ(h.currentScreen(), c.expected);
    EXPECT_EQ(s.backOf(c.expected), "SelectModePanel");
    // All three panels carry a button of this name, so one path serves every case. tap's result is
    // not looked at here; a press that failed would show up in the screen check below.
    s.tap(std::string(c.expected) + "/DialogBox/Weapon2PreviousWeaponButton");
    EXPECT_EQ(h.currentScreen(), "SelectWeapon1Panel");
  }
}

TEST(SelectionWeapons, ChoosingAGunLeadsToTheBagScreen) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  // The bag costs 300, so 350 pays for one and leaves 50, too little for the second attempt below.
  s.set({{"Weapon2Unlocked", 1}, {"TOTAL_COIN_KEY", 350}});
  s.open("SelectWeapon2Panel", "SelectModePanel");
  s.tap("SelectWeapon2Panel/DialogBox/Weapon2NextButton");
  EXPECT_EQ(s.key("WeaponIndex"), 1);
  EXPECT_EQ(h.currentScreen(), "BagPurchasePanel") << "no bag yet with the second gun";
  EXPECT_EQ(s.backOf("BagPurchasePanel"), "SelectWeapon2Panel");
  s.tap("BagPurchasePanel/DialogBox/Bag1BuyButton");
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 50);
  EXPECT_EQ(s.key("Bag1"), 1);
  EXPECT_EQ(h.currentScreen(), "BagConfirmPanel");
  EXPECT_EQ(s.backOf("BagConfirmPanel"), "SelectWeapon2Panel") << "the bag screen keeps the road back";

  // A second purchase attempt without the coins is refused and changes nothing.
  s.set({{"Bag1", 0}});
  s.open("BagPurchasePanel", "SelectWeapon2Panel");
  s.tap("BagPurchasePanel/DialogBox/Bag1BuyButton");
  EXPECT_TRUE(h.shown("NotEnoughCoinsPopup"));
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 50);
  EXPECT_EQ(s.key("Bag1"), 0);

  s.open("SelectWeapon1Panel", "SelectModePanel");
  // Bag1 is still 0 after the refusal above, so landing on BagConfirmPanel shows that the first
  // gun skips the purchase screen.
  s.tap("SelectWeapon1Panel/DialogBox/Weapon1NextButton");
  EXPECT_EQ(s.key("WeaponIndex"), 0);
  EXPECT_EQ(h.currentScreen(), "BagConfirmPanel") << "the first gun grants the bag";
}

TEST(SelectionWeapons, FirstGunUpgradesWaitForWaveThreeAndChargeNothingMeanwhile) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  // Level 1 is wave two, one short of the gate. 900 would pay for a step at 500, so the refusal
  // below can only come from the gate.
  s.set({{"LastLevelUnlocked", 1}, {"TOTAL_COIN_KEY", 900}});
  s.open("SelectWeapon1Panel", "SelectModePanel");
  EXPECT_TRUE(h.shown("SelectWeapon1Panel/DialogBox/UpgradeGate"));
  EXPECT_FALSE(h.shown("SelectWeapon1Panel/DialogBox/StepPrice"));
  // The captured "pressed" line proves that the tap reached the dispatcher. Without it, unchanged
  // coins could also mean a press that did nothing.
  h.log().startCapture();
  s.tap("SelectWeapon1Panel/DialogBox/GripTrack/Weapon1GripUpgradeButton");
  EXPECT_TRUE(h.logged("pressed"));
  EXPECT_TRUE(h.shown("GunUpgradePopup"));
  EXPECT_EQ(s.backOf("GunUpgradePopup"), "SelectWeapon1Panel");
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 900);
  EXPECT_EQ(s.key("Weapon1Grip"), 0);
  s.tap("GunUpgradePopup/OkButton");
  EXPECT_EQ(h.currentScreen(), "SelectWeapon1Panel");

  s.set({{"LastLevelUnlocked", 2}});
  // The screen is not reopened: the gate must give way on the panel that is already up, within one
  // frame.
  h.step();
  EXPECT_FALSE(h.shown("SelectWeapon1Panel/DialogBox/UpgradeGate"));
  EXPECT_TRUE(h.shown("SelectWeapon1Panel/DialogBox/StepPrice")) << "revealed from wave 3";
  s.tap("SelectWeapon1Panel/DialogBox/RangeTrack/Weapon1RangeUpgradeButton");
  EXPECT_EQ(s.key("Weapon1Range"), 1);
  // One step costs 500, so 900 leaves 400 and lights just the first pip.
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 400);
  EXPECT_TRUE(h.shown("SelectWeapon1Panel/DialogBox/RangeTrack/Pip1"));
  EXPECT_FALSE(h.shown("SelectWeapon1Panel/DialogBox/RangeTrack/Pip2"));
}

TEST(SelectionWeapons, SecondGunStepsUntilCoinsRunOut) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"Weapon2Unlocked", 1}, {"TOTAL_COIN_KEY", 1000}});
  s.open("SelectWeapon2Panel", "SelectModePanel");
  const std::string grip = "SelectWeapon2Panel/DialogBox/GripTrack/";
  // The third press is one too many on purpose: 1000 pays for two steps at 500, and the last must
  // leave the level at 2 and bring up the popup.
  for (int i = 0; i < 3; ++i) s.tap(grip + "Weapon2GripUpgradeButton");
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 0) << "never below 0";
  EXPECT_EQ(s.key("Weapon2Grip"), 2);
  EXPECT_TRUE(h.shown(grip + "Pip2"));
  EXPECT_FALSE(h.shown(grip + "Pip3"));
  EXPECT_TRUE(h.shown("NotEnoughCoinsPopup"));
}

TEST(SelectionWeapons, FullTrackDisablesItsButtonAndIsNeverCharged) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  // The first gun's range ends at 3, so one press from 2 fills the track. The 1500 left would pay
  // for more steps, so a later refusal cannot be for lack of coins.
  s.set({{"LastLevelUnlocked", 2}, {"Weapon1Range", 2}, {"TOTAL_COIN_KEY", 2000}});
  s.open("SelectWeapon1Panel", "SelectModePanel");
  const std::string range = "SelectWeapon1Panel/DialogBox/RangeTrack/";
  EXPECT_TRUE(h.shown(range + "Pip2"));
  s.tap(range + "Weapon1RangeUpgradeButton");
  EXPECT_EQ(s.key("Weapon1Range"), 3);
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 1500);
  EXPECT_FALSE(h.get<Button>(range + "Weapon1RangeUpgradeButton")->interactable);
  EXPECT_FALSE(h.shown(range + "Weapon1RangeUpgradeButton/Image"));
  EXPECT_TRUE(h.shown(range + "Max"));
  EXPECT_EQ(s.tap(range + "Weapon1RangeUpgradeButton"), PressResult::NotInteractable);
  // A press already on its way when the track filled up takes nothing either.
  SceneObject* button = h.canvasChild(range + "Weapon1RangeUpgradeButton");
  auto* tm = h.find("TransitionManager")->get<ButtonCommands>();
  // Calling execute directly goes around the interactable check that stopped the tap above, so the
  // dispatcher itself has to refuse the full track.
  tm->execute(*button, *button->get<ButtonTransition>());
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 1500);
  EXPECT_EQ(s.key("Weapon1Range"), 3);
}

TEST(SelectionWeapons, TracksRereadTheirLevelsWhenTheScreenOpens) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  // The recoil track ends at 4, so 9 lies beyond its last pip.
  s.set({{"Weapon2Magazine", 0}, {"Weapon2Recoil", 9}});
  s.open("SelectWeapon2Panel", "SelectModePanel");
  const std::string box = "SelectWeapon2Panel/DialogBox/";
  EXPECT_FALSE(h.shown(box + "MagazineTrack/Pip1"));
  EXPECT_TRUE(h.get<Button>(box + "MagazineTrack/Weapon2MagazineUpgradeButton")->interactable);
  // Above the top (only other writers can do that) shows as full.
  EXPECT_FALSE(h.get<Button>(box + "RecoilTrack/Weapon2RecoilUpgradeButton")->interactable);
  EXPECT_TRUE(h.shown(box + "RecoilTrack/Pip4"));
  // A limited full upgrade written elsewhere shows on the next opening.
  s.set({{"Weapon2Magazine", 5}});
  // Leaving for another screen makes the next open a real reopening, which is when the tracks read
  // their levels.
  s.open("SelectModePanel", "MainMenuPanel");
  s.open("SelectWeapon2Panel", "SelectModePanel");
  EXPECT_TRUE(h.shown(box + "MagazineTrack/Pip5"));
  EXPECT_FALSE(h.get<Button>(box + "MagazineTrack/Weapon2MagazineUpgradeButton")->interactable);
}

TEST(SelectionWeapons, UpgradeOfferAfterAHuntOpensTheChosenGunsTracks) {
  for (int weapon : {0, 1}) {
    auto h = std::make_unique<Harness>(HarnessOptions{.scene = "WaveMode"});
    h->step(3);
    h->prefs().setInt("WeaponIndex", weapon);
    // Level 2 opens wave 3, which the first gun's upgrades wait for. The 600 coins below pay for
    // one step at 500 and leave 100.
    h->prefs().setInt("LastLevelUnlocked", 2);
    h->prefs().setInt("TOTAL_COIN_KEY", 600);
    ButtonCommands::show("WeaponUpdatePopup");
    SceneObject* popup = h->canvasChild("WeaponUpdatePopup");
    // The offer is dispatched without a press: a bare transition with just its id set, and the
    // popup itself passed as the button. The upgrade screen is expected at once, before any frame
    // runs.
    ButtonTransition offer;
    offer.id = "WeaponUpdateButton";
    h->find("TransitionManager")->get<ButtonCommands>()->execute(*popup, offer);
    const std::string expected = weapon ? "Weapon2Update" : "Weapon1Update";
    EXPECT_EQ(h->currentScreen(), expected);
    EXPECT_EQ(h->get<BackTarget>(expected)->goBackPanel, "WeaponUpdatePopup");
    h->step();
    // Its tracks are the gun's own, paid as on the gun screens.
    const std::string range = expected + "/DialogBox/RangeTrack/Weapon" +
                              std::to_string(weapon + 1) + "RangeUpgradeButton";
    ASSERT_EQ(h->press(range), PressResult::Clicked);
    h->run(0.4);
    EXPECT_EQ(h->prefs().getInt(weapon ? "Weapon2Range" : "Weapon1Range"), 1);
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 100);
    ASSERT_EQ(h->press(expected + "/DialogBox/BackButton"), PressResult::Clicked);
    h->run(0.4);
    EXPECT_EQ(h->currentScreen(), "WeaponUpdatePopup");
  }
}

// flags only refers to its values. Initialising a case in place with braces keeps them alive as
// long as the case; assigning a list to it later would leave it pointing at values already gone.
struct BadgeCase {
  std::initializer_list<std::pair<const char*, int>> flags;
  std::vector<std::string> shown;
};

TEST(SelectionWeapons, LimitedTimeBadgesFollowTheFlagsInForce) {
  // The cases pick badges by position: 0 and 1 belong to the first gun, 2 to 5 to the second, 6 to
  // the bag. A new badge goes at the end, or the indexes below shift.
  const std::vector<std::string> all = {
      "SelectWeapon1Panel/DialogBox/LimitedTimeRange",    "SelectWeapon1Panel/DialogBox/LimitedTimeGrip",
      "SelectWeapon2Panel/DialogBox/LimitedTimeRange",    "SelectWeapon2Panel/DialogBox/LimitedTimeGrip",
      "SelectWeapon2Panel/DialogBox/LimitedTimeMagazine", "SelectWeapon2Panel/DialogBox/LimitedTimeRecoil",
      "BagConfirmPanel/DialogBox/LimitedTimeBag"};
  // The second gun's badges need Weapon2Unlocked as well as a flag: fullupdatedgun lights six
  // badges with it and two without. fullcapacitygun lights only the second gun's magazine badge,
  // so together with fullgripgun the result is 1, 3 and 4.
  const BadgeCase cases[] = {
      {{{"fullupdatedgun", 1}, {"Weapon2Unlocked", 1}},
       {all[0], all[1], all[2], all[3], all[4], all[5]}},
      {{{"fullupdatedgun", 1}, {"fullrangegun", 1}, {"Weapon2Unlocked", 0}}, {all[0], all[1]}},
      {{{"fullrangegun", 1}, {"Weapon2Unlocked", 1}}, {all[0], all[2]}},
      {{{"fullcapacitygun", 1}, {"fullgripgun", 1}, {"Weapon2Unlocked", 1}}, {all[1], all[3], all[4]}},
      {{{"fullupdatedbag", 1}}, {all[6]}},
  };
  for (const BadgeCase& c : cases) {
    auto hp = menuHarness();
  Harness& h = *hp;
    Selection s{h};
    s.set(c.flags);
    showgun1limitedupdates();
    showgun2limitedupdates();
    showbaglimitedupdates();
    for (const std::string& badge : all) {
      bool expected = std::find(c.shown.begin(), c.shown.end(), badge) != c.shown.end();
      // The badge's own active flag is read because the panels that hold the badges are not opened
      // here. Badges missing from the case's list must be off, so a stray one fails too.
      EXPECT_EQ(h.canvasChild(badge)->activeSelf(), expected) << badge;
    }
  }
}

TEST(SelectionWeapons, AFullyUpgradedSecondGunHuntsWithItsTopValues) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"Weapon2Unlocked", 1}, {"TOTAL_COIN_KEY", 100000}});
  s.open("SelectWeapon2Panel", "SelectModePanel");
  int presses = 0;
  // A track is pressed until its full button is no longer interactable and tap stops returning
  // Clicked. 100000 coins are far more than all the steps cost, so money never ends the loop
  // early.
  for (const char* track : {"Magazine", "Grip", "Range", "Recoil"}) {
    const std::string button = std::string("SelectWeapon2Panel/DialogBox/") + track + "Track/Weapon2" +
                               track + "UpgradeButton";
    while (s.tap(button) == PressResult::Clicked) ++presses;
  }
  EXPECT_EQ(presses, 5 + 5 + 5 + 4);
  // The 19 steps at 500 each come to 9500, leaving 90500.
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 100000 - 500 * presses);
  // This press stores the second gun as the chosen one. It has to come before the load, so that
  // the hunt scene starts with that gun in hand.
  s.tap("SelectWeapon2Panel/DialogBox/Weapon2NextButton");
  h.load("WaveMode");
  h.step(3);
  Gun* gun = h.find("Player")->getInChildren<GunManager>()->CurrentGun();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->chamber, 18);
  EXPECT_FLOAT_EQ(gun->quickness, 0.8f);
  EXPECT_FLOAT_EQ(gun->range, 50.0f);
  EXPECT_FLOAT_EQ(gun->jerkPitch, 0.0f);
}

}  // namespace
}  // namespace wf::test
