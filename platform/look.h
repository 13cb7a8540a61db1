// First-person look controller on the player object: turns the view from the world drag
// (mouse drag or touch outside every widget) around a base orientation the hunt sets when the
// player takes a stand. Every frame it sets the object's rotation anew from base × yaw × pitch,
// so other rotations applied later in the same frame (the recoil kick) do not accumulate.
// Add it as the first component of its object so it runs before the others on it.
#pragma once

#include "platform/engine.h"

namespace wf {

class LookController : public Component {
 public:
  // Takes a stand: base orientation, yaw and pitch back to 0.
  void setBaseRotation(Quat base);
  Quat baseRotation() const { return base_; }

  float yaw = 0, pitch = 0;           // degrees relative to the base; + yaw turns right, + pitch up
  float sensitivity = 0.15f;          // degrees per canvas pixel of drag
  float yawLimit = 100.0f;            // |yaw| at most this
  float minPitch = -20.0f, maxPitch = 60.0f;
  bool invertY = false;

  // Turns by a drag of (dx, dy) canvas pixels (tests and bots may call it directly).
  void turn(Vec2 dragPixels);
  void update() override;

 private:
  Quat base_{1, 0, 0, 0};
};

}  // namespace wf
