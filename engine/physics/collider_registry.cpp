/*
 * Keeps the lists of live colliders that the physics worlds match against, and answers whether a
 * component runs and where its object stands. Collider constructors enter themselves and
 * destructors leave, each change raising the version of the 3D or 2D list, so a reader can skip
 * matching while that number stands still. Both lists draw their serials from one counter.
 */
#include "engine/physics/collider_registry.h"

#include "engine/core/internal.h"
#include "platform/physics.h"
#include "platform/physics2d.h"

namespace wf {
namespace eng {

ColliderRegistry& ColliderRegistry::instance() {
  // Never destroyed: colliders held by other statics may still leave it during exit.
  static ColliderRegistry* r = new ColliderRegistry;
  return *r;
}

void ColliderRegistry::enter(Component* c, ColliderKind kind) {
  // Relies on the enum listing the 3D kinds first and Water last among them; a new 3D kind has to
  // go before Water.
  const bool is3d = kind <= ColliderKind::Water;
  (is3d ? slots3d_ : slots2d_).push_back({c, nextSerial_++, kind});
  ++(is3d ? version3d_ : version2d_);
}

void ColliderRegistry::leave(Component* c) {
  // The kind is not passed in, so both lists may be searched; a collider is entered once, so the
  // first match ends it.
  for (auto* v : {&slots3d_, &slots2d_}) {
    std::uint64_t& version = v == &slots3d_ ? version3d_ : version2d_;
    // Recent colliders (bullets) die first, so search from the back; erase keeps the order.
    for (auto it = v->end(); it != v->begin();) {
      --it;
      if (it->collider == c) {
        v->erase(it);
        ++version;
        return;
      }
    }
  }
}

bool componentRunning(const Component& c) {
  const Component::Internal* in = c.internal();
  return in && in->live && !in->destroyed && c.enabled();
}

// The same composition as Transform::position() and rotation(), one level at a time.
WorldPose worldPose(const SceneObject& o) {
  const Transform& t = o.transform();
  WorldPose w{t.localPosition(), t.localRotation(), t.localScale(), o.activeSelf()};
  for (const SceneObject* p = o.parentPtr(); p; p = p->parentPtr()) {
    const Transform& pt = p->transform();
    // Scale, then rotate, then shift: a local x of 3 under an unrotated parent at x 10 with scale
    // 2 lands at 16.
    w.position = pt.localPosition() + pt.localRotation() * (pt.localScale() * w.position);
    w.rotation = pt.localRotation() * w.rotation;
    w.scale *= pt.localScale();
    w.visible = w.visible && p->activeSelf();
  }
  w.rotation = glm::normalize(w.rotation);
  // Signs are dropped only after the walk, because a mirrored parent (scale -1) must still flip
  // its children's positions.
  w.scale = glm::abs(w.scale);
  return w;
}

}  // namespace eng

SphereCollider::SphereCollider(float r) : radius(r) {
  eng::ColliderRegistry::instance().enter(this, eng::ColliderKind::Sphere);
}
SphereCollider::~SphereCollider() { eng::ColliderRegistry::instance().leave(this); }
TerrainCollider::TerrainCollider() {
  eng::ColliderRegistry::instance().enter(this, eng::ColliderKind::Terrain);
}
TerrainCollider::~TerrainCollider() { eng::ColliderRegistry::instance().leave(this); }
WaterCollider::WaterCollider() {
  eng::ColliderRegistry::instance().enter(this, eng::ColliderKind::Water);
}
WaterCollider::~WaterCollider() { eng::ColliderRegistry::instance().leave(this); }

CircleCollider2D::CircleCollider2D() {
  eng::ColliderRegistry::instance().enter(this, eng::ColliderKind::Circle2D);
}
CircleCollider2D::~CircleCollider2D() { eng::ColliderRegistry::instance().leave(this); }
BoxCollider2D::BoxCollider2D() {
  eng::ColliderRegistry::instance().enter(this, eng::ColliderKind::Box2D);
}
BoxCollider2D::~BoxCollider2D() { eng::ColliderRegistry::instance().leave(this); }
PolygonCollider2D::PolygonCollider2D() {
  eng::ColliderRegistry::instance().enter(this, eng::ColliderKind::Polygon2D);
}
PolygonCollider2D::~PolygonCollider2D() { eng::ColliderRegistry::instance().leave(this); }

}  // namespace wf
