// What follows a hunt on the lake: the result read-outs, banking, the one-time celebration,
// the continue button's ad context, and pause and resume.
#include "platform/physics.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Checks how a lake hunt ends and what is saved, from the moment of a pass or failure through the
// delayed result screen to the set-up of the next wave. Tests force an ending by pressing the
// developer key or by writing the kill counter, the crow counter or the remaining time, then run
// the harness past the delays. Order matters in them: a step comes first to set the wave up, then
// the hunt's values are written, then the ending is triggered. This helper reads a text off a
// screen and returns a marker when there is none, so a wrong path fails as a comparison and not as
// a crash.
std::string shownText(Harness& h, const std::string& path) {
  Text* t = h.get<Text>(path);
  return t ? t->text : "<missing>";
}

TEST(ScenarioResults, FirstPassShowsTheReadOutsAddsTheBonusAndBanksIt) {
  Sets sets = plentyOfCartridges();
  sets.push_back({"TOTAL_COIN_KEY", "500"});
  auto h = huntHarness("WaveMode", 1, sets, 1, true);
  h->step();
  h->prefs().setInt("CURRENT_COINS_KEY", 45);
  h->prefs().setInt("CURRENT_SCORE_KEY", 30);
  h->prefs().setInt("BONUS_COINS", 10);
  // Feeds the shots row, and is expected to be back at 0 once the pass screen is up.
  Gun::bulletcount = 4;
  h->key(Key::C);
  EXPECT_FALSE(ScreenManager::Started);
  EXPECT_TRUE(analyticsHas(*h, "L1_W1_pass"));
  // The two waits, 4.9 s and 0.2 s, lie on either side of the 5 s delay, so a screen that comes
  // too early fails as well as one that comes too late.
  h->run(4.9);
  EXPECT_EQ(h->currentScreen(), "GamePlay") << "the pass screen comes 5 s after the pass";
  h->run(0.2);
  ASSERT_EQ(h->currentScreen(), "SeasonCompletedMessage");
  const std::string block = "SeasonCompletedMessage/States/";
  EXPECT_EQ(shownText(*h, block + "ShotsRow/Value"), "4");
  EXPECT_EQ(shownText(*h, block + "DucksRow/Value"), "3");
  EXPECT_EQ(shownText(*h, block + "CoinsRow/Value"), "45");
  EXPECT_EQ(shownText(*h, block + "Bonus coinsRow/Value"), "10");
  EXPECT_EQ(shownText(*h, block + "ScoreRow/Value"), "30");
  // 500 saved coins, 45 from the hunt and the bonus of 10.
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 555);
  EXPECT_EQ(h->prefs().getInt("TOTAL_SCORE_KEY"), 30);
  // Counted from 0, so 1 means that wave 2 is open.
  EXPECT_EQ(h->prefs().getInt("LastLevelUnlocked"), 1);
  EXPECT_EQ(Gun::bulletcount, 0);
  // The next wave is set up in the frame after the pass screen appears. Only then do the target
  // and the hunt's coins change, while the read-outs above were taken from the finished wave.
  h->step();
  EXPECT_EQ(KillCounters::Target, 5) << "wave 2 waits behind the pass screen";
  EXPECT_EQ(h->prefs().getInt("CURRENT_COINS_KEY"), 0);
}

TEST(ScenarioResults, TheLastWaveIsCelebratedOnceThenPassesLikeAnyOther) {
  // "lastplayed" records that the celebration has been seen: 0 gets it, 1 goes to the ordinary
  // pass screen.
  for (int lastplayed : {0, 1}) {
    SCOPED_TRACE("lastplayed " + std::to_string(lastplayed));
    Sets sets = plentyOfCartridges();
    // The highest value there is a wave for: 11 stands for wave 12, which leaves nothing to
    // unlock.
    sets.push_back({"LastLevelUnlocked", "11"});
    sets.push_back({"lastplayed", std::to_string(lastplayed)});
    auto h = huntHarness("WaveMode", 12, sets, 1, true);
    h->step();
    h->prefs().setInt("CURRENT_COINS_KEY", 45);
    h->prefs().setInt("BONUS_COINS", 10);
    h->key(Key::C);
    // Set at the pass itself, 5 s before the celebration is shown.
    EXPECT_EQ(h->prefs().getInt("lastplayed"), 1);
    h->run(5.1);
    if (lastplayed == 0) {
      EXPECT_TRUE(h->shown("AllSeasonsCompletedMessage"));
      EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 45) << "banked without the bonus";
      EXPECT_EQ(h->prefs().getInt("LastLevelUnlocked"), 11);
      // The celebration closes by itself within this time and leads to the wave choice, with no
      // button pressed.
      h->run(4.5);
      EXPECT_FALSE(h->shown("AllSeasonsCompletedMessage"));
      EXPECT_EQ(h->currentScreen(), "SelectWavePanel");
    } else {
      EXPECT_EQ(h->currentScreen(), "SeasonCompletedMessage");
      EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 55);
    }
  }
}

TEST(ScenarioResults, OneFrameEndsTheHuntOnceAndAFailureWinsOverAPass) {
  struct Case { const char* name; int crows; bool killsReached; float timeLeft; };
  // Each case makes two endings fall due in the same frame. In the first and the last, one of the
  // two is a pass, and it has to lose.
  const Case cases[] = {{"kills and time out together", 0, true, 0.001f},
                        {"crow and time out together", 4, false, 0.001f},
                        {"crow and kills together", 4, true, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = huntHarness("WaveMode", 2, plentyOfCartridges());
    h->step();
    h->prefs().setInt("CURRENT_COINS_KEY", 30);
    h->prefs().setInt("BONUS_COINS", 10);
    player()->timeLeft = c.timeLeft;
    ActivityCrow::WarningCounter = c.crows;
    if (c.killsReached) KillCounters::Killed = KillCounters::Target;
    // Marks the end of the log, so that only sounds played in the deciding frame are counted.
    size_t soundsBefore = soundLog().size();
    h->step();
    EXPECT_EQ(h->currentScreen(), "GameOverPanel");
    // 30 coins plus a bonus of 10. Ending the hunt twice would give 50.
    EXPECT_EQ(h->prefs().getInt("CURRENT_COINS_KEY"), 40) << "the bonus is added once";
    int fails = 0;
    for (size_t i = soundsBefore; i < soundLog().size(); ++i) fails += soundLog()[i].clip == "fail";
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(eventCount(*h, "L1_W2_pass"), 0);
    // Outlasts the 5 s delay of the pass screen, so a pass that was wrongly scheduled would have
    // come up by now.
    h->run(6);
    EXPECT_NE(h->currentScreen(), "SeasonCompletedMessage");
    EXPECT_EQ(h->prefs().getInt("LastLevelUnlocked"), 0);
  }
}

TEST(ScenarioResults, ContinueShowsTheWaveChoiceWithAnAdAndItsContext) {
  struct Case { const char* from; const char* context; };
  for (Case c : {Case{"PausedPanel", "WavePauseMenu"}, Case{"GameOverPanel", "WaveFailMenu"}}) {
    SCOPED_TRACE(c.from);
    auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
    h->step();
    if (std::string(c.from) == "PausedPanel") {
      ASSERT_EQ(h->press("HudPanel/PauseButton"), PressResult::Clicked);
    } else {
      // Less than one frame is left, so the next step ends the hunt by time-out.
      player()->timeLeft = 0.001f;
    }
    h->run(0.5);
    ASSERT_EQ(h->currentScreen(), c.from);
    h->ads().interstitial = true;
    ASSERT_EQ(h->press(std::string(c.from) + "/ContinueButton"), PressResult::Clicked);
    EXPECT_EQ(h->currentScreen(), "SelectWavePanel");
    EXPECT_EQ(h->prefs().getString("AdScreen"), c.context);
    // Exactly one ad for the press, and likewise one request for the next rewarded ad.
    EXPECT_EQ(h->ads().count("showInterstitial"), 1);
    EXPECT_TRUE(analyticsHas(*h, "Continue_ad"));
    EXPECT_EQ(h->ads().count("requestRewarded"), 1);
  }
}

TEST(ScenarioResults, PauseStopsTheHuntAndResumeGoesOn) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  h->run(1);
  ASSERT_EQ(h->press("HudPanel/PauseButton"), PressResult::Clicked);
  h->run(0.4);
  EXPECT_EQ(h->currentScreen(), "PausedPanel");
  EXPECT_FALSE(ScreenManager::Started);
  EXPECT_FALSE(currentGun()->showCrosshair);
  for (SceneObject* d : engine().findAllWithTag("Duck"))
    EXPECT_TRUE(d->get<RigidBody>()->isKinematic);
  // Read only after the pause has taken effect. Nothing may be counted down from here on, which is
  // why the comparison after 3 s is exact.
  float clock = player()->timeLeft;
  h->run(3);
  EXPECT_EQ(player()->timeLeft, clock);
  ASSERT_EQ(h->press("PausedPanel/ResumeButton"), PressResult::Clicked);
  h->run(0.4);
  EXPECT_EQ(h->currentScreen(), "HudPanel");
  EXPECT_TRUE(ScreenManager::Started);
  EXPECT_TRUE(currentGun()->showCrosshair);
  // The clock goes on from where it stood: the frames since the resume have already taken
  // something off it.
  EXPECT_LT(player()->timeLeft, clock);
  for (SceneObject* d : engine().findAllWithTag("Duck"))
    EXPECT_FALSE(d->get<RigidBody>()->isKinematic);
}

TEST(ScenarioResults, AWaveStartedAgainResetsTheHuntsCoinsScoreAndBonus) {
  auto h = huntHarness("WaveMode", 3, plentyOfCartridges());
  h->step();
  h->prefs().setInt("CURRENT_COINS_KEY", 60);
  h->prefs().setInt("CURRENT_SCORE_KEY", 40);
  h->prefs().setInt("BONUS_COINS", 10);
  // Calls the method by name with no delay, and the step after it lets the call take effect.
  player()->invoke("StartWave5", 0);
  h->step();
  EXPECT_EQ(h->prefs().getInt("CURRENT_COINS_KEY"), 0);
  EXPECT_EQ(h->prefs().getInt("CURRENT_SCORE_KEY"), 0);
  EXPECT_EQ(h->prefs().getInt("BONUS_COINS"), 0);
  // The target of wave 5, the same number that is set up after passing wave 4 in the test below.
  // The hunt began in wave 3, so this also shows that the wave has changed.
  EXPECT_EQ(KillCounters::Target, 11);
  EXPECT_FLOAT_EQ(player()->timeLeft, 80.0f);
}

// A first pass of the highest unlocked wave unlocks the next and, after waves 2 and 4, offers
// what came with it; a replay of an earlier wave unlocks nothing and sets up the highest one.
TEST(ScenarioResults, PassUnlocksOffersItsPopupAndSetsUpTheHighestWave) {
  struct Case { int wave, lastUnlocked, lastAfter; const char* popup; int nextTarget; };
  // The unlocked values count from 0: in the first case 1 means wave 2 is the newest, and passing
  // it stores 2 and sets up wave 3 with 7 kills. In the last, wave 3 is replayed with wave 8 open,
  // so the value stays 7 and wave 8's target of 17 is set up.
  const Case cases[] = {{2, 1, 2, "UpgradesAvailablePopup", 7},
                        {4, 3, 4, "Gun2AvailablePopup", 11},
                        {3, 7, 7, nullptr, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave));
    Sets sets = plentyOfCartridges();
    sets.push_back({"LastLevelUnlocked", std::to_string(c.lastUnlocked)});
    auto h = huntHarness("WaveMode", c.wave, sets, 1, true);
    h->step();
    h->key(Key::C);
    // Stops at the frame in which the screen appears. A fixed wait could run into the 0.2 s after
    // which the offer opens and spoil the check that it is still hidden.
    h->runUntil([&] { return h->currentScreen() == "SeasonCompletedMessage"; }, 6);
    ASSERT_EQ(h->currentScreen(), "SeasonCompletedMessage");
    EXPECT_EQ(h->prefs().getInt("LastLevelUnlocked"), c.lastAfter);
    for (const char* name : {"UpgradesAvailablePopup", "Gun2AvailablePopup"})
      EXPECT_FALSE(h->shown(name)) << name << " waits 0.2 s";
    h->run(0.25);
    for (const char* name : {"UpgradesAvailablePopup", "Gun2AvailablePopup"})
      EXPECT_EQ(h->shown(name), c.popup && std::string(c.popup) == name) << name;
    // The target already belongs to the highest open wave while WaveIndex still names the one just
    // played, so the two must not be taken for the same wave here.
    EXPECT_EQ(KillCounters::Target, c.nextTarget);
    EXPECT_EQ(h->prefs().getInt("WaveIndex"), c.wave - 1) << "the wave played stays stored";
    EXPECT_FALSE(ScreenManager::Started);
  }
}

}  // namespace
}  // namespace wf::test
