// Inside BulletPhysics: one Bullet collision object per live collider, matched to the colliders
// by their serial, plus the pairs that touched in the last step. Only engine/physics includes this.
//
// Bullet finds the contacts (broadphase, narrowphase, sweeps, rays); the motion of the few
// dynamic bodies is integrated here. Bullet's full rigid-body pipeline cost more than the whole
// frame budget for a flock of forty, and the game needs no more than this from it: bodies that
// fall, glide on a velocity, stop on the ground and rest there.
#pragma once

#include "engine/physics/collider_registry.h"
#include "engine/physics/physics_world.h"
#include "platform/physics.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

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
  std::unique_ptr<btCollisionObject> body;
  bool inWorld = false;

  // Spheres.
  float radius = 0;  // world radius the shape was built with
  bool dynamic = false;
  bool trigger = false;
  float mass = 0;
  std::size_t componentCount = ~std::size_t(0);  // RigidBody lookup is redone when it changes
  CompRef<RigidBody> rigidBody;
  RigidBody* rb = nullptr;  // rigidBody for the duration of one sync and step
  bool aabbStale = false;   // moved since Bullet last updated its box
  bool fresh = true;        // just entered the world: its pose must be set whatever it was
  bool stopped = false;     // dynamic: a sweep stopped it on the ground this step
  bool primary = false;     // first SphereCollider of its object: the one a RigidBody drives
  bool hasLast = false;     // lastCentre is meaningful (the collider took part in the last step)
  Vec3 lastCentre{0};       // centre after the last step
  Vec3 sweepFrom{0};        // where this step's sweep starts (see findSweeps)
  Vec3 centre{0};           // now
  Quat rotation{1, 0, 0, 0};
  Vec3 readCentre{0};  // dynamic: pose written back after the last step
  Quat readRotation{1, 0, 0, 0};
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

struct SweepHit {
  BulletEntry* other;
  Vec3 point, normal;  // normal: off the other collider, towards the mover
  float fraction;      // of the way from `from` to `to`
};

// A collider that moved further than its radius in one step, and what it passed on the way.
struct Sweep {
  BulletEntry* mover = nullptr;
  Vec3 from{0}, to{0};
  std::vector<SweepHit> hits;
};

struct BulletPhysics::World {
  World();
  ~World();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  std::vector<std::unique_ptr<BulletEntry>> entries, scratch;  // rising serial
  std::uint32_t nextId = 1;
  std::vector<std::uint64_t> touching;  // pair keys touching after the last step, sorted
  std::vector<Sweep> sweeps;            // reused, so the hit lists keep their storage
  std::size_t sweepCount = 0;
  std::vector<BulletEntry*> candidates;
  std::vector<BulletEntry*> staleBoxes;  // moved since the last box update
  std::uint64_t matchedVersion = ~std::uint64_t(0);
  Vec3 gravity{0};

  // Brings the Bullet world in line with the live colliders. `dt` > 0: before a step (velocities,
  // forces and sweeps are prepared too); 0: poses only, for queries between steps.
  void sync(Engine& engine, float dt);
  void dropAll();
  // Updates the broadphase boxes of what moved since the last step or query.
  void refreshBoxes();
  void remove(BulletEntry& e);
  // One step after sync: motion of dynamic bodies, contacts, write-back, notifications.
  void step(Engine& engine, float dt);

 private:
  void match(Engine& engine);
  void updateSphere(BulletEntry& e, const WorldPose& pose, float dt);
  void updateTerrain(Engine& engine, BulletEntry& e, Vec3 position);
  void updateWater(BulletEntry& e, Vec3 position);
  void place(BulletEntry& e, int group, int mask);
  void setPose(BulletEntry& e, Vec3 centre, Quat rotation);
  RigidBody* findBody(BulletEntry& e);
  void driftWithoutCollider(BulletEntry& e, float dt);
  void integrate(float dt);
  void findSweeps();
  void stopAtGround();
  void separate();
  void readBack();
  void collectAndNotify();
};

// Highest terrain sample under a box of the xz plane (world units); lets sweeps skip the ground
// when they pass well above it.
float terrainTop(const BulletEntry& terrain, Vec3 lo, Vec3 hi);

}  // namespace wf::eng
