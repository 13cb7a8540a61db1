// Motion of dynamic bodies within a step: integration, stopping fast fallers where their sweep
// met the ground, pushing bodies out of what they sank into, and writing the result back.
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

namespace wf::eng {
namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 glmv(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

constexpr float kFriction = 0.5f;  // share of the normal stop that also brakes sliding
// Further than this in one step (1500 units/s) is a jump to a new place, not a flight.
constexpr float kLongestSweep = 30.0f;

constexpr float kMinMass = 1e-4f;

// Rotation after turning at angular velocity w (radians/s) for dt.
Quat spin(Quat q, Vec3 w, float dt) {
  return glm::normalize(q + Quat(0, w.x, w.y, w.z) * q * (0.5f * dt));
}

bool isGround(const BulletEntry& e) {
  return e.slot.kind == ColliderKind::Terrain || e.slot.kind == ColliderKind::Water;
}

// Removes the velocity into a surface of normal n and brakes the sliding part by friction.
void stopAgainst(RigidBody& rb, Vec3 n) {
  const float into = glm::dot(rb.velocity, n);
  if (into >= 0) return;
  Vec3 v = rb.velocity - into * n;
  const float slide = glm::length(v), brake = -into * kFriction;
  rb.velocity = slide > brake ? v * (1 - brake / slide) : Vec3(0);
}

struct Candidates : btBroadphaseAabbCallback {
  std::vector<BulletEntry*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (auto* e = static_cast<BulletEntry*>(obj->getUserPointer())) out->push_back(e);
    return true;
  }
};

// First touch of a sphere moving from `from` to `to` with a resting one: the segment against the
// sphere of both radii.
bool sweepSphere(const BulletEntry& mover, Vec3 from, Vec3 to, const BulletEntry& other,
                 SweepHit& hit) {
  const Vec3 d = to - from, f = from - other.centre;
  const float reach = mover.radius + other.radius;
  const float a = glm::dot(d, d), b = glm::dot(f, d), c = glm::dot(f, f) - reach * reach;
  float t = 0;
  if (c > 0) {  // not touching at the start
    const float disc = b * b - a * c;
    if (b >= 0 || disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return false;
  }
  const Vec3 at = from + d * t;
  const Vec3 n =
      glm::length(at - other.centre) > 0 ? glm::normalize(at - other.centre) : Vec3(0, 1, 0);
  hit = {const_cast<BulletEntry*>(&other), at - n * mover.radius, n, t};
  return true;
}

}  // namespace

float terrainTop(const BulletEntry& t, Vec3 lo, Vec3 hi) {
  const int n = t.resolution;
  const float cell = t.size / float(n - 1), half = t.size / 2;
  const Vec3 o = t.groundPosition;
  const auto index = [&](float w, float origin) {
    return std::clamp(int(std::floor((w - origin + half) / cell)), 0, n - 1);
  };
  const int x0 = index(lo.x, o.x), x1 = std::min(n - 1, index(hi.x, o.x) + 1);
  const int z0 = index(lo.z, o.z), z1 = std::min(n - 1, index(hi.z, o.z) + 1);
  float top = -1e30f;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) top = std::max(top, t.heights[std::size_t(z) * n + x]);
  return o.y + top;
}

void BulletPhysics::World::step(Engine&, float dt) {
  integrate(dt);
  for (BulletEntry* e : staleBoxes) e->aabbStale = false;  // every box is updated right here
  staleBoxes.clear();
  world.performDiscreteCollisionDetection();
  findSweeps();
  stopAtGround();
  separate();
  readBack();
  collectAndNotify();
}

void BulletPhysics::World::integrate(float dt) {
  for (auto& ep : entries) {
    BulletEntry& e = *ep;
    e.stopped = false;
    RigidBody* rb = e.rb;
    if (!e.inWorld || !e.dynamic || !rb) continue;
    if (rb->useGravity) rb->velocity += gravity * dt;
    const Quat q = rb->angularVelocity != Vec3(0) ? spin(e.rotation, rb->angularVelocity, dt)
                                                  : e.rotation;
    setPose(e, e.centre + rb->velocity * dt, q);
  }
}

// A body whose collider is switched off (a shot crow) still falls and flies on its velocity;
// it just touches nothing.
void BulletPhysics::World::driftWithoutCollider(BulletEntry& e, float dt) {
  RigidBody* rb = findBody(e);
  if (!rb || rb->isKinematic || !e.primary || !componentRunning(*rb) || !e.object->visible())
    return;
  rb->velocity += rb->pendingForce / std::max(kMinMass, rb->mass) * dt;
  rb->pendingForce = Vec3(0);
  if (rb->useGravity) rb->velocity += gravity * dt;
  Transform& t = e.object->transform();
  t.setPosition(t.position() + rb->velocity * dt);
  if (rb->angularVelocity != Vec3(0)) t.setRotation(spin(t.rotation(), rb->angularVelocity, dt));
}

void BulletPhysics::World::findSweeps() {
  sweepCount = 0;
  for (auto& ep : entries) {
    BulletEntry& e = *ep;
    if (!e.inWorld || e.slot.kind != ColliderKind::Sphere) continue;
    const float moved = glm::distance(e.centre, e.sweepFrom);
    if (moved <= e.radius || moved > kLongestSweep) continue;
    if (sweepCount == sweeps.size()) sweeps.emplace_back();
    Sweep& s = sweeps[sweepCount++];
    s.mover = &e;
    s.from = e.sweepFrom;
    s.to = e.centre;
    s.hits.clear();
    const Vec3 lo = glm::min(s.from, s.to) - e.radius, hi = glm::max(s.from, s.to) + e.radius;
    candidates.clear();
    Candidates query;
    query.out = &candidates;
    broadphase.aabbTest(bt(lo), bt(hi), query);
    for (BulletEntry* other : candidates) {
      if (other == &e || other->object == e.object || !other->inWorld) continue;
      SweepHit hit;
      if (other->slot.kind == ColliderKind::Sphere) {
        if (sweepSphere(e, s.from, s.to, *other, hit)) s.hits.push_back(hit);
        continue;
      }
      // The height field's box spans the whole hunt: skip it when the path is above every hill.
      if (other->slot.kind == ColliderKind::Terrain && lo.y > terrainTop(*other, lo, hi)) continue;
      // Ground is met by the sphere's lowest point first: a ray from there is as good as a
      // sweep for the small fast movers, and many times cheaper against a height field.
      const Vec3 down(0, e.radius, 0);
      btCollisionWorld::ClosestRayResultCallback ray(bt(s.from - down), bt(s.to - down));
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), bt(s.from - down)),
                                      btTransform(btQuaternion::getIdentity(), bt(s.to - down)),
                                      other->body.get(), other->shape.get(),
                                      other->body->getWorldTransform(), ray);
      if (ray.hasHit())
        s.hits.push_back({other, glmv(ray.m_hitPointWorld), glmv(ray.m_hitNormalWorld),
                          ray.m_closestHitFraction});
    }
  }
}

// A dynamic body that fell through the ground within one step stops where it met it.
void BulletPhysics::World::stopAtGround() {
  for (std::size_t i = 0; i < sweepCount; ++i) {
    Sweep& s = sweeps[i];
    BulletEntry& e = *s.mover;
    RigidBody* rb = e.rb;
    if (!e.dynamic || e.trigger || !rb) continue;
    const SweepHit* first = nullptr;
    for (const SweepHit& h : s.hits)
      if (isGround(*h.other) && (!first || h.fraction < first->fraction)) first = &h;
    if (!first) continue;
    setPose(e, s.from + (s.to - s.from) * first->fraction, e.rotation);
    stopAgainst(*rb, first->normal);
    e.stopped = true;
  }
}

// Dynamic bodies sunk into a solid collider are pushed out along the contact normal.
void BulletPhysics::World::separate() {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    auto* a = static_cast<BulletEntry*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<BulletEntry*>(m->getBody1()->getUserPointer());
    if (!a || !b || a->object == b->object || a->trigger || b->trigger) continue;
    if (!(a->dynamic || b->dynamic)) continue;
    float depth = 0;
    Vec3 n(0);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() < depth) {
        depth = pt.getDistance();
        n = glmv(pt.m_normalWorldOnB);  // from b towards a
      }
    }
    if (depth >= 0) continue;
    const bool moveA = a->dynamic && !a->stopped, moveB = b->dynamic && !b->stopped;
    const float share = moveA && moveB ? 0.5f : 1.0f;
    if (moveA) {
      setPose(*a, a->centre - n * depth * share, a->rotation);
      if (RigidBody* rb = a->rb) stopAgainst(*rb, n);
    }
    if (moveB) {
      setPose(*b, b->centre + n * depth * share, b->rotation);
      if (RigidBody* rb = b->rb) stopAgainst(*rb, -n);
    }
  }
}

void BulletPhysics::World::readBack() {
  for (auto& ep : entries) {
    BulletEntry& e = *ep;
    if (!e.inWorld || e.slot.kind != ColliderKind::Sphere) continue;
    if (e.dynamic) {
      Transform& tr = e.object->transform();
      tr.setRotation(e.rotation);
      tr.setPosition(e.centre - e.rotation * e.localOffset);
      e.readCentre = e.centre;
      e.readRotation = e.rotation;
    }
    e.lastCentre = e.centre;
    e.hasLast = true;
  }
}

}  // namespace wf::eng
