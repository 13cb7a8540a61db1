// The camera as the world renderer sees it: world -> camera space (x right, y up, z forward)
// -> window pixels. Camera::worldToCanvas is the same projection on the 1280x720 canvas.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

namespace wf::render {

struct View {
  Vec3 position{0};
  glm::mat3 toCamera{1};  // inverse of the camera's world rotation
  glm::mat3 toWorld{1};
  float focal = 1, cx = 0, cy = 0, nearClip = 0.1f, farClip = 1500;
  float width = 0, height = 0;
  float tanHalfX = 1, tanHalfY = 1;

  static View from(const Camera& cam, float width, float height);
  Vec3 toCam(Vec3 world) const { return toCamera * (world - position); }
  Vec2 project(Vec3 cam) const { return {cx + cam.x * focal / cam.z, cy - cam.y * focal / cam.z}; }
  // Elevation (radians) of the view ray through window row y, at the centre column.
  float rowElevation(float y) const;
  // A bounding sphere (camera space centre) is entirely outside the view volume.
  bool sphereOutside(Vec3 camCentre, float radius) const;
};

}  // namespace wf::render
