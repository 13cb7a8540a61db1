// After a step: the pairs that began touching, from the contact manifolds and from the sweeps
// of fast movers, go out as notifications.
#include "engine/physics/bullet_world.h"

#include <algorithm>

namespace wf::eng {
namespace {

Vec3 glmv(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A new pair must really touch; a pair that touched keeps touching while Bullet keeps its
// contact points, so a body resting on the ground does not flicker in and out of contact.
constexpr float kBeginDistance = 0.005f;
constexpr float kKeepDistance = 0.05f;

std::uint64_t pairKey(const BulletEntry& a, const BulletEntry& b) {
  const std::uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
  return lo << 32 | hi;
}

struct Found {
  std::uint64_t key;
  BulletEntry* a;
  BulletEntry* b;
  Vec3 point;
};

struct Event {
  ObjectRef a, b;
  Contact forA, forB;
  bool trigger;
};

Contact contactWith(SceneObject& other, Vec3 point) {
  return Contact{other.ref(), other.name(), other.tag(), point};
}

void deliver(const ObjectRef& to, const Contact& c, bool trigger) {
  SceneObject* o = to.get();
  if (!o || !o->visible()) return;
  auto components = o->components();  // handlers may add components
  for (auto& comp : components) {
    if (trigger)
      comp->onTriggerEnter(c);
    else
      comp->onContact(c);
  }
}

}  // namespace

void BulletPhysics::World::collectAndNotify() {
  std::vector<Found> found;
  const auto wasTouching = [&](std::uint64_t k) {
    return std::binary_search(touching.begin(), touching.end(), k);
  };
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    auto* a = static_cast<BulletEntry*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<BulletEntry*>(m->getBody1()->getUserPointer());
    if (!a || !b || !a->inWorld || !b->inWorld || m->getNumContacts() == 0) continue;
    if (a->object == b->object) continue;  // colliders of one object never meet each other
    const std::uint64_t key = pairKey(*a, *b);
    const float limit = wasTouching(key) ? kKeepDistance : kBeginDistance;
    int best = -1;
    for (int p = 0; p < m->getNumContacts(); ++p)
      if (m->getContactPoint(p).getDistance() <= limit &&
          (best < 0 ||
           m->getContactPoint(p).getDistance() < m->getContactPoint(best).getDistance()))
        best = p;
    if (best < 0) continue;
    const btManifoldPoint& pt = m->getContactPoint(best);
    found.push_back(
        {key, a, b, glmv((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f)});
  }
  for (std::size_t i = 0; i < sweepCount; ++i) {
    const Sweep& s = sweeps[i];
    for (const SweepHit& h : s.hits)
      if (h.other->inWorld)
        found.push_back({pairKey(*s.mover, *h.other), s.mover, h.other, h.point});
  }

  std::vector<Event> events;
  std::vector<std::uint64_t> now;
  now.reserve(found.size());
  for (const Found& f : found) {
    const bool seen = std::find(now.begin(), now.end(), f.key) != now.end();
    now.push_back(f.key);
    if (seen || wasTouching(f.key)) continue;
    const bool trigger = f.a->trigger || f.b->trigger;
    const bool body = f.a->rb || f.b->rb;
    if (!trigger && !body) continue;  // two colliders without a body do not collide
    events.push_back({f.a->object->ref(), f.b->object->ref(), contactWith(*f.b->object, f.point),
                      contactWith(*f.a->object, f.point), trigger});
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  touching.swap(now);

  // Handlers may hide objects, disable colliders or ask for destruction: each side is checked
  // again right before it hears of the contact.
  for (const Event& ev : events) {
    deliver(ev.a, ev.forA, ev.trigger);
    deliver(ev.b, ev.forB, ev.trigger);
  }
}

}  // namespace wf::eng
