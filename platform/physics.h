// 3D physics (Bullet underneath). Components carry the data; the engine keeps the physics world
// in step with them:
//   before each fixed step, the pose of every body is pushed from its transform (objects moved by
//     code teleport), and kinematic bodies move by code only;
//   after the step, dynamic bodies (not kinematic) read their pose and velocity back.
// Contacts: a collision begins between two non-trigger colliders when at least one of them has
// a RigidBody (kinematic included) and they start touching; both objects get onContact once.
// A trigger collider touched by another collider sends onTriggerEnter to both. Fast movers
// (bullets) are swept between steps, so a 300 units/s bullet cannot pass a 0.5-radius duck.
// Only visible objects with enabled colliders take part.
#pragma once

#include "platform/engine.h"

#include <optional>
#include <vector>

namespace wf {

class RigidBody : public Component {
 public:
  bool useGravity = true;
  bool isKinematic = false;
  float mass = 1.0f;
  Vec3 velocity{0};         // units/s
  Vec3 angularVelocity{0};  // radians/s
  // Applied as a continuous force over the next fixed step (velocity += f / mass × step).
  void addForce(Vec3 f) { pendingForce += f; }
  Vec3 pendingForce{0};
};

class SphereCollider : public Component {
 public:
  explicit SphereCollider(float r = 0.5f);
  ~SphereCollider() override;  // the physics world tracks live colliders by these two
  float radius;
  Vec3 center{0};  // local offset
  bool isTrigger = false;
};

// Static ground: a height field over a square centred on the object's position.
class TerrainCollider : public Component {
 public:
  TerrainCollider();
  ~TerrainCollider() override;
  int resolution = 65;     // samples per side
  float size = 400.0f;     // side length in units
  std::vector<float> heights;  // resolution × resolution, row-major (z rows, x columns)
  // Terrain height at world (x, z), bilinear; the object's y is added.
  float heightAt(float x, float z) const;
};

// Static water: a flat surface at the object's y over a rectangle centred on the object.
class WaterCollider : public Component {
 public:
  WaterCollider();
  ~WaterCollider() override;
  Vec2 size{200, 200};  // x, z extents
};

struct RayHit {
  ObjectRef object;
  Vec3 point{0};
  float distance = 0;
};

class Physics {
 public:
  virtual ~Physics() = default;
  // Nearest collider hit by the ray within maxDistance (triggers included), terrain and water too.
  virtual std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) = 0;
  Vec3 gravity{0, -9.81f, 0};
};
Physics& physics();

}  // namespace wf
