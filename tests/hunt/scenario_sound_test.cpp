// The hunt's sound: the place's ambience at the effect volume, live ducks quacking and crows
// cawing from where they fly, and a shot duck splashing down on the lake.
#include "scenes/tuning.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// The caws of each crow of the lake played from `from` on in the sound log, by crow name.
std::map<std::string, int> cawsSince(std::size_t from) {
  std::map<std::string, int> caws;
  const auto& log = soundLog();
  for (std::size_t i = from; i < log.size(); ++i)
    if (log[i].clip == "crow" && !log[i].stop) ++caws[log[i].object];
  return caws;
}

TEST(ScenarioSound, LiveCrowsCawNowAndThenAndAShotOrHiddenCrowIsSilent) {
  Sets sets = hintsRead();
  for (const auto& s : plentyOfCartridges()) sets.push_back(s);
  sets.push_back({"Sound", "0.8"});
  auto h = huntHarness("WaveMode", 1, sets);
  const std::vector<std::string> crows = {"Crow (1)", "Crow (2)", "Crow (3)"};
  h->run(12);
  auto caws = cawsSince(0);
  for (const std::string& c : crows) EXPECT_GE(caws[c], 1) << c << " flew 12 s without a caw";
  for (const SoundEvent& e : played("crow")) {
    EXPECT_LE(e.volume, 0.8f) << "never above the effect volume";
    EXPECT_GT(e.volume, 0.2f) << "a far crow is quieter, still heard";
  }

  // Crow 1 shot and kept in view (its fall would end in hiding it), crow 2 hidden; crow 3
  // flies on. 12 s is longer than the longest pause between two caws.
  Contact bullet;
  bullet.otherTag = "Bullet";
  ActivityCrow* shot = h->findPath(crows[0])->get<ActivityCrow>();
  shot->onContact(bullet);
  shot->cancelInvoke("Deactivate");
  h->findPath(crows[1])->setActive(false);
  const std::size_t from = soundLog().size();
  h->run(12);
  ASSERT_TRUE(ScreenManager::Started) << "the hunt still runs, on " << h->currentScreen();
  caws = cawsSince(from);
  EXPECT_EQ(caws[crows[0]], 0) << "a shot crow is silent";
  EXPECT_EQ(caws[crows[1]], 0) << "a hidden crow is silent";
  EXPECT_GE(caws[crows[2]], 1) << "a live crow caws on";
}

}  // namespace
}  // namespace wf::test
