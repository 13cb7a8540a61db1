// First-person look: the drag turns yaw and pitch around the stand's base orientation.
#include "platform/look.h"

#include "platform/input.h"

#include <algorithm>

namespace wf {

void LookController::setBaseRotation(Quat base) {
  base_ = glm::normalize(base);
  yaw = 0;
  pitch = 0;
  transform().setRotation(base_);
}

void LookController::turn(Vec2 dragPixels) {
  yaw += dragPixels.x * sensitivity;
  // Canvas y grows downwards; dragging up looks up unless inverted.
  pitch += (invertY ? dragPixels.y : -dragPixels.y) * sensitivity;
  yaw = std::clamp(yaw, -yawLimit, yawLimit);
  pitch = std::clamp(pitch, minPitch, maxPitch);
}

void LookController::update() {
  turn(input().worldDrag());
  Quat yawQ = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
  // Turning about +X tips forward (+Z) downwards, so a positive pitch turns the other way.
  Quat pitchQ = glm::angleAxis(glm::radians(-pitch), Vec3(1, 0, 0));
  transform().setRotation(base_ * yawQ * pitchQ);
}

}  // namespace wf
