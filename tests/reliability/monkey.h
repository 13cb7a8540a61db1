// A seeded monkey: random taps, drags, holds and key presses over whatever is on screen, with
// the profile's invariants checked after every step. The same seed replays the same steps.
#pragma once

#include "tests/reliability/game_probe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wf::test {

struct MonkeySetup {
  std::string scene;
  std::uint64_t seed = 1;
  int steps = 300;
  bool dev = false;  // developer keys on: their shortcuts join the keys pressed
  probe::Sets sets{};
};

struct MonkeyResult {
  std::vector<std::string> steps;  // what was done, one line a step
  std::string failure;             // "" when every invariant held
  int step = -1;                   // the step after which it failed
  std::vector<std::string> scenes; // scenes seen
  // Seed, setup and the steps up to the failure: enough to replay it.
  std::string report(const MonkeySetup& setup) const;
};

MonkeyResult runMonkey(const MonkeySetup& setup);

// What must hold after any step; "" when it does. `before` is the profile before the step
// (a purchase is a step that took coins).
std::string checkInvariants(Harness& h, int coinsBefore, int stockBefore);

}  // namespace wf::test
