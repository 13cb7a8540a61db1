// The game's random numbers.
#pragma once

#include <cstdint>

namespace wf {

// One seeded generator for the whole game, so a headless run with the same seed replays.
class Random {
 public:
  void seed(std::uint64_t s);
  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  int range(int lo, int hiExclusive);
  // Uniform float in [lo, hi] (both ends included).
  float range(float lo, float hi);
  float value();  // [0, 1]

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t next();
};

}  // namespace wf
