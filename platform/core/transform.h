// Transform: local position / rotation / scale relative to the parent; world values are derived.
// Units: world units (metres), rotations as unit quaternions, angles in degrees where named so.
// Right-handed, +Y up; an object's forward is its local +Z (rotation * (0,0,1)), right is +X.
#pragma once

#include "platform/core/types.h"

namespace wf {

// The pose of one scene object; every object owns one.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRot_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;          // world
  void setPosition(Vec3 p);       // world
  Quat rotation() const;          // world
  void setRotation(Quat q);       // world

  Vec3 forward() const;  // world +Z of the object
  Vec3 right() const;    // world +X
  Vec3 up() const;       // world +Y

  // Moves by a world-space offset.
  void translate(Vec3 worldDelta);
  // Rotates about an axis given in the object's own space (selfSpace) or in world space.
  void rotate(Vec3 axis, float degrees, bool selfSpace = true);
  // Turns so that forward points at `target` (world); `up` is the preferred up direction.
  void lookAt(Vec3 target, Vec3 up = Vec3(0, 1, 0));

  // Local-to-world matrix.
  glm::mat4 matrix() const;

 private:
  friend class SceneObject;
  friend class Engine;
  // Marks the world values of this object and its whole subtree for recomputation.
  void invalidate();
  void refresh() const;

  SceneObject* owner_;
  Vec3 localPos_{0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1};
  // World values, recomputed on first use after this object or an ancestor moved or was
  // re-parented. A stale object's descendants are always stale too.
  mutable glm::mat4 world_{1.0f};
  mutable Quat worldRot_{1, 0, 0, 0};
  mutable bool stale_ = true;
};

// Rotation that looks along `dir` (forward = dir), with `up` preferred. Identity for a zero dir.
Quat lookRotation(Vec3 dir, Vec3 up = Vec3(0, 1, 0));
// Spherical interpolation, t clamped to [0,1].
Quat slerpClamped(Quat a, Quat b, float t);
// Linear interpolation with t clamped to [0,1].
float lerpClamped(float a, float b, float t);
// Euler angles (degrees, applied Y then X then Z) to a quaternion.
Quat eulerDegrees(float pitchX, float yawY, float rollZ = 0);

}  // namespace wf
