/*
 * Reduces a Camera to the numbers the renderer projects with, and tests rows and spheres against
 * them in camera space.
 */
#include "engine/render/view.h"

#include <algorithm>
#include <cmath>

namespace wf::render {

View View::from(const Camera& cam, float width, float height) {
  View v;
  const Transform& t = cam.object().transform();
  v.position = t.position();
  v.toWorld = glm::mat3_cast(t.rotation());
  // A rotation's transpose is its inverse.
  v.toCamera = glm::transpose(v.toWorld);
  float fov = std::clamp(cam.fieldOfView, 1.0f, 170.0f);
  // The clamp on the angle keeps this tangent finite and above zero for the division; 90 degrees
  // at height 720 gives a focal length of 360 pixels.
  v.tanHalfY = std::tan(glm::radians(fov) * 0.5f);
  v.focal = height * 0.5f / v.tanHalfY;
  v.tanHalfX = width * 0.5f / v.focal;
  v.cx = width * 0.5f;
  v.cy = height * 0.5f;
  v.nearClip = std::max(cam.nearClip, 0.01f);
  v.farClip = std::max(cam.farClip, v.nearClip + 1);
  v.width = width;
  v.height = height;
  return v;
}

float View::rowElevation(float y) const {
  Vec3 d = toWorld * Vec3(0, (cy - y) / focal, 1);
  return std::asin(std::clamp(d.y / glm::length(d), -1.0f, 1.0f));
}

bool View::sphereOutside(Vec3 c, float r) const {
  if (c.z + r < nearClip || c.z - r > farClip) return true;
  // Side planes through the eye; their normals are unit length after the division.
  float sx = 1.0f / std::sqrt(1 + tanHalfX * tanHalfX);
  float sy = 1.0f / std::sqrt(1 + tanHalfY * tanHalfY);
  // Signed distance to the side plane. A sphere just off a corner may still pass, which costs time
  // but loses nothing.
  if ((c.x - c.z * tanHalfX) * sx > r) return true;
  if ((-c.x - c.z * tanHalfX) * sx > r) return true;
  if ((c.y - c.z * tanHalfY) * sy > r) return true;
  if ((-c.y - c.z * tanHalfY) * sy > r) return true;
  return false;
}

}  // namespace wf::render
