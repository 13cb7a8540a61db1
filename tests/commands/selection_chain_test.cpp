// The road from the main menu to the hunt: location, gun, bag, wave, and the hunt start.
#include "tests/commands/selection_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

const char* kLake = "SelectModePanel/DialogBox/LakeButton";
const char* kJungle = "SelectModePanel/DialogBox/JungleButton";

TEST(SelectionChain, MenuToLocationToGunToBagToWaveToHunt) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  // Just enough for the whole road: one cartridge moves from stock to bag (stock 2 to 1, bag 0 to
  // 1), and the hunt spends the single energy (1 to 0).
  s.set({{"Energy", 1}, {"BulletStock", 2}});
  h.step();
  ASSERT_EQ(s.tap("MainMenuPanel/StartButton"), PressResult::Clicked);
  EXPECT_EQ(h.currentScreen(), "SelectModePanel");
  EXPECT_EQ(s.backOf("SelectModePanel"), "MainMenuPanel");
  EXPECT_EQ(s.key("Map1Unlocked"), 1) << "the lake is open once the location screen started";

  s.tap(kLake);
  EXPECT_EQ(h.currentScreen(), "SelectWeapon1Panel");
  EXPECT_EQ(s.key("Weapon1Unlocked"), 1);
  // The tap on the lake writes the scene name here, well before the hunt starts.
  EXPECT_EQ(h.prefs().getString("SceneName"), "WaveMode");

  s.tap("SelectWeapon1Panel/DialogBox/Weapon1NextButton");
  EXPECT_EQ(h.currentScreen(), "BagConfirmPanel") << "the first gun comes with the bag";
  EXPECT_EQ(s.key("Bag1"), 1);
  EXPECT_EQ(s.backOf("BagConfirmPanel"), "SelectWeapon1Panel");
  EXPECT_FALSE(h.shown("BagConfirmPanel/DialogBox/BagNextButton")) << "an empty bag goes nowhere";

  s.tap("BagConfirmPanel/DialogBox/Bag1UpButton");
  EXPECT_EQ(s.key("Bag"), 1);
  EXPECT_EQ(s.key("BulletStock"), 1);
  EXPECT_TRUE(h.shown("BagConfirmPanel/DialogBox/BagNextButton"));
  s.tap("BagConfirmPanel/DialogBox/BagNextButton");
  EXPECT_EQ(h.currentScreen(), "SelectWavePanel");
  EXPECT_EQ(s.backOf("SelectWavePanel"), "BagConfirmPanel");

  // WaveIndex counts from zero, so the button Wave1 stores 0.
  s.tap("SelectWavePanel/DialogBox/Wave1");
  EXPECT_EQ(s.key("WaveIndex"), 0);
  s.tap("SelectWavePanel/DialogBox/HuntButton");
  EXPECT_EQ(s.key("Energy"), 0);
  LoadingSlide* slide = h.findPath("Canvas/LoadingSlide")->get<LoadingSlide>();
  EXPECT_TRUE(slide->object().activeSelf()) << "across, or resting there";
  // With the dispatcher off, a second tap cannot reach the button and spend energy again while the
  // slide is out.
  EXPECT_FALSE(h.findPath("EventSystem")->get<InputDispatcher>()->enabled());
  EXPECT_FALSE(h.get<Button>("SelectWavePanel/DialogBox/HuntButton")->interactable)
      << "the slide leads away; the button stays off";
}

TEST(SelectionChain, BackButtonsRetraceTheRoad) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  h.step();
  s.tap("MainMenuPanel/StartButton");
  s.tap(kLake);
  s.tap("SelectWeapon1Panel/DialogBox/Weapon1NextButton");
  // Nothing was put in the bag on this road, so its Next button is hidden. The wave choice is
  // therefore opened directly, with the bag named as its way back.
  ButtonCommands::showBack("SelectWavePanel", "BagConfirmPanel");
  h.step();
  for (const char* expected : {"BagConfirmPanel", "SelectWeapon1Panel", "SelectModePanel", "MainMenuPanel"}) {
    // Read before the tap, since the path of the back button depends on the screen being left. A
    // wrong landing thus shows up at its own step, with the screen it came from in the message.
    const std::string from = h.currentScreen();
    s.tap(from + "/DialogBox/BackButton");
    EXPECT_EQ(h.currentScreen(), expected) << "back from " << from;
  }
}

TEST(SelectionChain, HuntRefusedWithoutEnergyAndSpendsNothing) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.set({{"Energy", 0}});
  s.open("SelectWavePanel", "BagConfirmPanel");
  // A refusal has to leave things as they were: energy stays 0 and does not drop to -1, the slide
  // stays inactive and the button stays usable for another try.
  s.tap("SelectWavePanel/DialogBox/HuntButton");
  EXPECT_TRUE(h.shown("NoMoreEnergyPopup"));
  EXPECT_EQ(s.key("Energy"), 0);
  EXPECT_FALSE(h.findPath("Canvas/LoadingSlide")->activeSelf());
  EXPECT_TRUE(h.get<Button>("SelectWavePanel/DialogBox/HuntButton")->interactable);
  // Its OK leads back to the wave choice.
  s.tap("NoMoreEnergyPopup/OkButton");
  EXPECT_FALSE(h.shown("NoMoreEnergyPopup"));
  EXPECT_EQ(h.currentScreen(), "SelectWavePanel");
}

TEST(SelectionChain, HuntHidesTheLockedWaveMessageOnlyAtTheLake) {
  for (const char* scene : {"InfinityMode", "WaveMode"}) {
    SCOPED_TRACE(scene);
    auto hp = menuHarness();
    Harness& h = *hp;
    Selection s{h};
    s.set({{"Energy", 3}});
    h.prefs().setString("SceneName", scene);
    const bool lake = std::string(scene) == "WaveMode";
    const std::string screen = lake ? "SelectWavePanel" : "SelectInfinityPanel";
    s.open(screen, "BagConfirmPanel");
    // The message hangs under the wave screen in both rounds, and is switched on by hand so that
    // hiding it can be seen. In the jungle round its parent screen is not the open one, so the
    // check below reads activeSelf, which does not depend on the parent. Energy going from 3 to 2
    // proves that the hunt was accepted both times.
    SceneObject* message = h.canvasChild("SelectWavePanel/LockedWaveMessage");
    message->setActive(true);
    s.tap(screen + "/DialogBox/HuntButton");
    EXPECT_EQ(s.key("Energy"), 2);
    EXPECT_EQ(message->activeSelf(), !lake);
  }
}

TEST(SelectionChain, ProceedShowsTheChoiceThenSpendsEnergyOnTheSlide) {
  for (int energy : {0, 2}) {
    SCOPED_TRACE(energy);
    auto hp = menuHarness();
    Harness& h = *hp;
    Selection s{h};
    s.set({{"Energy", energy}});
    h.prefs().setString("SceneName", "InfinityMode");
    s.open("BagConfirmPanel", "SelectWeapon1Panel");
    SceneObject* button = h.canvasChild("BagConfirmPanel/DialogBox/BagNextButton");
    // The command is built by hand and run on the bag's Next button, so the test does not depend
    // on which command that button carries. The choice screen opens in both rounds. With 0 energy
    // the popup comes over it and nothing is spent; with 2, one is spent and the slide starts.
    ButtonTransition proceed;
    proceed.id = "ProceedButton";
    h.find("TransitionManager")->get<ButtonCommands>()->execute(*button, proceed);
    EXPECT_EQ(h.currentScreen(), "SelectInfinityPanel");
    EXPECT_EQ(s.key("Energy"), energy > 0 ? energy - 1 : 0);
    EXPECT_EQ(h.shown("NoMoreEnergyPopup"), energy == 0);
    EXPECT_EQ(h.findPath("Canvas/LoadingSlide")->activeSelf(), energy > 0);
  }
}

struct JungleCase {
  int lastLevel, coins, map2;
  const char* popup;   // nullptr: the weapon screen opens
  int coinsAfter, map2After;
};

TEST(SelectionChain, JungleGateAndPrice) {
  // The level is judged before the price: level 3 is turned away even with 10000 coins. At level
  // 4, 2499 coins are one short and stay untouched, while 2500 leave 0 and set Map2Unlocked. A
  // jungle already owned asks for neither, so level 0 with no coins gets through.
  const JungleCase cases[] = {
      {3, 10000, 0, "JungleLockedPopup", 10000, 0},
      {4, 2499, 0, "NotEnoughCoinsPopup", 2499, 0},
      {4, 2500, 0, "JungleUnlockedPopup", 0, 1},
      {0, 0, 1, nullptr, 0, 1},
  };
  for (const JungleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.lastLevel << " coins " << c.coins);
    auto hp = menuHarness();
  Harness& h = *hp;
    Selection s{h};
    s.set({{"LastLevelUnlocked", c.lastLevel}, {"TOTAL_COIN_KEY", c.coins}, {"Map2Unlocked", c.map2}});
    s.open("SelectModePanel", "MainMenuPanel");
    s.tap(kJungle);
    EXPECT_EQ(h.prefs().getString("SceneName"), "InfinityMode") << "set whatever the outcome";
    EXPECT_EQ(s.key("TOTAL_COIN_KEY"), c.coinsAfter);
    EXPECT_EQ(s.key("Map2Unlocked"), c.map2After);
    if (c.popup) {
      EXPECT_TRUE(h.shown(c.popup));
      // A popup lies over the screen without becoming the current one, so this still names the
      // location choice.
      EXPECT_EQ(h.currentScreen(), "SelectModePanel");
      // The popup's way out returns to the locations.
      s.tap(std::string(c.popup) + "/OkButton");
      EXPECT_EQ(h.currentScreen(), "SelectModePanel");
      EXPECT_FALSE(h.shown(c.popup));
    } else {
      // Weapon1Unlocked is not set in this profile, so the way leads to the confirm screen. The
      // next test sets it and reaches the gun's own panel.
      EXPECT_EQ(h.currentScreen(), "SelectWeapon1ConfirmPanel");
    }
  }
}

TEST(SelectionChain, BoughtJungleUnlocksItsCardAndThenOpensTheGuns) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  // 2600 coins less the price of 2500 leave the 100 checked below.
  s.set({{"LastLevelUnlocked", 4}, {"TOTAL_COIN_KEY", 2600}, {"Weapon1Unlocked", 1}});
  s.open("SelectModePanel", "MainMenuPanel");
  EXPECT_TRUE(h.get<ButtonTransition>("SelectModePanel/DialogBox/JungleButton")->locked);
  EXPECT_TRUE(h.shown("SelectModePanel/DialogBox/JungleButton/LockMark"));
  s.tap(kJungle);
  EXPECT_EQ(s.key("Map2Unlocked"), 1);
  EXPECT_EQ(s.key("TOTAL_COIN_KEY"), 100);
  // The card must change at once, while its screen stays open: the lock state, the lock mark and
  // the price mark all follow the purchase without reopening.
  EXPECT_FALSE(h.get<ButtonTransition>("SelectModePanel/DialogBox/JungleButton")->locked);
  EXPECT_FALSE(h.shown("SelectModePanel/DialogBox/JungleButton/LockMark"));
  EXPECT_FALSE(h.shown("SelectModePanel/DialogBox/JungleButton/PriceMark"));
  s.tap("JungleUnlockedPopup/OkButton");
  // The same button now does something else: with the jungle owned it opens the guns and buys
  // nothing.
  s.tap(kJungle);
  EXPECT_EQ(h.currentScreen(), "SelectWeapon1Panel");
  EXPECT_EQ(s.backOf("SelectWeapon1Panel"), "SelectModePanel");
}

TEST(SelectionChain, LakeBoughtForExactlyItsPriceAndRefusedOneCoinShort) {
  for (int coins : {1500, 1499}) {
    SCOPED_TRACE(coins);
    auto hp = menuHarness();
  Harness& h = *hp;
    Selection s{h};
    s.set({{"TOTAL_COIN_KEY", coins}});
    // Opened before the lock is put back, because starting this screen sets Map1Unlocked to 1. In
    // the other order the tap would find the lake open and never reach the purchase.
    s.open("SelectModePanel", "MainMenuPanel");
    // A profile from before the lake was given away: only possible through other writers.
    s.set({{"Map1Unlocked", 0}});
    s.tap(kLake);
    const bool bought = coins == 1500;
    // 1500 less 1500 leaves 0; at 1499 the purchase is refused whole, so neither the coins nor the
    // unlock may change.
    EXPECT_EQ(s.key("TOTAL_COIN_KEY"), bought ? 0 : 1499);
    EXPECT_EQ(s.key("Map1Unlocked"), bought ? 1 : 0);
    EXPECT_TRUE(h.shown(bought ? "LakeUnlockedPopup" : "NotEnoughCoinsPopup"));
    if (!bought) {
      EXPECT_EQ(s.backOf("NotEnoughCoinsPopup"), "SelectModePanel");
    }
    EXPECT_EQ(h.currentScreen(), "SelectModePanel");
  }
}

TEST(SelectionChain, LakeOpensTheScreenOfTheGunLastChosen) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  // WeaponIndex alone decides here: the second gun's panel opens although that gun is not
  // unlocked.
  s.set({{"WeaponIndex", 1}, {"Weapon2Unlocked", 0}});
  s.open("SelectModePanel", "MainMenuPanel");
  s.tap(kLake);
  EXPECT_EQ(h.currentScreen(), "SelectWeapon2Panel");
  EXPECT_EQ(s.backOf("SelectWeapon2Panel"), "SelectModePanel");
}

TEST(SelectionChain, FreshLocationScreenShowsTheLakeOpenAndTheJungleLocked) {
  auto hp = menuHarness();
  Harness& h = *hp;
  Selection s{h};
  s.open("SelectModePanel", "MainMenuPanel");
  auto* lake = h.get<ButtonTransition>("SelectModePanel/DialogBox/LakeButton");
  auto* jungle = h.get<ButtonTransition>("SelectModePanel/DialogBox/JungleButton");
  EXPECT_FALSE(lake->locked);
  // Compared with the button's own sprites, so the test holds whatever the artwork is. The locked
  // flag, the picture and the marks are checked apart because each could fall out of step with the
  // others.
  EXPECT_EQ(h.get<Image>("SelectModePanel/DialogBox/LakeButton")->sprite, lake->unpressed);
  EXPECT_FALSE(h.shown("SelectModePanel/DialogBox/LakeButton/LockMark"));
  EXPECT_TRUE(jungle->locked);
  EXPECT_EQ(h.get<Image>("SelectModePanel/DialogBox/JungleButton")->sprite, jungle->lockedUnpressed);
  EXPECT_TRUE(h.shown("SelectModePanel/DialogBox/JungleButton/LockMark"));
  EXPECT_TRUE(h.shown("SelectModePanel/DialogBox/JungleButton/PriceMark"));
}

}  // namespace
}  // namespace wf::test
