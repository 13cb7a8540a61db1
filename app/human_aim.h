// How a newcomer aims, for the balance bot: he sees a duck a moment late, reacts after 250 to
// 400 ms, flicks toward where he saw it and overshoots, corrects once or twice, follows with a
// lag and a shaky hand, never leads, and fires once the duck looks to be in the ring.
//   Touch: one thumb drags to aim; to fire it lets go and taps the on-screen FIRE.
//   Thumbs: as a phone is held in landscape, one thumb drags to aim and keeps following while
//           the other taps FIRE.
//   Mouse: the pointer is captured (mouse-look); a left click fires while he keeps following.
// Everything goes through the real input: the pointer router for the finger, the desktop's
// mouse controls for the mouse.
#pragma once

#include "app/mouse_controls.h"
#include "platform/engine.h"

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace wf {
class Gun;
class LookController;
}  // namespace wf

namespace wf::program {

enum class AimHand { Touch, Thumbs, Mouse };

// The hand named on the command line ("touch", "thumbs", "mouse"); false for another name.
bool aimHandNamed(const std::string& name, AimHand& hand);

// Yaw and pitch in degrees, relative to the stand, of a direction seen from the look's base.
Vec2 viewAnglesOf(const LookController& look, Vec3 dir);
// A hand's reach from 0 to 1 over t in 0..1: slow start, quick middle, gentle landing.
float minimumJerk(float t);

class HumanAim {
 public:
  HumanAim(Engine& engine, AimHand hand, std::uint64_t seed);
  ~HumanAim();
  // One frame of aiming at `duck` (nullptr: nothing worth aiming at) as seen from `eye`.
  void step(SceneObject* duck, const SceneObject& eye, LookController& look, Gun& gun,
            SceneObject* fireButton);
  // The hunt stopped (a popup, a pause, the result): the hand lets go.
  void letGo();
  int lockShots() const { return lockShots_; }

 private:
  enum class Phase { Pick, React, Flick, Correct, Follow };
  float uniform(float lo, float hi);
  void turn(Vec2 degrees, const LookController& look);
  void fire(SceneObject* fireButton, Gun& gun);

  AimHand hand_;
  MouseControls mouse_;
  std::mt19937 rng_;
  std::normal_distribution<float> shake_;
  Phase phase_ = Phase::Pick;
  ObjectRef duck_;
  std::deque<Vec3> seen_;  // the duck's last positions, oldest first
  float phaseTime_ = 0, phaseLength_ = 0, followTime_ = 0, tapIn_ = -1, regrabIn_ = 0;
  int correctionsLeft_ = 0;
  Vec2 from_{0}, to_{0};
  bool touching_ = false;
  Vec2 fingerAt_{0};
  int lockShots_ = 0;
};

}  // namespace wf::program
