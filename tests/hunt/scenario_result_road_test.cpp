// The way on over the result screens: the road shows where the hunt stands among the waves or
// states, a failure shows its kills against the target, and a pass counts up to what it banked.
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

enum class Pip { Dark, Passed, Ahead };

// What a pip of the road says, by its colour: lit green, gold, or a dark slot.
Pip pipAt(Harness& h, const std::string& screen, int number) {
  const Image* img = h.get<Image>(screen + "/RoadPip" + std::to_string(number));
  if (!img) {
    ADD_FAILURE() << "no pip " << number << " on " << screen;
    return Pip::Dark;
  }
  const Color c = img->color;
  if (std::max({c.r, c.g, c.b}) < 0.4f) return Pip::Dark;
  return c.g > c.r ? Pip::Passed : Pip::Ahead;
}

std::string textOf(Harness& h, const std::string& path) {
  const Text* t = h.get<Text>(path);
  return t ? t->text : "<missing>";
}

// The whole road, one letter a pip: '=' passed, '>' ahead, '.' not yet.
std::string road(Harness& h, const std::string& screen, int levels) {
  std::string out;
  for (int n = 1; n <= levels; ++n) {
    const Pip p = pipAt(h, screen, n);
    out += p == Pip::Passed ? '=' : p == Pip::Ahead ? '>' : '.';
  }
  return out;
}

TEST(ScenarioResultRoad, AStatePassMarksTheStateAndTheNextAndCountsUpToTheBankedCoins) {
  struct Case {
    const char* name;
    int state, newest;
    const char* road;  // states 1..10 of 26
  };
  const Case cases[] = {{"first pass of state 7", 7, 7, "=======>.."},
                        {"replay of state 2 while 9 is open", 2, 9, "========>."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sets sets = plentyOfCartridges();
    for (const auto& kv : hintsRead()) sets.push_back(kv);
    sets.push_back({"LastStateUnlocked", std::to_string(c.newest)});
    sets.push_back({"TOTAL_COIN_KEY", "500"});
    auto h = huntHarness("InfinityMode", c.state, sets, 1, true);
    h->step();
    h->prefs().setInt("CURRENT_COINS_KEY", 90);
    h->prefs().setInt("BONUS_COINS", 20);
    h->key(Key::C);
    ASSERT_TRUE(h->runUntil([&] { return h->shown("StateCompletedMessage"); }, 6));
    const std::string s = "StateCompletedMessage";
    h->run(0.3);
    const int counting = std::stoi(textOf(*h, s + "/Earned").substr(1));
    EXPECT_LT(counting, 110) << "the coins are counted up, not shown at once";
    h->run(1.5);
    EXPECT_EQ(textOf(*h, s + "/RoadCaption"), "State " + std::to_string(c.state));
    EXPECT_EQ(road(*h, s, 26).substr(0, 10), c.road);
    EXPECT_EQ(road(*h, s, 26).substr(10), std::string(16, '.'));
    const Image* played = h->get<Image>(s + "/RoadPip" + std::to_string(c.state));
    ASSERT_NE(played, nullptr);
    EXPECT_FLOAT_EQ(played->fillAmount, 1.0f) << "the passed state has filled in";
    const int banked = h->prefs().getInt("TOTAL_COIN_KEY") - 500;
    EXPECT_EQ(banked, 110);
    EXPECT_EQ(textOf(*h, s + "/Earned"), "+" + std::to_string(banked));
  }
}

TEST(ScenarioResultRoad, AFailureShowsItsKillsAgainstTheTargetAndTheLevelToTryAgain) {
  struct Case {
    const char* name;
    const char* scene;
    int level, newest, kills, levels;  // newest: the number of the newest open wave or state
    const char* caption;
    const char* kills_shown;
    const char* road;
  };
  const Case cases[] = {
      {"lake wave 3 while 3 is open", "WaveMode", 3, 3, 4, 12, "Wave 3", "4 / 7",
       "==>........."},
      {"jungle state 3 while 6 is open", "InfinityMode", 3, 6, 12, 26, "State 3", "12 / 30",
       "==>==......."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool lake = std::string(c.scene) == "WaveMode";
    Sets sets = plentyOfCartridges();
    for (const auto& kv : hintsRead()) sets.push_back(kv);
    sets.push_back({lake ? "LastLevelUnlocked" : "LastStateUnlocked",
                    std::to_string(lake ? c.newest - 1 : c.newest)});
    auto h = huntHarness(c.scene, c.level, sets);
    h->step();
    KillCounters::Killed = c.kills;
    player()->timeLeft = 0.01f;
    ASSERT_TRUE(h->runUntil([&] { return h->shown("GameOverPanel"); }, 2));
    const std::string s = "GameOverPanel";
    h->run(0.2);
    const Image* fill = h->get<Image>(s + "/KillsBar/Fill");
    ASSERT_NE(fill, nullptr);
    const float expected = static_cast<float>(c.kills) / KillCounters::Target;
    EXPECT_LT(fill->fillAmount, expected) << "the bar fills up as the screen opens";
    h->run(0.9);
    // The jungle offers the gun's upgrade first; declining it comes back to the same figures.
    if (!lake) {
      ASSERT_TRUE(h->shown("WeaponUpdatePopup"));
      tapOn(*h, "WeaponUpdatePopup/BackButton");
      ASSERT_TRUE(h->shown(s));
    }
    h->run(1.2);
    EXPECT_EQ(textOf(*h, s + "/KillsBar/Kills"), c.kills_shown);
    EXPECT_FLOAT_EQ(fill->fillAmount, expected);
    EXPECT_EQ(textOf(*h, s + "/RoadCaption"), c.caption);
    EXPECT_EQ(road(*h, s, c.levels).substr(0, 12), c.road);
  }
}

}  // namespace
}  // namespace wf::test
