// The road of one hunt holds whatever the player presses: a pass waiting the 5 s for its result
// screen counts in full before any way out or a new start, only a hunt stopped midway is taken
// up again, and a hunt started again in the same scene begins as the scene's own start does.
#include "commands/back_key.h"
#include "minigames/special_duck.h"
#include "screens/back_target.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

int pref(Harness& h, const char* key) { return h.prefs().getInt(key); }

// A lake hunt of wave `wave` with the developer keys, 45 coins and 10 bonus coins earned.
std::unique_ptr<Harness> earnedHunt(int wave, Sets extra = {}) {
  Sets sets = plentyOfCartridges();
  sets.push_back({"Energy", "5"});
  sets.push_back({"LastLevelUnlocked", std::to_string(wave - 1)});
  for (auto& kv : extra) sets.push_back(kv);
  auto h = huntHarness("WaveMode", wave, sets, 1, true);
  h->step(2);
  h->prefs().setInt("CURRENT_COINS_KEY", 45);
  h->prefs().setInt("CURRENT_SCORE_KEY", 30);
  h->prefs().setInt("BONUS_COINS", 10);
  return h;
}

// The kill target reached: the hunt stops and its result is 5 s away.
void pass(Harness& h) {
  h.key(Key::C);
  h.step(2);
  ASSERT_FALSE(ScreenManager::Started);
}

// "Hunt!" on the choice, then the slide until the hunt runs again.
void huntHere(Harness& h) {
  tapOn(h, "SelectWavePanel/DialogBox/HuntButton");
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::Started; }, 10));
}

TEST(ScenarioSettle, EveryWayOutBetweenAPassAndItsResultKeepsThePass) {
  struct Way {
    const char* name;
    std::vector<const char*> presses;
  } ways[] = {
      {"Pause, Menu", {"HudPanel/PauseButton", "PausedPanel/MenuButton"}},
      {"Pause, Restart", {"HudPanel/PauseButton", "PausedPanel/RestartButton"}},
      {"Pause, Choose wave, Jungle",
       {"HudPanel/PauseButton", "PausedPanel/ContinueButton",
        "SelectWavePanel/DialogBox/JungleSeasonButton"}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    auto h = earnedHunt(1);
    pass(*h);
    for (const char* p : way.presses) tapOn(*h, p);
    ASSERT_TRUE(h->runUntil([&] { return h->shown("LoadingPanel"); }, 2));
    EXPECT_EQ(pref(*h, "LastLevelUnlocked"), 1) << "the first pass unlocks wave 2";
    EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 55) << "banked with the bonus, once";
    EXPECT_EQ(pref(*h, "TOTAL_SCORE_KEY"), 30);
    EXPECT_FALSE(h->prefs().hasKey("PendingHuntCoins"));
    // The scene goes; what was banked stays banked once.
    h->run(6);
    EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 55);
    EXPECT_EQ(eventCount(*h, "L1_W1_pass"), 1);
  }
}

TEST(ScenarioSettle, TheLastWaveLeftBeforeItsCelebrationStillUnlocksAndOwesTheCelebration) {
  auto h = earnedHunt(12, {{"lastplayed", "0"}});
  pass(*h);
  EXPECT_EQ(pref(*h, "lastplayed"), 1);
  tapOn(*h, "HudPanel/PauseButton");
  tapOn(*h, "PausedPanel/MenuButton");
  EXPECT_EQ(pref(*h, "LastLevelUnlocked"), 11);
  EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 45) << "the all-waves road banks without the bonus";
  EXPECT_EQ(pref(*h, "lastplayed"), 0) << "the celebration was never shown";
}

TEST(ScenarioSettle, HuntInPlaceInsideThePassWindowStartsACleanHuntAndCountsThePassOnce) {
  auto h = earnedHunt(1);
  pass(*h);
  tapOn(*h, "HudPanel/PauseButton");
  tapOn(*h, "PausedPanel/ContinueButton");
  ASSERT_EQ(h->currentScreen(), "SelectWavePanel");
  huntHere(*h);
  EXPECT_EQ(pref(*h, "LastLevelUnlocked"), 1);
  EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 55);
  EXPECT_EQ(pref(*h, "Energy"), 4);
  // Long after the old pass's 5 s, the new hunt still runs, with no result over it.
  h->run(8);
  EXPECT_TRUE(ScreenManager::Started);
  EXPECT_EQ(h->currentScreen(), "GamePlay");
  EXPECT_FALSE(h->shown("SeasonCompletedMessage"));
  EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 55);
  EXPECT_EQ(eventCount(*h, "L1_W1_pass"), 1);
}

TEST(ScenarioSettle, ResumeInsideThePassWindowShowsTheResultAndCountsItOnce) {
  auto h = earnedHunt(1);
  pass(*h);
  tapOn(*h, "HudPanel/PauseButton");
  tapOn(*h, "PausedPanel/ResumeButton");
  EXPECT_EQ(h->currentScreen(), "SeasonCompletedMessage");
  EXPECT_FALSE(ScreenManager::Started);
  h->run(8);
  EXPECT_EQ(eventCount(*h, "L1_W1_pass"), 1);
  EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 55);
  EXPECT_EQ(pref(*h, "LastLevelUnlocked"), 1);
  EXPECT_EQ(h->currentScreen(), "SeasonCompletedMessage");
}

// An earlier run-dry leaves "HudPanel" behind the hunt's bag screen; after a result, the road
// result -> Continue -> back -> bag -> Continue must not take the finished hunt up again.
TEST(ScenarioSettle, AFinishedHuntIsNeverResumedFromTheBagScreen) {
  for (bool passed : {false, true}) {
    SCOPED_TRACE(passed ? "after a pass" : "after a failure");
    auto h = huntHarness("WaveMode", 1, {{"Bag", "0"}, {"Ammo", "0"}, {"BulletStock", "50"},
                                         {"BagCapacity", "50"}, {"Energy", "5"}}, 1, true);
    ASSERT_TRUE(h->runUntil([&] { return h->shown("NoCartridgePopup"); }, 5));
    tapOn(*h, "NoCartridgePopup/GetCartridgesButton");
    tapOn(*h, "BagConfirmPanel/DialogBox/Bag1UpButton");
    tapOn(*h, "BagConfirmPanel/DialogBox/BagNextButton");
    ASSERT_TRUE(h->runUntil([] { return ScreenManager::Started; }, 5));
    // As an earlier visit from the bag screen leaves it.
    h->get<BackTarget>("SelectWavePanel")->goBackPanel = "BagConfirmPanel";
    h->prefs().setInt("CURRENT_COINS_KEY", 30);
    h->prefs().setInt("BONUS_COINS", 10);
    if (passed)
      h->key(Key::C);
    else
      findPlayer()->timeLeft = 0.05f;
    const char* result = passed ? "SeasonCompletedMessage" : "GameOverPanel";
    ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == result; }, 8));
    h->run(1.5);  // past the upgrade offer's second
    const int coins = pref(*h, "TOTAL_COIN_KEY") + pref(*h, "CURRENT_COINS_KEY");
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      if (round == 0)
        tapOn(*h, std::string(result) + "/ContinueButton");
      ASSERT_EQ(h->currentScreen(), "SelectWavePanel");
      pressBackKey();
      h->run(0.4);
      ASSERT_EQ(h->currentScreen(), "BagConfirmPanel");
      tapOn(*h, "BagConfirmPanel/DialogBox/BagNextButton");
      h->run(2);
      EXPECT_FALSE(ScreenManager::Started) << "the finished hunt runs again";
      EXPECT_EQ(h->currentScreen(), "SelectWavePanel");
    }
    EXPECT_EQ(pref(*h, "Energy"), 5) << "no hunt without its energy";
    EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY") + pref(*h, "CURRENT_COINS_KEY"), coins);
    EXPECT_EQ(eventCount(*h, passed ? "L1_W1_pass" : "L1_W1_fail"), 1);
  }
}

// Continue -> "Hunt!" after a failure or from the pause menu abandons that hunt: its coins and
// score are banked once, as Restart banks them.
TEST(ScenarioSettle, HuntInPlaceBanksTheAbandonedHuntsCoinsOnce) {
  for (bool failed : {true, false}) {
    SCOPED_TRACE(failed ? "failed" : "paused");
    auto h = earnedHunt(1);
    h->prefs().setInt("CURRENT_COINS_KEY", 90);
    h->prefs().setInt("BONUS_COINS", 0);
    if (failed) {
      findPlayer()->timeLeft = 0.05f;
      ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "GameOverPanel"; }, 3));
      tapOn(*h, "GameOverPanel/ContinueButton");
    } else {
      tapOn(*h, "HudPanel/PauseButton");
      tapOn(*h, "PausedPanel/ContinueButton");
    }
    huntHere(*h);
    EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 90);
    EXPECT_EQ(pref(*h, "CURRENT_COINS_KEY"), 0);
    tapOn(*h, "HudPanel/PauseButton");
    tapOn(*h, "PausedPanel/MenuButton");
    EXPECT_EQ(pref(*h, "TOTAL_COIN_KEY"), 90) << "banked once";
    EXPECT_EQ(pref(*h, "TOTAL_SCORE_KEY"), 30);
  }
}

// The in-place start is a hunt start: the crow warnings go on, shot crows fly again, the gun's
// shot count starts at 0 and two hunts in five get a special duck.
TEST(ScenarioSettle, HuntInPlaceBeginsAsTheSceneStartDoes) {
  auto h = earnedHunt(1, {{"Energy", "20"}});
  std::vector<ActivityCrow*> crows = engine().findAll<ActivityCrow>();
  ASSERT_FALSE(crows.empty());
  ObjectRef shot = crows.front()->object().ref();
  crows.front()->Die();
  ActivityCrow::WarningCounter = 2;
  h->run(5.5);
  ASSERT_FALSE(shot->activeSelf()) << "a shot crow is hidden after its fall";
  Gun::bulletcount = 4;
  int rolledIn = 0;
  for (int hunt = 0; hunt < 7; ++hunt) {
    SCOPED_TRACE(hunt);
    tapOn(*h, "HudPanel/PauseButton");
    tapOn(*h, "PausedPanel/ContinueButton");
    huntHere(*h);
    if (hunt == 0) {
      EXPECT_EQ(ActivityCrow::WarningCounter, 2) << "a new hunt keeps the crow warnings";
      EXPECT_TRUE(shot->activeSelf());
      auto* crow = shot->get<ActivityCrow>();
      EXPECT_TRUE(crow->IsAlive);
      EXPECT_TRUE(crow->updating) << "the crow counts again";
      EXPECT_EQ(Gun::bulletcount, 0);
    }
    for (SpecialDuck* s : engine().findAll<SpecialDuck>()) rolledIn += s->isInvoking("spawnduck");
  }
  EXPECT_GT(rolledIn, 0) << "no special duck in 7 hunts started in place";
  EXPECT_LT(rolledIn, 7);
}

// "Buy" on "Out of cartridges", then back: the offer over the stopped hunt again, not a frozen
// heads-up screen.
TEST(ScenarioSettle, BackFromBuyingCartridgesReturnsToTheOutOfCartridgesOffer) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "Esc" : "back arrow");
    auto h = huntHarness("WaveMode", 1, {{"Bag", "0"}, {"Ammo", "0"}, {"BulletStock", "0"}});
    ASSERT_TRUE(h->runUntil([&] { return h->shown("NoCartridgePopup"); }, 5));
    tapOn(*h, "NoCartridgePopup/GetCartridgesButton1");
    ASSERT_EQ(h->currentScreen(), "BulletPurchasePanel");
    if (backKey) {
      pressBackKey();
      h->run(0.4);
    } else {
      tapOn(*h, "BulletPurchasePanel/BackButton");
    }
    EXPECT_TRUE(h->shown("HudPanel")) << h->currentScreen();
    EXPECT_TRUE(h->shown("NoCartridgePopup"));
    EXPECT_FALSE(ScreenManager::Started);
  }
}

}  // namespace
}  // namespace wf::test
