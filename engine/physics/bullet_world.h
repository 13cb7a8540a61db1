// Inside BulletPhysics: one Bullet body per live collider, matched to the colliders by their
// serial, plus the pairs that touched in the last step. Only engine/physics includes this.
#pragma once

#include "engine/physics/collider_registry.h"
#include "engine/physics/physics_world.h"
#include "platform/physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace wf::eng {

// Broadphase groups: terrain and water never test against each other.
inline constexpr int kGroupGround = 1 << 6;
inline constexpr int kGroupSphere = 1 << 7;

struct BulletEntry {
  ColliderSlot slot;
  SceneObject* object = nullptr;  // valid while the collider lives
  std::uint32_t id = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;

  // Spheres.
  float radius = 0;  // world radius the shape was built with
  bool dynamic = false;
  bool trigger = false;
  float mass = 0;
  std::size_t componentCount = ~std::size_t(0);  // RigidBody lookup is redone when it changes
  CompRef<RigidBody> rigidBody;
  bool primary = false;     // first SphereCollider of its object: the one a RigidBody drives
  bool hasLast = false;     // lastCentre is meaningful (the collider took part in the last step)
  btVector3 lastCentre{0, 0, 0};  // centre after the last step
  btVector3 readCentre{0, 0, 0};  // dynamic: pose read back after the last step
  btQuaternion readRotation{0, 0, 0, 1};
  Vec3 localOffset{0};  // collider centre relative to the object, scaled, in object space

  // Terrain and water.
  std::vector<float> heights;  // the height field keeps a pointer to this copy
  const float* sourceHeights = nullptr;
  std::size_t sourceCount = 0;
  int resolution = 0;
  float size = 0;
  Vec2 waterSize{0};
  float midHeight = 0;
  Vec3 groundPosition{1e30f};
};

struct Sweep {
  BulletEntry* mover;
  btVector3 from, to;
};

struct BulletPhysics::World {
  World();
  ~World();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<BulletEntry>> entries, scratch;  // rising serial
  std::uint32_t nextId = 1;
  std::vector<std::uint64_t> touching;  // pair keys touching after the last step, sorted
  std::vector<Sweep> sweeps;
  Vec3 gravity{0};

  // Brings the Bullet world in line with the live colliders. `dt` > 0: before a step (velocities,
  // forces and sweeps are prepared too); 0: poses only, for queries between steps.
  void sync(Engine& engine, float dt);
  void dropAll();
  void remove(BulletEntry& e);
  void readBack();
  void collectAndNotify(Engine& engine);

 private:
  void match(Engine& engine);
  void updateSphere(BulletEntry& e, float dt);
  void updateTerrain(Engine& engine, BulletEntry& e);
  void updateWater(BulletEntry& e);
  void place(BulletEntry& e, int group, int mask);
};

}  // namespace wf::eng
