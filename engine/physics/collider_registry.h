// Every live collider component, in creation order. The colliders enter themselves when built
// and leave when destroyed, so the physics worlds never walk the whole scene (most of which is
// user interface) to find the few objects that collide.
#pragma once

#include "platform/engine.h"

#include <cstdint>
#include <vector>

namespace wf::eng {

enum class ColliderKind : std::uint8_t { Sphere, Terrain, Water, Circle2D, Box2D, Polygon2D };

struct ColliderSlot {
  Component* collider;
  std::uint64_t serial;  // unique for the whole run, rising: never reused, unlike the address
  ColliderKind kind;
};

class ColliderRegistry {
 public:
  static ColliderRegistry& instance();
  void enter(Component* c, ColliderKind kind);
  void leave(Component* c);
  // 3D (Sphere, Terrain, Water) and 2D colliders, each in rising serial order.
  const std::vector<ColliderSlot>& colliders3d() const { return slots3d_; }
  const std::vector<ColliderSlot>& colliders2d() const { return slots2d_; }
  // Rises whenever a 3D / 2D collider enters or leaves: an unchanged value means unchanged lists.
  std::uint64_t version3d() const { return version3d_; }
  std::uint64_t version2d() const { return version2d_; }

 private:
  std::vector<ColliderSlot> slots3d_, slots2d_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t version3d_ = 0, version2d_ = 0;
};

// True when a collider (or body) may take part in physics now: enabled, and its scene has
// started (a scene still being built in the background does not collide yet). Visibility comes
// with the pose below.
bool componentRunning(const Component& c);

// An object's world pose, its scale along its own axes and whether it is visible, from one walk
// up the tree (the physics worlds ask for all four of every collider each step).
struct WorldPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};  // magnitudes
  bool visible = true;
};
WorldPose worldPose(const SceneObject& o);

}  // namespace wf::eng
