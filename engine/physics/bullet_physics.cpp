/*
 * Steps the Bullet world and casts rays into it. Both paths sync the entries with the scene first:
 * a step passes its dt, so forces and sweeps are prepared, while a ray, if an engine is current,
 * passes 0 and refreshes poses only. A hit leads back to its scene object through the body's user
 * pointer.
 */
#include "engine/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

namespace wf::eng {
namespace {

// A ray longer than this is as good as endless and keeps Bullet's arithmetic finite.
constexpr float kLongestRay = 1e6f;

}  // namespace

BulletPhysics::BulletPhysics() : w_(std::make_unique<World>()) {}
BulletPhysics::~BulletPhysics() = default;

void BulletPhysics::fixedStep(Engine& engine, float dt) {
  // Negated so that a NaN dt is refused too.
  if (!(dt > 0)) return;
  w_->gravity = gravity;
  w_->sync(engine, dt);
  w_->step(engine, dt);
}

void BulletPhysics::sceneReplaced(Engine&) { w_->dropAll(); }

std::optional<RayHit> BulletPhysics::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(len)) return std::nullopt;
  if (Engine* e = Engine::current()) {
    w_->sync(*e, 0);
    // Sync only queues the spheres that moved; without this the ray would test their old boxes.
    w_->refreshBoxes();
  }
  const float reach = std::min(maxDistance, kLongestRay);
  const Vec3 to = origin + direction / len * reach;
  const btVector3 from(origin.x, origin.y, origin.z), end(to.x, to.y, to.z);
  btCollisionWorld::ClosestRayResultCallback cb(from, end);
  cb.m_collisionFilterGroup = kGroupSphere;  // every collider accepts the sphere group
  cb.m_collisionFilterMask = kGroupSphere | kGroupGround;
  w_->world.rayTest(from, end, cb);
  if (!cb.hasHit()) return std::nullopt;
  auto* hit = static_cast<BulletEntry*>(cb.m_collisionObject->getUserPointer());
  if (!hit) return std::nullopt;
  RayHit r;
  r.object = hit->object->ref();
  r.point = Vec3(cb.m_hitPointWorld.x(), cb.m_hitPointWorld.y(), cb.m_hitPointWorld.z());
  // The fraction is of the clamped ray: 0.25 with a maxDistance of 5e6 gives 250000.
  r.distance = cb.m_closestHitFraction * reach;
  return r;
}

}  // namespace wf::eng
