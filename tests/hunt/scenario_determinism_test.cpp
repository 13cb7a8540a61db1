// A seeded bot hunt replays exactly: the same kills at the same moments, the same profile.
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace wf::test {
namespace {

// Everything the bot printed except the wall-clock time, plus the profile it left.
std::size_t huntHash(const std::string& scene, int level, std::uint64_t seed) {
  Sets sets = plentyOfCartridges();
  sets.push_back({"LastLevelUnlocked", "11"});
  sets.push_back({"LastStateUnlocked", std::to_string(level)});
  auto h = huntHarness(scene, level, sets, seed);
  std::string printed = runBot(*h, 600);
  EXPECT_NE(printed.find("outcome="), std::string::npos);
  std::string story = printed.substr(0, printed.rfind(" wall_seconds="));
  for (const char* key : {"TOTAL_COIN_KEY", "TOTAL_SCORE_KEY", "Ammo", "Bag", "StateIndex"})
    story += std::string(" ") + key + "=" + std::to_string(h->prefs().getInt(key));
  story += " frames=" + std::to_string(gameClock().frameCount());
  return std::hash<std::string>{}(story);
}

TEST(ScenarioDeterminism, ASeededBotHuntReplaysExactly) {
  EXPECT_EQ(huntHash("WaveMode", 9, 5), huntHash("WaveMode", 9, 5));
  std::size_t jungle = huntHash("InfinityMode", 2, 5);
  EXPECT_EQ(jungle, huntHash("InfinityMode", 2, 5));
  EXPECT_NE(jungle, huntHash("InfinityMode", 2, 6)) << "the seed does decide the jungle's hunt";
}

}  // namespace
}  // namespace wf::test
