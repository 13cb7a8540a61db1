#include "hunt/bird_calls.h"

#include "platform/render.h"
#include "profile/profile_keys.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace wf {

namespace {
// Heard at the full effect volume up to this distance, fading with distance beyond it.
constexpr float kFullVolumeDistance = 12.0f;
constexpr float kFarthestVolume = 0.3f;
constexpr float kSoonestFirstCall = 0.3f;
// Two birds' same call starting together sounds like one call doubled: the later one waits
// this long after the other began.
constexpr double kSameCallApart = 1.0;

// When each clip was last called, on the clock of the engine it was called in.
struct LastCall {
  const Engine* engine = nullptr;
  double at = 0;
};
LastCall& lastCallOf(const std::string& clip) {
  static std::map<std::string, LastCall> calls;
  return calls[clip];
}

// How long a call of `clip` due now must still wait for another bird's same call.
double waitForTheOther(const std::string& clip) {
  const LastCall& last = lastCallOf(clip);
  const double now = gameClock().time();
  if (last.engine != Engine::current() || last.at > now) return 0;
  return std::max(0.0, last.at + kSameCallApart - now);
}

void noteCall(const std::string& clip) {
  lastCallOf(clip) = {Engine::current(), gameClock().time()};
}
}  // namespace

void playFromWhereItIs(SoundSource& voice, const SoundClip& clip) {
  float near = 1;
  if (const Camera* cam = mainCamera()) {
    const float d = glm::length(voice.transform().position() - cam->transform().position());
    if (d > kFullVolumeDistance) near = std::max(kFarthestVolume, kFullVolumeDistance / d);
  }
  voice.volume = key::SoundVolume.get() * near;
  voice.playOneShot(clip);
}

void BirdCalls::step(const Component& bird, SoundSource* voice, const SoundClip& clip,
                     bool calling) {
  if (!calling) return;
  if (next_ < 0) {
    // Seeded by the bird's name and where it starts: each bird keeps a pace of its own.
    const Vec3 p = bird.transform().position();
    rng_.seed(static_cast<std::uint64_t>(std::hash<std::string>{}(bird.object().name())) ^
              static_cast<std::uint64_t>(std::abs(p.x * 7919 + p.y * 104729 + p.z * 1299709)));
    next_ = rng_.range(kSoonestFirstCall, pace_.firstMax);
  }
  next_ -= gameClock().deltaTime();
  if (next_ > 0) return;
  if (const double wait = waitForTheOther(clip.name); wait > 0) {
    next_ = static_cast<float>(wait) + rng_.range(0.0f, 1.0f);
    return;
  }
  next_ = rng_.range(pace_.minGap, pace_.maxGap);
  noteCall(clip.name);
  if (voice) playFromWhereItIs(*voice, clip);
}

}  // namespace wf
