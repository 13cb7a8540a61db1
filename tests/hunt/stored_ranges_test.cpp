// A profile edited by hand or damaged: stored indexes far outside their range and amounts at
// the top of the 32-bit range. The hunt starts what the nearest valid value names, and banking
// stops at the top instead of wrapping round to a debt.
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace wf::test {
namespace {

struct Started {
  int target;
  std::string event;
  int gun;
};

Started startWith(const std::string& scene, Sets sets) {
  sets.push_back({"SceneName", scene});
  for (auto& s : plentyOfCartridges()) sets.push_back(s);
  resetProcessState();
  Harness h(HarnessOptions{.scene = scene, .sets = sets});
  h.step(2);
  std::string event;
  for (auto& e : h.analytics().events)
    if (e.name.ends_with("_play") && e.name.rfind("L", 0) == 0) event = e.name;
  GunManager* guns = engine().findAll<GunManager>().empty() ? nullptr : engine().findAll<GunManager>()[0];
  return {KillCounters::Target, event, guns ? guns->gunIndex : -1};
}

TEST(StoredRanges, AHuntStartsTheNearestValidWaveStateAndGun) {
  struct Case {
    const char* scene;
    const char* key;
    const char* value;
    const char* sameAs;  // the value in range that must start the same hunt
  };
  const Case cases[] = {
      {"WaveMode", "WaveIndex", "-1000000", "0"},   {"WaveMode", "WaveIndex", "99", "11"},
      {"WaveMode", "WaveIndex", "2147483647", "11"}, {"InfinityMode", "StateIndex", "-5", "1"},
      {"InfinityMode", "StateIndex", "2147483647", "26"},
      {"WaveMode", "WeaponIndex", "7", "1"},        {"WaveMode", "WeaponIndex", "-2", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    Sets base = {{"Weapon2Unlocked", "1"}};
    if (std::string(c.key) == "WeaponIndex") base.push_back({"WaveIndex", "0"});
    Sets odd = base, valid = base;
    odd.push_back({c.key, c.value});
    valid.push_back({c.key, c.sameAs});
    Started expected = startWith(c.scene, valid);
    Started got = startWith(c.scene, odd);
    EXPECT_EQ(got.target, expected.target);
    EXPECT_EQ(got.event, expected.event);
    EXPECT_EQ(got.gun, expected.gun);
    EXPECT_FALSE(expected.event.empty());
  }
}

TEST(StoredRanges, BankingAtTheTopOfTheRangeStopsThere) {
  for (int start : {INT_MAX - 45, INT_MAX - 7}) {
    SCOPED_TRACE(start);
    Sets sets = plentyOfCartridges();
    sets.push_back({"TOTAL_COIN_KEY", std::to_string(start)});
    sets.push_back({"TOTAL_SCORE_KEY", std::to_string(start)});
    auto h = huntHarness("WaveMode", 1, sets, 1, true);
    h->step();
    h->prefs().setInt("CURRENT_COINS_KEY", 45);
    h->prefs().setInt("CURRENT_SCORE_KEY", 45);
    h->prefs().setInt("BONUS_COINS", 0);
    h->key(Key::C);
    h->run(5.2);
    ASSERT_EQ(h->currentScreen(), "SeasonCompletedMessage");
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), INT_MAX);
    EXPECT_EQ(h->prefs().getInt("TOTAL_SCORE_KEY"), INT_MAX);
  }
}

}  // namespace
}  // namespace wf::test
