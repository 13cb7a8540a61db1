// The road of the jungle, through presses, from a rich profile that has opened wave 5: the
// menu, the location screen where the jungle is bought, the gun, the bag, the state choice,
// state 1 hunted to its pass by the hunt bot, continue, state 2 started inside the hunt, and back
// to the menu, whose read-outs show what was spent and banked.
#include "app/hunt_bot.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wf::test {
namespace {

constexpr int kRich = 6000;
constexpr int kJunglePrice = 2500;

// Presses a button and lets its press run its course.
void tap(Harness& h, const std::string& path) {
  ASSERT_TRUE(h.shown(path)) << path << " is not on screen (at " << h.currentScreen() << ")";
  ASSERT_EQ(h.press(path), PressResult::Clicked) << path;
  h.run(0.4);
}

bool inScene(Harness& h, const std::string& scene, double maxSeconds = 20) {
  bool ok = h.runUntil([&] { return h.engine().activeSceneName() == scene; }, maxSeconds);
  h.step(2);  // the new scene's first frame and its start sequence
  return ok;
}

// The hunt bot plays the running hunt through real input until its outcome line.
std::string botHunt(Harness& h, double maxSeconds) {
  std::ostringstream out;
  std::unique_ptr<program::HuntBotRun> bot = program::startHuntBot(h.runtime(), out, false);
  if (!bot) return "no hunt to play";
  for (double t = 0; t < maxSeconds && !bot->done(); t += Harness::kFrame) {
    bot->frame();
    h.step();
  }
  return out.str();
}

int pref(Harness& h, const char* key) { return h.prefs().getInt(key); }

TEST(RoadJungle, FromARichProfileTheJungleIsBoughtHuntedPassedAndTheNextStateStarted) {
  resetProcessState();
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"},           {"TOTAL_COIN_KEY", std::to_string(kRich)},
            {"LastLevelUnlocked", "4"}, {"Map1Unlocked", "1"},
            {"Weapon1Unlocked", "1"},   {"BagCapacity", "100"},
            {"Bag", "100"},             {"BulletStock", "20"},
            {"PlusBtn", "1"}};
  Harness h(o);
  h.step();
  h.ads().completeInit();
  h.run(4.5);
  // The day's free spin (this profile never spun) is kept for later.
  if (h.shown("FirstSpinPopup")) tap(h, "FirstSpinPopup/LaterButton");
  ASSERT_EQ(h.currentScreen(), "MainMenuPanel");
  ASSERT_EQ(pref(h, "Map2Unlocked"), 0);
  ASSERT_EQ(pref(h, "Energy"), 7);
  ASSERT_EQ(pref(h, "LastStateUnlocked"), 1);

  // The location screen: the jungle is for sale, bought with one press.
  tap(h, "MainMenuPanel/StartButton");
  ASSERT_EQ(h.currentScreen(), "SelectModePanel");
  EXPECT_TRUE(h.shown("SelectModePanel/DialogBox/JungleButton/PriceMark"));
  tap(h, "SelectModePanel/DialogBox/JungleButton");
  EXPECT_EQ(pref(h, "Map2Unlocked"), 1);
  EXPECT_EQ(pref(h, "TOTAL_COIN_KEY"), kRich - kJunglePrice);
  ASSERT_TRUE(h.shown("JungleUnlockedPopup"));
  tap(h, "JungleUnlockedPopup/OkButton");
  ASSERT_EQ(h.currentScreen(), "SelectModePanel");
  EXPECT_FALSE(h.shown("SelectModePanel/DialogBox/JungleButton/PriceMark"));
  EXPECT_TRUE(h.shown("SelectModePanel/DialogBox/JungleButtonOpen"));

  // Bought once: the next press leads on, and costs nothing.
  tap(h, "SelectModePanel/DialogBox/JungleButton");
  EXPECT_EQ(pref(h, "TOTAL_COIN_KEY"), kRich - kJunglePrice);
  ASSERT_EQ(h.currentScreen(), "SelectWeapon1Panel");
  tap(h, "SelectWeapon1Panel/DialogBox/Weapon1NextButton");
  ASSERT_EQ(h.currentScreen(), "BagConfirmPanel");
  tap(h, "BagConfirmPanel/DialogBox/BagNextButton");
  ASSERT_EQ(h.currentScreen(), "SelectInfinityPanel");
  // Only the first state is open yet.
  EXPECT_TRUE(h.shown("SelectInfinityPanel/DialogBox/State1"));
  EXPECT_FALSE(h.shown("SelectInfinityPanel/DialogBox/State2"));
  tap(h, "SelectInfinityPanel/DialogBox/State1");
  EXPECT_EQ(pref(h, "StateIndex"), 1);
  tap(h, "SelectInfinityPanel/DialogBox/HuntButton");
  EXPECT_EQ(pref(h, "Energy"), 6) << "one unit for the start";
  ASSERT_TRUE(inScene(h, "InfinityMode"));
  ASSERT_TRUE(ScreenManager::Started);
  EXPECT_EQ(h.currentScreen(), "GamePlay");
  EXPECT_EQ(KillCounters::Target, 10);

  // State 1 hunted by the bot to its pass: the next state opens, the hunt's coins are banked.
  const int before = pref(h, "TOTAL_COIN_KEY");
  std::string outcome = botHunt(h, 240);
  ASSERT_NE(outcome.find("outcome=pass mode=state level=1"), std::string::npos) << outcome;
  ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "StateCompletedMessage"; }, 3));
  EXPECT_EQ(pref(h, "LastStateUnlocked"), 2);
  const int banked = pref(h, "TOTAL_COIN_KEY");
  EXPECT_GE(banked, before + 15 * 10) << "ten ducks' coins, and any bonus, banked at the pass";
  EXPECT_EQ(h.get<Text>("StateCompletedMessage/TotalsBar/CoinsBox/CoinsText")->text,
            std::to_string(banked));

  // Continue, state 2 chosen inside the hunt and started: the slide leads straight back into
  // the same scene, set up for it.
  tap(h, "StateCompletedMessage/ContinueButton");
  ASSERT_EQ(h.currentScreen(), "SelectInfinityPanel");
  ASSERT_TRUE(h.shown("SelectInfinityPanel/DialogBox/State2")) << "state 2 is open now";
  tap(h, "SelectInfinityPanel/DialogBox/State2");
  EXPECT_EQ(pref(h, "StateIndex"), 2);
  ObjectRef firstHunt = findPlayer()->object().ref();
  tap(h, "SelectInfinityPanel/DialogBox/HuntButton");
  EXPECT_EQ(pref(h, "Energy"), 5) << "one unit for the second start";
  EXPECT_TRUE(h.shown("LoadingSlide"));
  ASSERT_TRUE(h.runUntil([&] { return ScreenManager::Started; }, 20));
  EXPECT_TRUE(firstHunt.exists()) << "the hunt scene stays";
  h.step(2);
  EXPECT_EQ(KillCounters::Target, 20) << "state 2 asks for twenty ducks";

  // Leave for the menu: whatever the second hunt earned is banked too.
  h.run(2);
  const int earned = pref(h, "CURRENT_COINS_KEY");
  tap(h, "HudPanel/PauseButton");
  tap(h, "PausedPanel/MenuButton");
  ASSERT_TRUE(inScene(h, "MainMenu"));
  if (h.shown("FirstSpinPopup")) tap(h, "FirstSpinPopup/LaterButton");
  const int total = pref(h, "TOTAL_COIN_KEY");
  EXPECT_GE(total, banked + earned);
  EXPECT_EQ(pref(h, "Energy"), 5) << "one unit per start, none for leaving";
  EXPECT_EQ(pref(h, "LastStateUnlocked"), 2);
  EXPECT_EQ(pref(h, "Map2Unlocked"), 1);
  EXPECT_TRUE(h.shown("MainMenuPanel"));
  h.step();
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/CoinsBox/CoinsText")->text, std::to_string(total));
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/EnergyBox/EnergyText")->text, "5 / 7");
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/BulletsBox/BulletsText")->text,
            std::to_string(pref(h, "BulletStock")));

  // The jungle stays bought: back on the location screen it shows as open, and costs nothing.
  tap(h, "MainMenuPanel/StartButton");
  EXPECT_TRUE(h.shown("SelectModePanel/DialogBox/JungleButtonOpen"));
  tap(h, "SelectModePanel/DialogBox/JungleButton");
  EXPECT_EQ(pref(h, "TOTAL_COIN_KEY"), total);
  EXPECT_EQ(h.currentScreen(), "SelectWeapon1Panel");
}

}  // namespace
}  // namespace wf::test
