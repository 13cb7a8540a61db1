// Keeps the Bullet bodies in line with the scene before each step and before each query.
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wf::eng {
namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

constexpr float kMinRadius = 1e-4f;
constexpr float kMinMass = 1e-4f;
constexpr float kWaterDepth = 2.0f;

}  // namespace

BulletPhysics::World::World() {
  // Every collider moves or may move each step; there is nothing to gain from Bullet's test.
  world.setForceUpdateAllAabbs(true);
  // Ducks glide a tenth of a unit per step. With Bullet's default 0.05 margin every duck's box
  // is rebuilt every step; 0.3 rebuilds it every few steps and cut a hunt step by a third
  // (measured in instructions). The margin is Bullet's global; this is the only Bullet world.
  gDbvtMargin = 0.3f;
  // Pairs are then found once per step for all the boxes that changed, not after each one.
  broadphase.m_deferedcollide = true;
}

BulletPhysics::World::~World() { dropAll(); }

void BulletPhysics::World::remove(BulletEntry& e) {
  if (e.aabbStale) {
    staleBoxes.erase(std::find(staleBoxes.begin(), staleBoxes.end(), &e));
    e.aabbStale = false;
  }
  if (e.inWorld) world.removeCollisionObject(e.body.get());
  e.inWorld = false;
  e.hasLast = false;
}

void BulletPhysics::World::dropAll() {
  for (auto& e : entries) remove(*e);
  entries.clear();
  matchedVersion = ~std::uint64_t(0);
  touching.clear();
  sweeps.clear();
}

void BulletPhysics::World::place(BulletEntry& e, int group, int mask) {
  if (e.inWorld) return;
  world.addCollisionObject(e.body.get(), group, mask);
  e.inWorld = true;
  e.fresh = true;
}

// Pairs the registry's colliders with our entries; both lists rise by serial.
void BulletPhysics::World::match(Engine&) {
  const ColliderRegistry& registry = ColliderRegistry::instance();
  if (registry.version3d() == matchedVersion) return;
  matchedVersion = registry.version3d();
  const auto& slots = registry.colliders3d();
  scratch.clear();
  std::size_t i = 0;
  for (const ColliderSlot& s : slots) {
    while (i < entries.size() && entries[i]->slot.serial < s.serial) remove(*entries[i++]);
    if (i < entries.size() && entries[i]->slot.serial == s.serial) {
      scratch.push_back(std::move(entries[i++]));
      continue;
    }
    auto e = std::make_unique<BulletEntry>();
    e->slot = s;
    e->object = &s.collider->object();
    e->id = nextId++;
    scratch.push_back(std::move(e));
  }
  while (i < entries.size()) remove(*entries[i++]);
  entries.swap(scratch);
  scratch.clear();
}

void BulletPhysics::World::sync(Engine& engine, float dt) {
  match(engine);
  for (auto& ep : entries) {
    BulletEntry& e = *ep;
    if (&e.object->engine() != &engine || e.object->destroying()) {
      remove(e);
      continue;
    }
    if (!componentRunning(*e.slot.collider)) {
      remove(e);
      if (dt > 0 && e.slot.kind == ColliderKind::Sphere) driftWithoutCollider(e, dt);
      continue;
    }
    const WorldPose pose = worldPose(*e.object);
    if (!pose.visible) {
      remove(e);
      continue;
    }
    switch (e.slot.kind) {
      case ColliderKind::Sphere: updateSphere(e, pose, dt); break;
      case ColliderKind::Terrain: updateTerrain(engine, e, pose.position); break;
      case ColliderKind::Water: updateWater(e, pose.position); break;
      default: break;
    }
  }
}

void BulletPhysics::World::updateSphere(BulletEntry& e, const WorldPose& pose, float dt) {
  auto& sc = static_cast<SphereCollider&>(*e.slot.collider);
  RigidBody* rb = findBody(e);
  const Vec3 scale = pose.scale;
  const float radius = std::max(kMinRadius, sc.radius * std::max({scale.x, scale.y, scale.z}));
  if (!e.body || radius != e.radius) {
    remove(e);
    e.shape = std::make_unique<btSphereShape>(radius);
    e.radius = radius;
    e.body = std::make_unique<btCollisionObject>();
    e.body->setCollisionShape(e.shape.get());
    e.body->setUserPointer(&e);
  }
  e.dynamic = rb && !rb->isKinematic && e.primary;
  e.mass = rb ? std::max(kMinMass, rb->mass) : 0.0f;
  e.trigger = sc.isTrigger;
  const bool fresh = !e.inWorld;
  place(e, kGroupSphere, kGroupSphere | kGroupGround);

  const Quat rot = pose.rotation;
  e.localOffset = sc.center * scale;
  const Vec3 centre = pose.position + rot * e.localOffset;
  // The game moves ducks by code, so even a dynamic body follows a transform that differs from
  // what the last step wrote back; otherwise it keeps its own, unrounded pose.
  const float tolerance = 1e-4f * std::max(1.0f, glm::length(centre));
  if (!e.dynamic || fresh || glm::distance(centre, e.readCentre) > tolerance ||
      std::abs(glm::dot(rot, e.readRotation)) < 1 - 1e-6f)
    setPose(e, centre, rot);
  if (dt > 0) {
    // Fast code movers (bullets) are swept along their move; a dynamic body only along the
    // motion of the step itself, since the game moves those by code mostly to put them back
    // at a start, which must not touch everything in between.
    e.sweepFrom = e.dynamic || !e.hasLast ? e.centre : e.lastCentre;
    if (rb && e.dynamic) rb->velocity += rb->pendingForce / e.mass * dt;
    if (rb) rb->pendingForce = Vec3(0);  // a kinematic body ignores forces
  }
}

RigidBody* BulletPhysics::World::findBody(BulletEntry& e) {
  SceneObject& o = *e.object;
  if (o.components().size() != e.componentCount) {
    e.componentCount = o.components().size();
    e.rigidBody = o.getRef<RigidBody>();
    e.rb = e.rigidBody.get();
    e.primary = o.get<SphereCollider>() == e.slot.collider;
  }
  // Components go only with their object, which the entry already points at; the pointer
  // saves locking the handle on every sync.
  return e.rb;
}

void BulletPhysics::World::setPose(BulletEntry& e, Vec3 centre, Quat rotation) {
  if (centre == e.centre && rotation == e.rotation && !e.fresh) return;
  e.fresh = false;
  e.centre = centre;
  e.rotation = rotation;
  e.body->setWorldTransform(btTransform(bt(rotation), bt(centre)));
  if (!e.aabbStale) {
    e.aabbStale = true;
    staleBoxes.push_back(&e);
  }
}

void BulletPhysics::World::refreshBoxes() {
  for (BulletEntry* e : staleBoxes) {
    if (e->inWorld) world.updateSingleAabb(e->body.get());
    e->aabbStale = false;
  }
  staleBoxes.clear();
}

void BulletPhysics::World::updateTerrain(Engine& engine, BulletEntry& e, Vec3 p) {
  auto& tc = static_cast<TerrainCollider&>(*e.slot.collider);
  const bool changed = !e.body || tc.heights.data() != e.sourceHeights ||
                       tc.heights.size() != e.sourceCount || tc.resolution != e.resolution ||
                       tc.size != e.size;
  if (changed) {
    remove(e);
    e.body.reset();
    e.shape.reset();
    e.sourceHeights = tc.heights.data();
    e.sourceCount = tc.heights.size();
    e.resolution = tc.resolution;
    e.size = tc.size;
    if (tc.resolution < 2 || !(tc.size > 0)) {
      engine.log().error("terrain '" + e.object->name() + "' has no usable grid: ignored");
      return;
    }
    const std::size_t n = std::size_t(tc.resolution) * std::size_t(tc.resolution);
    if (tc.heights.size() != n)
      engine.log().error("terrain '" + e.object->name() + "' has " +
                         std::to_string(tc.heights.size()) + " heights for " + std::to_string(n) +
                         " samples: the missing ones are 0");
    e.heights.assign(n, 0.0f);
    std::copy_n(tc.heights.begin(), std::min(n, tc.heights.size()), e.heights.begin());
    auto [lo, hi] = std::minmax_element(e.heights.begin(), e.heights.end());
    const float minH = *lo, maxH = *hi;
    e.midHeight = (minH + maxH) / 2;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        tc.resolution, tc.resolution, e.heights.data(), minH, maxH, 1, false);
    const float cell = tc.size / float(tc.resolution - 1);
    shape->setLocalScaling(btVector3(cell, 1, cell));
    e.shape = std::move(shape);
    e.body = std::make_unique<btCollisionObject>();
    e.body->setCollisionShape(e.shape.get());
    e.body->setUserPointer(&e);
    e.groundPosition = Vec3(1e30f);
  }
  if (!e.body) return;
  place(e, kGroupGround, kGroupSphere);
  if (p != e.groundPosition) {
    e.groundPosition = p;
    // Bullet centres the height field on its middle height; the samples are relative to p.y.
    e.body->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), bt(p + Vec3(0, e.midHeight, 0))));
  }
}

void BulletPhysics::World::updateWater(BulletEntry& e, Vec3 p) {
  auto& wc = static_cast<WaterCollider&>(*e.slot.collider);
  const Vec2 size = glm::max(wc.size, Vec2(1e-3f));
  if (!e.body || size != e.waterSize) {
    remove(e);
    e.body.reset();
    e.waterSize = size;
    e.shape = std::make_unique<btBoxShape>(btVector3(size.x / 2, kWaterDepth / 2, size.y / 2));
    e.body = std::make_unique<btCollisionObject>();
    e.body->setCollisionShape(e.shape.get());
    e.body->setUserPointer(&e);
    e.groundPosition = Vec3(1e30f);
  }
  place(e, kGroupGround, kGroupSphere);
  if (p != e.groundPosition) {
    e.groundPosition = p;
    // The surface is the top face, level with the object.
    e.body->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), bt(p - Vec3(0, kWaterDepth / 2, 0))));
  }
}

}  // namespace wf::eng
