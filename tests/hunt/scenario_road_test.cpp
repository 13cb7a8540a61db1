// The road of one hunt, from a new profile through presses: the first-time reward, the menu,
// location, gun, bag, wave 1, the hunt passed, continue, wave 2 started inside the hunt, and
// back to the menu, whose read-outs show what was banked.
#include "commands/loading.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Presses a button and lets its press run its course.
void tap(Harness& h, const std::string& path) {
  ASSERT_EQ(h.press(path), PressResult::Clicked) << path;
  h.run(0.4);
}

bool inScene(Harness& h, const std::string& scene, double maxSeconds = 20) {
  bool ok = h.runUntil([&] { return h.engine().activeSceneName() == scene; }, maxSeconds);
  h.step(2);  // the new scene's first frame and its start sequence
  return ok;
}

TEST(ScenarioRoad, FromANewProfileThroughAHuntAndBack) {
  resetProcessState();
  HarnessOptions o;
  o.scene = "MainMenu";
  o.dev = true;  // key C ends the wave once the hunter has shown what it can do
  Harness h(o);
  h.step();
  h.ads().completeInit();
  h.run(4.3);

  // The first-time reward, and the free spin it leads to put off for later.
  ASSERT_TRUE(h.shown("RewardPanel 2"));
  tap(h, "RewardPanel 2/Claimsthanks");
  EXPECT_EQ(h.prefs().getInt("Bag"), 7);
  EXPECT_EQ(h.prefs().getInt("BulletStock"), 93);
  if (h.shown("FirstSpinPopup")) tap(h, "FirstSpinPopup/LaterButton");
  EXPECT_EQ(h.prefs().getInt("Energy"), 7);

  // Menu, location, gun, bag, wave 1, hunt.
  tap(h, "MainMenuPanel/StartButton");
  ASSERT_EQ(h.currentScreen(), "SelectModePanel");
  tap(h, "SelectModePanel/DialogBox/LakeButton");
  ASSERT_EQ(h.currentScreen(), "SelectWeapon1Panel");
  tap(h, "SelectWeapon1Panel/DialogBox/Weapon1NextButton");
  ASSERT_EQ(h.currentScreen(), "BagConfirmPanel");
  tap(h, "BagConfirmPanel/DialogBox/BagNextButton");
  ASSERT_EQ(h.currentScreen(), "SelectWavePanel");
  tap(h, "SelectWavePanel/DialogBox/Wave1");
  tap(h, "SelectWavePanel/DialogBox/HuntButton");
  EXPECT_EQ(h.prefs().getInt("Energy"), 6);
  ASSERT_TRUE(inScene(h, "WaveMode"));
  ASSERT_TRUE(ScreenManager::Started);
  EXPECT_EQ(h.currentScreen(), "GamePlay");

  // A few ducks shot for real, then the wave's target reached.
  int kills = 0;
  huntDown(h, nearestLivingDuck, [&] { return (kills = KillCounters::Killed) >= 2; }, 25, 0.05f);
  EXPECT_GE(kills, 1) << "the hunter hit nothing";
  const int coins = h.prefs().getInt("CURRENT_COINS_KEY");
  const int score = h.prefs().getInt("CURRENT_SCORE_KEY");
  EXPECT_EQ(coins, 15 * kills);
  h.key(Key::C);
  ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "SeasonCompletedMessage"; }, 8));
  EXPECT_EQ(h.prefs().getInt("LastLevelUnlocked"), 1);
  const int banked = h.prefs().getInt("TOTAL_COIN_KEY");
  EXPECT_GE(banked, coins) << "the hunt's coins (and any bonus) are banked at the pass";
  EXPECT_EQ(h.prefs().getInt("TOTAL_SCORE_KEY"), score);

  // Continue, wave 2 chosen inside the hunt and started: the slide leads straight back into
  // the same scene, set up for it.
  tap(h, "SeasonCompletedMessage/ContinueButton");
  ASSERT_EQ(h.currentScreen(), "SelectWavePanel");
  tap(h, "SelectWavePanel/DialogBox/Wave2");
  EXPECT_EQ(h.prefs().getInt("WaveIndex"), 1);
  ObjectRef before = findPlayer()->object().ref();
  tap(h, "SelectWavePanel/DialogBox/HuntButton");
  EXPECT_EQ(h.prefs().getInt("Energy"), 5);
  EXPECT_TRUE(h.shown("LoadingSlide"));
  ASSERT_TRUE(h.runUntil([&] { return ScreenManager::Started; }, 20));
  EXPECT_TRUE(before.exists()) << "the hunt scene stays";
  h.step(2);
  EXPECT_EQ(KillCounters::Target, 5);

  // Leave for the menu: whatever the second hunt earned is banked too.
  h.run(2);
  h.prefs().setInt("CURRENT_COINS_KEY", 30);  // two ducks' worth, as if shot
  tap(h, "HudPanel/PauseButton");
  tap(h, "PausedPanel/MenuButton");
  ASSERT_TRUE(inScene(h, "MainMenu"));
  EXPECT_EQ(h.prefs().getInt("TOTAL_COIN_KEY"), banked + 30);
  EXPECT_EQ(h.prefs().getInt("Energy"), 5) << "one unit per start, none for leaving";
  EXPECT_TRUE(h.shown("MainMenuPanel"));
  h.step();
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/CoinsBox/CoinsText")->text,
            std::to_string(banked + 30));
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/EnergyBox/EnergyText")->text, "5 / 7");
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/BulletsBox/BulletsText")->text,
            std::to_string(h.prefs().getInt("BulletStock")));
}

}  // namespace
}  // namespace wf::test
