// Game clock. Frame time is real time × time scale, with the real part clamped to 0.1 s so a
// stall never makes a giant step.
#pragma once

#include <cstdint>

namespace wf {

// The game's time: scaled and real frame times, the time scale and the world hold.
class GameClock {
 public:
  float deltaTime() const { return delta_; }                 // scaled seconds of this frame
  float unscaledDeltaTime() const { return unscaled_; }      // real seconds (clamped)
  float timeScale() const { return scale_; }
  void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }                       // scaled seconds since start
  double timeSinceSceneLoad() const { return time_ - sceneStart_; }
  // While held, the world's look stands still though the clock runs on (a paused hunt keeps its
  // time scale): animations hold their pose and the drawn world's own motion stops. A scene
  // loaded starts unheld.
  void holdWorld(bool on) { held_ = on; }
  bool worldHeld() const { return held_; }
  double worldTime() const { return world_; }  // scaled seconds the world was not held
  std::uint64_t frameCount() const { return frames_; }
  static constexpr float kFixedStep = 0.02f;                  // physics step, scaled seconds
  static constexpr float kMaxFrame = 0.1f;

  // Engine side.
  void advance(float realSeconds);
  void markSceneLoaded() {
    sceneStart_ = time_;
    held_ = false;
  }

 private:
  float delta_ = 0, unscaled_ = 0, scale_ = 1;
  double time_ = 0, sceneStart_ = 0, world_ = 0;
  std::uint64_t frames_ = 0;
  bool held_ = false;
};

}  // namespace wf
