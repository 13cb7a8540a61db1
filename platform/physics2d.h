// 2D physics (Box2D underneath) for the flat mini-games. Positions come from the objects'
// transforms (x, y); bodies with velocity move by it each fixed step. Triggers send
// onTriggerStay2D to both objects once per fixed step while they touch.
#pragma once

#include "platform/engine.h"

#include <optional>
#include <vector>

namespace wf {

class RigidBody2D : public Component {
 public:
  Vec2 velocity{0};  // units/s
  bool isKinematic = true;
};

class CircleCollider2D : public Component {
 public:
  CircleCollider2D();
  ~CircleCollider2D() override;  // the physics world tracks live colliders by these two
  float radius = 0.5f;
  Vec2 offset{0};
  bool isTrigger = false;
};

class BoxCollider2D : public Component {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;
  Vec2 size{1, 1};
  Vec2 offset{0};
  bool isTrigger = false;
};

class PolygonCollider2D : public Component {
 public:
  PolygonCollider2D();
  ~PolygonCollider2D() override;
  std::vector<Vec2> points;  // local, convex, counter-clockwise, 3 to 8 points
  bool isTrigger = false;
};

struct RayHit2D {
  ObjectRef object;
  Vec2 point{0};
  float distance = 0;
  bool startsInside = false;  // the ray's origin lies inside this collider
};

class Physics2D {
 public:
  virtual ~Physics2D() = default;
  // Nearest collider along the ray; a collider containing the origin is reported first, with
  // distance 0 and startsInside set.
  virtual std::optional<RayHit2D> raycast(Vec2 origin, Vec2 direction, float maxDistance) = 0;
};
Physics2D& physics2d();

}  // namespace wf
