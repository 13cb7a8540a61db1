// The jungle: kills buy time, whistled flocks pass and leave, states move on.
#include "hunt/duck_group.h"
#include "hunt/route.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Plays the InfinityMode scene frame by frame in a test harness and compares the outcome with the
// process-wide counters, the player's clock and the saved preferences. The set built here goes to
// huntHarness as the profile, with the number of the newest open state in it; the last test builds
// its own harness because it needs a profile without one. Hunts are played by the bot, cut short
// with the developer key, or left to run until a condition holds. The static counters and flags
// belong to the running hunt, so they are read only once a harness is up.
Sets stateSets(int lastUnlocked) {
  Sets s = plentyOfCartridges();
  s.push_back({"LastStateUnlocked", std::to_string(lastUnlocked)});
  return s;
}

TEST(ScenarioInfinity, EveryKillAddsFiveSeconds) {
  auto h = huntHarness("InfinityMode", 1, stateSets(1));
  auto out = std::make_shared<std::ostringstream>();
  ASSERT_TRUE(program::attachHuntBot(h->runtime(), *out));
  // The bot gets only a reference to the stream. This hook does nothing in a frame, but its
  // captured pointer keeps the stream alive for as long as the runtime keeps the hook.
  h->runtime().addFrameHook([out] {});
  int kills = 0;
  for (double t = 0; t < 60 && kills < 3; t += Harness::kFrame) {
    // Read right before the step, so the difference covers exactly one frame. Two kills in the
    // same frame must add 10 s less that one frame's time.
    float before = player()->timeLeft;
    h->step();
    if (KillCounters::Killed > kills) {
      // The frame's own time is counted down as well.
      EXPECT_NEAR(player()->timeLeft - before, 5.0f * (KillCounters::Killed - kills) - Harness::kFrame,
                  1e-3f);
      kills = KillCounters::Killed;
    }
  }
  EXPECT_EQ(kills, 3);
}

TEST(ScenarioInfinity, AWhistledFlockPassesThePlayerAndIsRemoved) {
  auto h = huntHarness("InfinityMode", 1, stateSets(1));
  ASSERT_TRUE(h->runUntil([] { return engine().findWithTag("Group") != nullptr; }, 6));
  // The wait gives the flock up to 6 s to appear, and this check demands that it did not come
  // within the first 4 s of the scene.
  EXPECT_GT(gameClock().timeSinceSceneLoad(), 4.0);
  EXPECT_TRUE(h->shown("DucksApproachingMessage"));
  ASSERT_TRUE(h->shown("HudPanel/WhistleButton"));
  // Kept as a reference and not as a pointer, because the flock is destroyed during the test and
  // exists() has to be asked afterwards.
  ObjectRef flock = engine().findWithTag("Group")->ref();
  size_t ducks = flock->childCount();
  ASSERT_GT(ducks, 0u);
  ASSERT_EQ(h->press("HudPanel/WhistleButton"), PressResult::Clicked);
  EXPECT_TRUE(flock->get<DuckGroup>()->whistled);
  EXPECT_FALSE(h->get<Button>("HudPanel/WhistleButton")->interactable);
  // The flag is down while the whistled flock is on its way and must be up again once the flock is
  // gone, as checked at the end.
  EXPECT_FALSE(DuckManager::initialize);
  // The first half ends the wait if the flock vanishes early and keeps get() from being called on
  // a removed object. The assertion after it then tells the two endings apart.
  ASSERT_TRUE(h->runUntil([&] { return !flock || flock->get<DuckGroup>()->calculation; }, 30));
  ASSERT_TRUE(flock.exists()) << "it came within 10 units before leaving";
  SceneObject* playerObj = engine().findWithTag("Player");
  EXPECT_LT(glm::length(flock->transform().position() - playerObj->transform().position()), 10.5f);
  ASSERT_TRUE(h->runUntil([&] { return !flock.exists(); }, 30));
  EXPECT_TRUE(DuckManager::initialize);
  EXPECT_EQ(engine().findAll<Duck>().size(), 0u) << "its surviving ducks left with it";
  // Together with the empty duck list this shows that the ducks were removed with their flock and
  // not shot.
  EXPECT_EQ(KillCounters::Killed, 0);
}

TEST(ScenarioInfinity, BotPassesAStateAndTheNextOneIsSetUp) {
  struct Case { int state, lastUnlocked, stateAfter, lastAfter; };
  // Passing the newest state, 1, opens 2 and moves on to it. Replaying state 2 while 9 is the
  // newest opens nothing and sets up 9, not 3.
  for (Case c : {Case{1, 1, 2, 2}, Case{2, 9, 9, 9}}) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    Sets sets = stateSets(c.lastUnlocked);
    sets.push_back({"TOTAL_COIN_KEY", "100"});
    auto h = huntHarness("InfinityMode", c.state, sets, 3);
    std::string printed = runBot(*h, 600);
    ASSERT_NE(printed.find("outcome=pass mode=state level=" + std::to_string(c.state)),
              std::string::npos) << printed;
    EXPECT_EQ(h->currentScreen(), "StateCompletedMessage");
    // The bot's own report supplies the expected gain, so the check holds for whatever number of
    // coins this run earns on top of the 100 it began with.
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 100 + static_cast<int>(botValue(printed, "coins")));
    EXPECT_EQ(h->prefs().getInt("StateIndex"), c.stateAfter);
    EXPECT_EQ(h->prefs().getInt("LastStateUnlocked"), c.lastAfter);
    // Ten kills for each state number: 20 after the first case, 90 after the second.
    EXPECT_EQ(KillCounters::Target, 10 * c.stateAfter);
    // Exactly the full time, since the next state is set up but not started and no frame has been
    // counted down yet.
    EXPECT_EQ(player()->timeLeft, 150.0f);
    EXPECT_TRUE(engine().findAllWithTag("Group").empty());
    EXPECT_FALSE(ScreenManager::Started);
    // The next state starts from the pass screen's button.
    ASSERT_EQ(h->press("StateCompletedMessage/NextStateButton"), PressResult::Clicked);
    EXPECT_TRUE(ScreenManager::Started);
    EXPECT_EQ(h->currentScreen(), "GamePlay");
  }
}

// The stand a state is hunted from, and the route its flocks take from there.
int standTaken() {
  HuntController* p = player();
  // The stand is found by comparing positions, as the index of the first one within a thousandth
  // of a unit of the player. No match gives -1, so callers must check the result before they use
  // it as an index.
  for (std::size_t i = 0; i < p->playerPositions.size(); ++i) {
    Vec3 at = p->playerPositions[i]->transform().position();
    if (glm::length(at - p->transform().position()) < 1e-3f) return static_cast<int>(i);
  }
  return -1;
}

TEST(ScenarioInfinity, AStateTakesItsStandAndItsRoute) {
  struct Case { int state; std::uint64_t seed; int stand; };  // stand -1: any of the four
  // States 1, 3 and 4 have a fixed stand, one below their number. States 5 and 9 may take any of
  // the four, and state 5 runs with two seeds.
  const Case cases[] = {{1, 1, 0}, {3, 1, 2}, {4, 1, 3}, {5, 1, -1}, {5, 2, -1}, {9, 3, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " seed " + std::to_string(c.seed));
    auto h = huntHarness("InfinityMode", c.state, stateSets(c.state), c.seed);
    h->step();
    EXPECT_EQ(KillCounters::Target, 10 * c.state);
    EXPECT_FLOAT_EQ(player()->timeLeft, 150.0f - Harness::kFrame);
    int stand = standTaken();
    if (c.stand >= 0) {
      EXPECT_EQ(stand, c.stand);
    }
    ASSERT_GE(stand, 0);
    ASSERT_LT(stand, 4);
    // Stands count from 0 and the route objects from 1, so stand 2 belongs to "Routes (3)".
    SceneObject* route = h->find("Routes (" + std::to_string(stand + 1) + ")");
    DuckManager* spawner = h->find("DuckManager")->get<DuckManager>();
    ASSERT_NE(route, nullptr);
    const auto& points = route->get<Route>()->positions;
    // The first two points of the route become the spawner's flight points and the third becomes
    // its lake, so the order of the points in a route matters.
    EXPECT_TRUE(spawner->routes[0] == points[0]);
    EXPECT_TRUE(spawner->routes[1] == points[1]);
    EXPECT_TRUE(spawner->lake == points[2]);
  }
}

TEST(ScenarioInfinity, TheLastStateNeverPassesAndEndsByTimeOut) {
  Sets sets = stateSets(26);
  for (const auto& s : hintsRead()) sets.push_back(s);
  auto h = huntHarness("InfinityMode", 26, sets, 1, true);
  h->step();
  EXPECT_EQ(KillCounters::Target, 260);
  h->key(Key::C);  // developer key: the target is reached at once
  h->step(3);
  EXPECT_TRUE(ScreenManager::Started);
  int passEvents = 0;
  // Counts the events instead of asking whether there is one: the kills stay at the target over
  // several frames, and the pass must still be reported once.
  for (auto& e : h->analytics().events) passEvents += e.name == "L2_W26_pass";
  EXPECT_EQ(passEvents, 1);
  // Longer than the 150 s a state starts with, so the clock can run out within the wait.
  ASSERT_TRUE(h->runUntil([] { return !ScreenManager::Started; }, 160));
  EXPECT_EQ(h->currentScreen(), "GameOverPanel");
  EXPECT_TRUE(analyticsHas(*h, "L2_W26_fail"));
}

// A new profile that goes straight to the jungle gets the first state the menu would install,
// not a state 0 that counts as passed in its first frame.
TEST(ScenarioInfinity, ANewProfileStartedInTheJungleHuntsStateOne) {
  // Statics outlive a harness within one process. Without this, values left by an earlier test
  // could pass for those of a new profile.
  resetProcessState();
  HarnessOptions o;
  o.scene = "InfinityMode";
  o.sets = plentyOfCartridges();
  Harness h(o);
  h.step(2);
  EXPECT_EQ(h.prefs().getInt("StateIndex"), 1);
  EXPECT_EQ(h.prefs().getInt("LastStateUnlocked"), 1);
  EXPECT_EQ(KillCounters::Target, 10);
  EXPECT_TRUE(ScreenManager::Started);
}

}  // namespace
}  // namespace wf::test
