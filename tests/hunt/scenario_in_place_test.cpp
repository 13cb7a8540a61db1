// The next hunt inside the same scene: after a result, Continue, the choice and "Hunt!" slide
// straight back into the heads-up screen with the chosen wave or state set up from its start,
// no scene load. Each hunt is counted and banked once.
#include "hunt/gun.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// "Hunt!" on the choice, then the slide until the hunt runs again.
void huntAgain(Harness& h, const std::string& choice, ObjectRef scene) {
  tapOn(h, choice + "/DialogBox/HuntButton");
  ASSERT_TRUE(h.shown("LoadingSlide"));
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::Started; }, 10));
  EXPECT_TRUE(scene.exists()) << "the scene was not loaded again";
  EXPECT_FALSE(h.shown("LoadingPanel"));
  EXPECT_EQ(h.currentScreen(), "GamePlay");
  EXPECT_TRUE(h.shown("HudPanel/FireButton"));
}

TEST(ScenarioInPlace, TheNextWaveRunsInTheSameSceneAndIsBankedOnce) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges(), 1, true);
  h->prefs().setInt("Energy", 5);
  h->step(2);
  ObjectRef scene = findPlayer()->object().ref();
  h->key(Key::C);
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "SeasonCompletedMessage"; }, 8));
  const int banked = h->prefs().getInt("TOTAL_COIN_KEY");

  tapOn(*h, "SeasonCompletedMessage/ContinueButton");
  ASSERT_EQ(h->currentScreen(), "SelectWavePanel");
  tapOn(*h, "SelectWavePanel/DialogBox/Wave2");
  huntAgain(*h, "SelectWavePanel", scene);
  EXPECT_EQ(h->prefs().getInt("Energy"), 4);
  EXPECT_EQ(KillCounters::Target, 5);
  EXPECT_EQ(KillCounters::Killed, 0);
  EXPECT_GT(findPlayer()->timeLeft, 45.0f) << "wave 2's clock from its start";
  EXPECT_EQ(h->prefs().getInt("CURRENT_COINS_KEY"), 0);
  EXPECT_EQ(eventCount(*h, "L1_W2_play"), 1);

  // Two ducks' worth, then the pass: only this hunt's coins are banked.
  h->prefs().setInt("CURRENT_COINS_KEY", 30);
  h->key(Key::C);
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "SeasonCompletedMessage"; }, 8));
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY") - banked, 30 + h->prefs().getInt("BONUS_COINS"));
  EXPECT_EQ(h->prefs().getInt("LastLevelUnlocked"), 2);
}

TEST(ScenarioInPlace, AfterAFailedWaveHuntStartsItAgainRatherThanTheSpentClock) {
  Sets sets = plentyOfCartridges();
  sets.push_back({"LastLevelUnlocked", "2"});
  auto h = huntHarness("WaveMode", 3, sets);
  h->prefs().setInt("Energy", 2);
  h->step(2);
  ObjectRef scene = findPlayer()->object().ref();
  findPlayer()->timeLeft = 0.2f;
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "GameOverPanel"; }, 8));
  tapOn(*h, "GameOverPanel/ContinueButton");
  ASSERT_EQ(h->currentScreen(), "SelectWavePanel");
  huntAgain(*h, "SelectWavePanel", scene);
  h->run(1);
  EXPECT_TRUE(ScreenManager::Started) << "the hunt did not fail again at once";
  EXPECT_GT(findPlayer()->timeLeft, 55.0f);
  EXPECT_EQ(KillCounters::Target, 7);
  EXPECT_EQ(eventCount(*h, "L1_W3_play"), 2);
}

// The clock ran out while the gun reloaded its last cartridges: the reload ends behind the
// result, and the next hunt still starts with its fire button.
TEST(ScenarioInPlace, AHuntThatEndedMidReloadStartsAgainWithItsFireButton) {
  Sets sets = {{"Ammo", "1"}, {"Bag", "2"}, {"BagCapacity", "7"}, {"LastLevelUnlocked", "2"}};
  auto h = huntHarness("WaveMode", 3, sets);
  h->prefs().setInt("Energy", 2);
  h->run(0.6);
  ObjectRef scene = findPlayer()->object().ref();
  ASSERT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
  ASSERT_FALSE(h->shown("HudPanel/FireButton")) << "reloading";
  findPlayer()->timeLeft = 0.1f;
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "GameOverPanel"; }, 8));
  h->run(3);  // the reload's last steps, behind the result
  tapOn(*h, "GameOverPanel/ContinueButton");
  ASSERT_EQ(h->currentScreen(), "SelectWavePanel");
  huntAgain(*h, "SelectWavePanel", scene);
  h->run(0.6);
  const int shots = Gun::bulletcount;
  EXPECT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
  EXPECT_EQ(Gun::bulletcount, shots + 1);
}

// A hunt that left the bag short: the choice fills it from the stock in one press, and the
// next hunt carries it all, reloading a gun that was left empty.
TEST(ScenarioInPlace, TheChoiceFillsAShortBagBeforeTheNextHunt) {
  struct Case {
    const char* scene;
    const char* choice;
    int ammo, bag, stock, wantAmmo, wantBag, wantStock;
  };
  const Case cases[] = {
      {"WaveMode", "SelectWavePanel", 2, 1, 20, 2, 7, 14},
      {"WaveMode", "SelectWavePanel", 0, 0, 3, 3, 0, 0},  // what the stock has, and a reload
      {"InfinityMode", "SelectInfinityPanel", 0, 0, 20, 5, 2, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::string(" ammo ") + std::to_string(c.ammo) + " bag " + std::to_string(c.bag));
    // A gun with every upgrade: no upgrade offer comes over the failure.
    Sets sets = {{"Ammo", "5"}, {"Bag", "7"}, {"BagCapacity", "7"}, {"LastLevelUnlocked", "2"},
                 {"Weapon1Grip", "3"}, {"Weapon1Range", "3"}};
    auto h = huntHarness(c.scene, c.scene == std::string("WaveMode") ? 3 : 1, sets);
    h->prefs().setInt("Energy", 2);
    h->run(0.6);
    ObjectRef scene = findPlayer()->object().ref();
    findPlayer()->timeLeft = 0.1f;
    ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "GameOverPanel"; }, 8));
    h->run(3);  // the failure's follow-ups
    // What the failed hunt left.
    Gun* gun = engine().findWithTag("Gun")->get<Gun>();
    gun->ammo = c.ammo, gun->bag = c.bag;
    h->prefs().setInt("Ammo", c.ammo);
    h->prefs().setInt("Bag", c.bag);
    h->prefs().setInt("BulletStock", c.stock);
    tapOn(*h, "GameOverPanel/ContinueButton");
    ASSERT_EQ(h->currentScreen(), c.choice);
    h->step(2);
    const std::string box = std::string(c.choice) + "/DialogBox/";
    Text* room = h->get<Text>(box + "BagRoom/Text");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->text, std::to_string(c.bag) + " / 7");
    ASSERT_TRUE(h->shown(box + "ChoiceFillBagButton"));
    tapOn(*h, box + "ChoiceFillBagButton");
    h->step(2);
    EXPECT_EQ(h->prefs().getInt("BulletStock"), c.wantStock);
    EXPECT_EQ(h->shown(box + "ChoiceFillBagButton"), c.ammo + c.bag + c.stock < 7 + c.ammo);
    if (h->shown(box + "ChoiceFillBagButton")) {
      // Greyed with the stock spent, it still answers: with the offer to buy more.
      tapOn(*h, box + "ChoiceFillBagButton");
      EXPECT_TRUE(h->shown("BuyCartridgesPopup"));
      tapOn(*h, "BuyCartridgesPopup/InactiveButton");
      EXPECT_FALSE(h->shown("BuyCartridgesPopup"));
      EXPECT_EQ(h->currentScreen(), c.choice);
    }
    huntAgain(*h, c.choice, scene);
    h->run(1.5);  // a reload of an empty gun
    EXPECT_EQ(gun->ammo, c.wantAmmo);
    EXPECT_EQ(gun->bag, c.wantBag);
    EXPECT_TRUE(h->shown("HudPanel/FireButton"));
  }
}

TEST(ScenarioInPlace, TheNextStateRunsInTheSameSceneCountedOnce) {
  auto h = huntHarness("InfinityMode", 1, plentyOfCartridges(), 1, true);
  h->prefs().setInt("Energy", 5);
  ASSERT_TRUE(h->runUntil([&] { return !h->engine().findAllWithTag("Group").empty(); }, 15));
  ObjectRef scene = findPlayer()->object().ref();
  h->key(Key::C);
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "StateCompletedMessage"; }, 8));
  tapOn(*h, "StateCompletedMessage/ContinueButton");
  ASSERT_EQ(h->currentScreen(), "SelectInfinityPanel");
  const int state = h->prefs().getInt("StateIndex");
  EXPECT_EQ(state, 2);
  huntAgain(*h, "SelectInfinityPanel", scene);
  EXPECT_EQ(KillCounters::Target, 20);
  EXPECT_EQ(KillCounters::Killed, 0);
  EXPECT_EQ(eventCount(*h, "L2_W2_play"), 1) << "set up behind the result and started once";
  EXPECT_EQ(h->prefs().getInt("Energy"), 4);
  ASSERT_TRUE(h->runUntil([&] { return !h->engine().findAllWithTag("Group").empty(); }, 15))
      << "the flocks come again";
}

}  // namespace
}  // namespace wf::test
