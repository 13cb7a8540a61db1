// Transforms: local pose against the parent; world values cached until something above moves.
#include "platform/engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace wf {

namespace {
// Setters store a local pose and mark the object and its subtree stale; readers rebuild world
// values on demand, ancestors first. World-space setters convert into the parent's space and store
// the result as local, so the local pose is the only lasting state. Without a parent, local and
// world are the same.
const Transform* parentTransform(const SceneObject* owner) {
  const SceneObject* p = owner ? owner->parentPtr() : nullptr;
  return p ? &p->transform() : nullptr;
}
}  // namespace

// The early stop relies on a rule: below a stale transform everything is stale. `refresh` keeps it
// by refreshing the parent before clearing its own flag.
void Transform::invalidate() {
  if (stale_) return;  // its subtree is stale already
  stale_ = true;
  if (!owner_) return;
  for (auto& c : owner_->children_) c->transform_.invalidate();
}

void Transform::refresh() const {
  if (!stale_) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parentTransform(owner_)) {
    p->refresh();
    world_ = p->world_ * local;
    // Rotation is carried apart from the matrix, so scale in the chain never has to be taken out
    // of it.
    worldRot_ = glm::normalize(p->worldRot_ * localRot_);
  } else {
    world_ = local;
    worldRot_ = localRot_;
  }
  stale_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
  localPos_ = p;
  invalidate();
}
void Transform::setLocalRotation(Quat q) {
  localRot_ = glm::normalize(q);
  invalidate();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  invalidate();
}

// Needs only the parent's matrix, so this transform's own cache may stay stale.
Vec3 Transform::position() const {
  const Transform* p = parentTransform(owner_);
  if (!p) return localPos_;
  p->refresh();
  return Vec3(p->world_ * glm::vec4(localPos_, 1.0f));
}

void Transform::setPosition(Vec3 pos) {
  const Transform* p = parentTransform(owner_);
  if (!p) {
    setLocalPosition(pos);
    return;
  }
  p->refresh();
  // The parent's matrix must be invertible, which rules out a zero scale on any axis above.
  setLocalPosition(Vec3(glm::inverse(p->world_) * glm::vec4(pos, 1.0f)));
}

Quat Transform::rotation() const {
  if (!parentTransform(owner_)) return localRot_;
  refresh();
  return worldRot_;
}

void Transform::setRotation(Quat q) {
  q = glm::normalize(q);
  const Transform* p = parentTransform(owner_);
  if (!p) {
    localRot_ = q;
    invalidate();
    return;
  }
  p->refresh();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRot_ = glm::normalize(glm::inverse(p->worldRot_) * q);
  invalidate();
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

void Transform::rotate(Vec3 axis, float degrees, bool selfSpace) {
  // A zero axis has no direction to normalize, so the call leaves the rotation alone.
  if (glm::length(axis) < 1e-9f) return;
  Quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (selfSpace)
    setLocalRotation(localRot_ * r);
  else
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) { setRotation(lookRotation(target - position(), up)); }

glm::mat4 Transform::matrix() const {
  refresh();
  return world_;
}

// Gives the rotation that takes +z to `dir`, which may have any length; one near zero yields the
// identity. With `dir` (0, 0, 5) and `up` (0, 1, 0), `f` is (0, 0, 1), `r` (1, 0, 0) and `u` (0,
// 1, 0): no turn.
Quat lookRotation(Vec3 dir, Vec3 up) {
  float len = glm::length(dir);
  if (len < 1e-9f) return Quat(1, 0, 0, 0);
  Vec3 f = dir / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along `up`: any right vector will do, pick one that is stable.
    r = glm::cross(std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat slerpClamped(Quat a, Quat b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The rightmost factor acts first: roll, then pitch, then yaw, about the fixed axes.
Quat eulerDegrees(float pitchX, float yawY, float rollZ) {
  Quat qx = glm::angleAxis(glm::radians(pitchX), Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(glm::radians(yawY), Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(glm::radians(rollZ), Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

}  // namespace wf
