// The hunt's sound: the place's ambience at the effect volume, live ducks quacking from where
// they fly, and a shot duck splashing down on the lake.
#include "scenes/tuning.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

std::vector<SoundEvent> played(const std::string& clip) {
  std::vector<SoundEvent> out;
  for (const SoundEvent& e : soundLog())
    if (e.clip == clip && !e.stop) out.push_back(e);
  return out;
}

TEST(ScenarioSound, EachHuntPlaysItsOwnAmbienceAtTheEffectVolume) {
  for (const std::string scene : {"WaveMode", "InfinityMode"}) {
    auto h = huntHarness(scene, 1, {{"Music", "0.5"}, {"Sound", "0.6"}});
    h->run(0.5);
    const std::string ambience = scene == "WaveMode" ? "ambience_lake" : "ambience_jungle";
    const auto plays = played(ambience);
    ASSERT_EQ(plays.size(), 1u) << scene;
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f) << scene;
    EXPECT_TRUE(played(scene == "WaveMode" ? "ambience_jungle" : "ambience_lake").empty());
  }
}

TEST(ScenarioSound, LiveDucksQuackAndAShotDuckSplashesDownOnTheLake) {
  Sets sets = plentyOfCartridges();
  sets.push_back({"Music", "0.5"});
  sets.push_back({"Sound", "0.8"});
  auto h = huntHarness("WaveMode", 1, sets);
  h->step();
  EXPECT_TRUE(played("splash").empty()) << "nothing has fallen yet";
  ASSERT_TRUE(huntDown(*h, nearestLivingDuck, [] { return KillCounters::Killed >= 1; }, 30,
                       15.0f / tuning::kBulletSpeed));
  for (int i = 0; i < 600 && played("splash").empty(); ++i) h->step();
  const auto quacks = played("quack");
  ASSERT_GE(quacks.size(), 2u) << "ducks in the air call now and then";
  for (const SoundEvent& q : quacks) {
    EXPECT_LE(q.volume, 0.8f) << "never above the effect volume";
    EXPECT_GT(q.volume, 0.2f) << "a far duck is quieter, still heard";
  }
  ASSERT_EQ(played("splash").size(), 1u) << "the duck lands in the water";
  EXPECT_LE(played("splash")[0].volume, 0.8f);
}

}  // namespace
}  // namespace wf::test
