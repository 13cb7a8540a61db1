// The physics worlds the runtime installs: Bullet for the 3D hunt, Box2D for the flat
// mini-games. Each is both the game-facing query interface (wf::physics(), wf::physics2d()) and
// a stepper the frame loop drives once per fixed step. Neither library shows through here.
//
//   static wf::eng::BulletPhysics physics3d;
//   wf::eng::installPhysics(&physics3d);
//   wf::eng::addStepper(&physics3d);
#pragma once

#include "engine/core/services.h"

#include <memory>

namespace wf::eng {

// 3D: sphere colliders (with or without a RigidBody), terrain and water. See platform/physics.h.
// Dynamic bodies (a RigidBody, not kinematic) fall under gravity, follow their velocity, stop on
// the ground and are written back into their transform after each step; everything else
// follows its transform. A kinematic or body-less collider moved by code further than its
// radius in one step is swept along the move (a jump of over 30 units counts as a new place).
// Contacts and trigger entries go out after the step to every component of both objects while
// they are visible. The colliders of one object never meet each other.
class BulletPhysics : public Physics, public PhysicsStepper {
 public:
  BulletPhysics();
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  // Brings the world in line with the scene (poses, enabled flags), then casts. Works between
  // steps too, so a shot right after moving the aim sees the moved objects.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) override;
  void fixedStep(Engine& engine, float dt) override;
  void sceneReplaced(Engine& engine) override;

  struct World;

 private:
  std::unique_ptr<World> w_;
};

// 2D: circle, box and polygon colliders on the (x, y) plane of their objects' transforms. A
// RigidBody2D moves its object by its velocity each step. Triggers touching anything send
// onTriggerStay2D to both objects each step. The ray cast reports a collider containing the
// origin first (the smallest such one, so a small area drawn over a larger one wins).
class Box2DPhysics : public Physics2D, public PhysicsStepper {
 public:
  Box2DPhysics();
  ~Box2DPhysics() override;
  Box2DPhysics(const Box2DPhysics&) = delete;
  Box2DPhysics& operator=(const Box2DPhysics&) = delete;

  std::optional<RayHit2D> raycast(Vec2 origin, Vec2 direction, float maxDistance) override;
  void fixedStep(Engine& engine, float dt) override;
  void sceneReplaced(Engine& engine) override;

  struct World;

 private:
  std::unique_ptr<World> w_;
};

}  // namespace wf::eng
