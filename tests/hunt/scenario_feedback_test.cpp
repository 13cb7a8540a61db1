// What the hunt shows beside its read-outs: the hit marker, each kill's coins rising from the
// duck (a double kill's bonus on its own line), the jungle's kill counter, the state choice's
// targets, and the reason on the failure screen.
#include "scenes/tuning.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Reads the labels in slot order, KillCoins1 to KillCoins6, and skips a slot that is missing or
// hidden. An empty result therefore means no label is showing, and the tests can compare the whole
// list at once.
std::vector<std::string> risingTexts(Harness& h) {
  std::vector<std::string> out;
  for (int i = 1; i <= 6; ++i)
    if (SceneObject* o = h.canvasChild("HudPanel/KillCoins" + std::to_string(i)); o && o->visible())
      out.push_back(o->get<Text>()->text);
  return out;
}

TEST(ScenarioFeedback, AHitShowsTheMarkerAndAKillItsCoinsRisingThenBothGo) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  h->step();
  SceneObject* marker = h->canvasChild("HudPanel/HitMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->visible());
  bool markerSeen = false;
  // huntDown asks this predicate before every frame, so it also samples the marker and latches
  // what it saw; a single look after the kill could miss a marker that has already gone. The last
  // argument leads the aim by the time a bullet needs to cover 15 units.
  ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [&] {
    markerSeen = markerSeen || marker->visible();
    return KillCounters::Killed >= 1;
  }, 30, 15.0f / tuning::kBulletSpeed));
  EXPECT_TRUE(markerSeen);
  h->step();
  EXPECT_EQ(risingTexts(*h), std::vector<std::string>{"+15"});
  SceneObject* label = h->canvasChild("HudPanel/KillCoins1");
  // Canvas y grows downward, so a rising label ends with a smaller y than this one.
  const float y0 = label->transform().position().y;
  h->run(0.5);
  EXPECT_LT(label->transform().position().y, y0) << "the coins rise";
  h->run(1.0);
  EXPECT_TRUE(risingTexts(*h).empty());
  EXPECT_FALSE(marker->visible());
}

TEST(ScenarioFeedback, AHuntLoadedAgainStillShowsItsKills) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  h->step();
  h->load("WaveMode");
  // Killed is static and outlives the scene's objects; were it already 1 or more, the wait below
  // would end without a kill.
  resetHuntState();
  h->step();
  ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [] { return KillCounters::Killed >= 1; }, 30,
                       15.0f / tuning::kBulletSpeed));
  h->step();
  EXPECT_EQ(risingTexts(*h), std::vector<std::string>{"+15"});
}

TEST(ScenarioFeedback, TheSecondDuckOfOneShotShowsTheBonusAsADoubleKill) {
  auto h = huntHarness("WaveMode", 2, plentyOfCartridges());
  h->step();
  std::vector<Duck*> living;
  for (Duck* d : engine().findAll<Duck>())
    if (d->IsAlive() && !d->special && d->object().visible()) living.push_back(d);
  // The loop below indexes the first three ducks, so a shorter list has to stop the test here.
  ASSERT_GE(living.size(), 3u);
  Gun::oneshootcount = 0;  // as a shot leaves it
  // All three die with no frame between them, as if by one shot. The second kill adds the bonus
  // line after its own +15; the third adds only its +15, so four labels show and the bonus stays
  // at 10.
  for (int i = 0; i < 3; ++i) living[i]->Die();
  h->step();
  EXPECT_EQ(risingTexts(*h),
            (std::vector<std::string>{"+15", "+15", "+10 Double kill!", "+15"}));
  EXPECT_EQ(h->prefs().getInt("BONUS_COINS"), 10);
}

TEST(ScenarioFeedback, TheFailureScreenSaysWhyTheHuntWasLost) {
  struct Case { const char* why; int crows; bool emptyGun; };
  // The third case runs out of time as well as cartridges, since its crow count is 0 too: the
  // empty gun must win over the clock as the reason given.
  for (Case c : {Case{"Time is up", 0, false}, Case{"You shot a crow", 4, false},
                 Case{"Out of cartridges", 0, true}}) {
    SCOPED_TRACE(c.why);
    auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
    h->step();
    ActivityCrow::WarningCounter = c.crows;
    // Leaves less than a frame or so of hunting; the crow case keeps its full clock, so only the
    // crows can end it.
    if (c.crows == 0) player()->timeLeft = 0.01f;
    if (c.emptyGun) currentGun()->ammo = currentGun()->bag = 0;
    ASSERT_TRUE(h->runUntil([&] { return h->shown("GameOverPanel"); }, 2));
    h->step();
    EXPECT_EQ(h->get<Text>("GameOverPanel/FailReason")->text, c.why);
    EXPECT_TRUE(h->shown("GameOverPanel/FailReason"));
  }
}

TEST(ScenarioFeedback, TheJungleCountsItsKillsAgainstTheStatesTarget) {
  auto h = huntHarness("InfinityMode", 3, plentyOfCartridges());
  h->step(2);
  Text* kills = h->get<Text>("HudPanel/DuckTextBox/DuckText");
  ASSERT_NE(kills, nullptr);
  EXPECT_TRUE(h->shown("HudPanel/DuckTextBox"));
  EXPECT_EQ(kills->text, "0/30");
  ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [] { return KillCounters::Killed >= 1; }, 40,
                       15.0f / tuning::kBulletSpeed));
  h->step();
  EXPECT_EQ(kills->text, "1/30");
}

TEST(ScenarioFeedback, TheStateChoiceShowsEachTargetAndTheChosenStatesClock) {
  // huntHarness also writes StateIndex 1, yet the hint below must name state 5, the last one
  // unlocked.
  auto h = huntHarness("InfinityMode", 1, {{"LastStateUnlocked", "5"}});
  h->step();
  EXPECT_EQ(h->get<Text>("SelectInfinityPanel/DialogBox/State4/Target")->text, "40 ducks");
  // State 26 lies far beyond the unlocked 5 and still shows its target.
  EXPECT_EQ(h->get<Text>("SelectInfinityPanel/DialogBox/State26/Target")->text, "260 ducks");
  h->canvasChild("SelectInfinityPanel")->setActive(true);
  h->step();
  EXPECT_EQ(h->get<Text>("SelectInfinityPanel/DialogBox/Hint")->text,
            "State 5: 50 ducks, 2:30 on the clock, +5 s a kill") << "the newest, preselected";
  // Changing the stored index is enough: the hint follows it on the next frame, with no press on
  // the panel.
  h->prefs().setInt("StateIndex", 4);
  h->step();
  EXPECT_EQ(h->get<Text>("SelectInfinityPanel/DialogBox/Hint")->text,
            "State 4: 40 ducks, 2:30 on the clock, +5 s a kill");
}

// The 5 s between a pass and its result show the pass, the kills and coins counting up.
TEST(ScenarioFeedback, ThePassShowsWavePassedWithTheKillsAndCoinsCountingUp) {
  auto h = huntHarness("WaveMode", 1, plentyOfCartridges());
  h->step();
  ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [] { return KillCounters::Killed >= KillCounters::Target; },
                       60, 15.0f / tuning::kBulletSpeed));
  h->step(2);
  ASSERT_TRUE(h->shown("HudPanel/PassMoment"));
  EXPECT_EQ(h->get<Text>("HudPanel/PassMoment/Title")->text, "Wave passed!");
  // Built from the stored coins, this is the final text: the count must not have reached it two
  // frames after the pass, but must equal it 2 s later.
  const std::string coins = "Coins  +" + std::to_string(h->prefs().getInt("CURRENT_COINS_KEY"));
  EXPECT_NE(h->get<Text>("HudPanel/PassMoment/Coins")->text, coins) << "still counting";
  h->run(2);
  EXPECT_EQ(h->get<Text>("HudPanel/PassMoment/Ducks")->text,
            "Ducks  " + std::to_string(KillCounters::Killed));
  EXPECT_EQ(h->get<Text>("HudPanel/PassMoment/Coins")->text, coins);
  // With the 2 s above, this makes 5.2 s since the pass, just beyond the 5 s it is shown.
  h->run(3.2);
  EXPECT_EQ(h->currentScreen(), "SeasonCompletedMessage");
  EXPECT_FALSE(h->shown("HudPanel/PassMoment"));
}

}  // namespace
}  // namespace wf::test
