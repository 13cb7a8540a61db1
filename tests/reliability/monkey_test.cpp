// The monkey over every scene, from a new and a rich profile: the profile's invariants hold
// after every step. CI runs a few short seeds; `make monkey` runs many long ones
// (WF_MONKEY_SEEDS, WF_MONKEY_STEPS; WF_MONKEY_SEED=N replays one seed).
#include "tests/reliability/monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace wf::test {
namespace {

using probe::envNumber;

TEST(Monkey, InvariantsHoldAfterEveryStep) {
  const long only = envNumber("WF_MONKEY_SEED", 0);
  const long seeds = only ? 1 : envNumber("WF_MONKEY_SEEDS", 4);
  const int steps = static_cast<int>(envNumber("WF_MONKEY_STEPS", 400));
  for (const std::string& scene : probe::gameScenes())
    for (long n = 0; n < seeds; ++n) {
      MonkeySetup s;
      s.scene = scene;
      s.seed = only ? static_cast<std::uint64_t>(only) : static_cast<std::uint64_t>(n + 1);
      s.steps = steps;
      // Odd seeds play with the developer keys and a rich profile, even ones as a new player.
      s.dev = s.seed % 2 == 1;
      if (s.dev) s.sets = probe::richProfile();
      MonkeyResult r = runMonkey(s);
      std::cout << "monkey " << scene << " seed " << s.seed << ": " << r.steps.size()
                << " steps, scenes";
      for (const auto& sc : r.scenes) std::cout << " " << sc;
      std::cout << "\n";
      EXPECT_EQ(r.failure, "") << r.report(s);
    }
}

// The checks themselves: each broken value is caught, a prize past the stock limit is not.
TEST(Monkey, InvariantsCatchBrokenValues) {
  Harness h("WaveMode");
  struct Case {
    probe::Sets sets;
    int coinsBefore, stockBefore;
    const char* needle;  // "" when it must pass
  };
  const Case cases[] = {
      {{{"TOTAL_COIN_KEY", "-1"}}, 0, 0, "TOTAL_COIN_KEY is -1"},
      {{{"BulletStock", "-2"}}, 0, 0, "BulletStock is -2"},
      {{{"TOTAL_COIN_KEY", "10"}, {"BulletStock", "130"}}, 50, 100, "a purchase took BulletStock"},
      {{{"TOTAL_COIN_KEY", "50"}, {"BulletStock", "130"}}, 50, 100, ""},  // a prize
      {{{"Bag", "8"}}, 0, 0, "Bag is 8 of 7"},
      {{{"Bag", "20"}, {"BagCapacity", "15"}}, 0, 0, "Bag is 20 of 15"},
      {{{"Bag", "15"}, {"BagCapacity", "15"}}, 0, 0, ""},
      {{{"BoardGame", "-1"}}, 0, 0, "BoardGame is -1"},
  };
  for (const Case& c : cases) {
    h.prefs().deleteAll();
    for (auto& [k, v] : c.sets) program::applySetting(h.prefs(), k, v);
    std::string why = checkInvariants(h, c.coinsBefore, c.stockBefore);
    if (*c.needle)
      EXPECT_NE(why.find(c.needle), std::string::npos) << why;
    else
      EXPECT_EQ(why, "");
  }
}

}  // namespace
}  // namespace wf::test
