// The game clock, the seeded random generator and the log.
#include "platform/engine.h"

#include <algorithm>
#include <cstdio>

namespace wf {

void GameClock::advance(float realSeconds) {
  unscaled_ = std::clamp(realSeconds, 0.0f, kMaxFrame);
  delta_ = unscaled_ * scale_;
  time_ += delta_;
  if (!held_) world_ += delta_;
  ++frames_;
}

// splitmix64: tiny state, passes BigCrush, and any seed (0 included) is a good one.
std::uint64_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::seed(std::uint64_t s) { state_ = s; }

int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  auto pick = static_cast<std::uint64_t>((static_cast<unsigned __int128>(next()) * span) >> 64);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(pick));
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

float Random::value() {
  // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
  return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

void Log::line(const std::string& s) {
  if (capture_) captured_.push_back(s);
  if (echo_) std::printf("%s\n", s.c_str());
}

void Log::error(const std::string& s) {
  if (capture_) captured_.push_back("error: " + s);
  if (echo_) std::fprintf(stderr, "error: %s\n", s.c_str());
}

bool Log::contains(std::string_view needle) const {
  for (auto& l : captured_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace wf
