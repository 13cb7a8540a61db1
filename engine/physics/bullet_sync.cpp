// Keeps the Bullet bodies in line with the scene before each step and before each query.
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wf::eng {
namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

// Product of the local scales up the tree: good enough for spheres under uniformly scaled parents.
Vec3 lossyScale(const SceneObject& o) {
  Vec3 s(1);
  for (const SceneObject* p = &o; p; p = p->parentPtr()) s *= p->transform().localScale();
  return glm::abs(s);
}

// Teleports a body: both transforms, so Bullet does not derive a velocity from the jump.
void teleport(btRigidBody& b, const btTransform& t) {
  b.setWorldTransform(t);
  b.setInterpolationWorldTransform(t);
}

constexpr float kMinRadius = 1e-4f;
constexpr float kMinMass = 1e-4f;
constexpr float kWaterDepth = 2.0f;

}  // namespace

BulletPhysics::World::World() {
  world.setGravity(btVector3(0, 0, 0));  // per body: useGravity decides
}

BulletPhysics::World::~World() { dropAll(); }

void BulletPhysics::World::remove(BulletEntry& e) {
  if (e.inWorld) world.removeRigidBody(e.body.get());
  e.inWorld = false;
  e.hasLast = false;
}

void BulletPhysics::World::dropAll() {
  for (auto& e : entries) remove(*e);
  entries.clear();
  touching.clear();
  sweeps.clear();
}

void BulletPhysics::World::place(BulletEntry& e, int group, int mask) {
  if (e.inWorld) return;
  world.addRigidBody(e.body.get(), group, mask);
  e.inWorld = true;
}

// Pairs the registry's colliders with our entries; both lists rise by serial.
void BulletPhysics::World::match(Engine&) {
  const auto& slots = ColliderRegistry::instance().colliders3d();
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
  if (dt > 0) sweeps.clear();
  for (auto& ep : entries) {
    BulletEntry& e = *ep;
    if (&e.object->engine() != &engine || e.object->destroying() || !colliderLive(*e.slot.collider)) {
      remove(e);
      continue;
    }
    switch (e.slot.kind) {
      case ColliderKind::Sphere: updateSphere(e, dt); break;
      case ColliderKind::Terrain: updateTerrain(engine, e); break;
      case ColliderKind::Water: updateWater(e); break;
      default: break;
    }
  }
}

void BulletPhysics::World::updateSphere(BulletEntry& e, float dt) {
  auto& sc = static_cast<SphereCollider&>(*e.slot.collider);
  SceneObject& o = *e.object;
  if (o.components().size() != e.componentCount) {
    e.componentCount = o.components().size();
    e.rigidBody = o.getRef<RigidBody>();
    e.primary = o.get<SphereCollider>() == &sc;
  }
  RigidBody* rb = e.rigidBody.get();
  const bool dynamic = rb && !rb->isKinematic && e.primary;
  const Vec3 scale = lossyScale(o);
  const float radius = std::max(kMinRadius, sc.radius * std::max({scale.x, scale.y, scale.z}));
  const float mass = rb ? std::max(kMinMass, rb->mass) : 0.0f;

  if (!e.body || radius != e.radius) {
    remove(e);
    e.body.reset();
    e.shape = std::make_unique<btSphereShape>(radius);
    e.radius = radius;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserPointer(&e);
    e.body->setActivationState(DISABLE_DEACTIVATION);
    e.body->setFlags(e.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    e.dynamic = !dynamic;  // forces the mode set-up below
  }
  btRigidBody& b = *e.body;
  if (dynamic != e.dynamic || (dynamic && mass != e.mass)) {
    remove(e);  // the broadphase and the solver cache the mode: re-enter with the new one
    btVector3 inertia(0, 0, 0);
    if (dynamic) e.shape->calculateLocalInertia(mass, inertia);
    b.setMassProps(dynamic ? mass : 0, inertia);
    b.updateInertiaTensor();
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.setCcdMotionThreshold(dynamic ? radius * 0.5f : 0);
    b.setCcdSweptSphereRadius(radius * 0.9f);
    e.dynamic = dynamic;
    e.mass = mass;
  }
  e.trigger = sc.isTrigger;
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.setCollisionFlags(flags);
  const bool fresh = !e.inWorld;
  place(e, kGroupSphere, kGroupSphere | kGroupGround);

  const Quat rot = o.transform().rotation();
  e.localOffset = sc.center * scale;
  const btVector3 centre = bt(o.transform().position() + rot * e.localOffset);
  const btTransform pose(bt(rot), centre);
  if (!dynamic) {
    teleport(b, pose);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    if (rb && dt > 0) rb->pendingForce = Vec3(0);  // a kinematic body ignores forces
  } else {
    // The game moves ducks by code: a pose that differs from what we read back is a teleport.
    const float tolerance = 1e-4f * std::max(1.0f, centre.length());
    if (fresh || (centre - e.readCentre).length() > tolerance ||
        std::abs(bt(rot).dot(e.readRotation)) < 1 - 1e-6f)
      teleport(b, pose);
    if (dt > 0) {
      const Vec3 v = rb->velocity + rb->pendingForce / mass * dt;
      rb->pendingForce = Vec3(0);
      b.setLinearVelocity(bt(v));
      b.setAngularVelocity(bt(rb->angularVelocity));
      b.setGravity(rb->useGravity ? bt(gravity) : btVector3(0, 0, 0));
    }
  }
  // A move by code further than the radius could jump over a thin target: sweep it.
  if (dt > 0 && e.hasLast && (centre - e.lastCentre).length() > radius)
    sweeps.push_back({&e, e.lastCentre, centre});
}

void BulletPhysics::World::updateTerrain(Engine& engine, BulletEntry& e) {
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
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserPointer(&e);
    e.body->setActivationState(DISABLE_DEACTIVATION);
    e.groundPosition = Vec3(1e30f);
  }
  if (!e.body) return;
  place(e, kGroupGround, kGroupSphere);
  const Vec3 p = e.object->transform().position();
  if (p != e.groundPosition) {
    e.groundPosition = p;
    // Bullet centres the height field on its middle height; the samples are relative to p.y.
    teleport(*e.body, btTransform(btQuaternion::getIdentity(), bt(p + Vec3(0, e.midHeight, 0))));
  }
}

void BulletPhysics::World::updateWater(BulletEntry& e) {
  auto& wc = static_cast<WaterCollider&>(*e.slot.collider);
  const Vec2 size = glm::max(wc.size, Vec2(1e-3f));
  if (!e.body || size != e.waterSize) {
    remove(e);
    e.body.reset();
    e.waterSize = size;
    e.shape = std::make_unique<btBoxShape>(btVector3(size.x / 2, kWaterDepth / 2, size.y / 2));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get());
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserPointer(&e);
    e.body->setActivationState(DISABLE_DEACTIVATION);
    e.groundPosition = Vec3(1e30f);
  }
  place(e, kGroupGround, kGroupSphere);
  const Vec3 p = e.object->transform().position();
  if (p != e.groundPosition) {
    e.groundPosition = p;
    // The surface is the top face, level with the object.
    teleport(*e.body,
             btTransform(btQuaternion::getIdentity(), bt(p - Vec3(0, kWaterDepth / 2, 0))));
  }
}

}  // namespace wf::eng
