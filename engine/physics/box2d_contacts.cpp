// The 2D step and queries: triggers touching report every step; the ray cast reports a collider
// containing its origin before anything it passes through.
#include "engine/physics/box2d_world.h"

#include <cmath>

namespace wf::eng {
namespace {

Box2DEntry* entryOf(b2Fixture* f) {
  return reinterpret_cast<Box2DEntry*>(f->GetUserData().pointer);
}

struct Stay {
  ObjectRef a, b;
  Contact forA, forB;
};

Contact contactWith(SceneObject& other) {
  const Vec3 p = other.transform().position();
  return Contact{other.ref(), other.name(), other.tag(), Vec3(p.x, p.y, 0)};
}

void deliver(const ObjectRef& to, const Contact& c) {
  SceneObject* o = to.get();
  if (!o || !o->visible()) return;
  auto components = o->components();  // handlers may add components
  for (auto& comp : components) comp->onTriggerStay2D(c);
}

struct ContainsOrigin : b2QueryCallback {
  b2Vec2 origin;
  Box2DEntry* best = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    Box2DEntry* e = entryOf(f);
    if (e && e->live && f->GetBody()->IsEnabled() && f->TestPoint(origin) &&
        (!best || e->area < best->area))
      best = e;
    return true;
  }
};

struct Nearest : b2RayCastCallback {
  Box2DEntry* hit = nullptr;
  b2Vec2 point;
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
    Box2DEntry* e = entryOf(f);
    if (!e || !e->live) return -1;  // not ours: ignore and go on
    hit = e;
    point = p;
    fraction = frac;
    return frac;  // clip the ray: only nearer hits are reported after this
  }
};

}  // namespace

void Box2DPhysics::World::notifyTouching() {
  std::vector<Stay> stays;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    Box2DEntry* a = entryOf(c->GetFixtureA());
    Box2DEntry* b = entryOf(c->GetFixtureB());
    if (!a || !b || !a->live || !b->live || !(a->trigger || b->trigger)) continue;
    stays.push_back(
        {a->object->ref(), b->object->ref(), contactWith(*b->object), contactWith(*a->object)});
  }
  // Handlers may hide or disable what later pairs name: each side is checked before it hears.
  for (const Stay& s : stays) {
    deliver(s.a, s.forA);
    deliver(s.b, s.forB);
  }
}

Box2DPhysics::Box2DPhysics() : w_(std::make_unique<World>()) {}
Box2DPhysics::~Box2DPhysics() = default;

void Box2DPhysics::fixedStep(Engine& engine, float dt) {
  if (!(dt > 0)) return;
  w_->sync(engine, dt);
  // A zero step updates the contacts without solving anything: poses come from the transforms,
  // and Box2D's solver would only cost time here.
  w_->world.Step(0, 1, 1);
  w_->notifyTouching();
}

void Box2DPhysics::sceneReplaced(Engine&) { w_->dropAll(); }

std::optional<RayHit2D> Box2DPhysics::raycast(Vec2 origin, Vec2 direction, float maxDistance) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
  if (Engine* e = Engine::current()) w_->sync(*e, 0);
  ContainsOrigin inside;
  inside.origin.Set(origin.x, origin.y);
  b2AABB box;
  box.lowerBound.Set(origin.x - 1e-4f, origin.y - 1e-4f);
  box.upperBound.Set(origin.x + 1e-4f, origin.y + 1e-4f);
  w_->world.QueryAABB(&inside, box);
  if (inside.best) return RayHit2D{inside.best->object->ref(), origin, 0, true};

  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0)) return std::nullopt;
  const float reach = std::min(maxDistance, 1e6f);
  const Vec2 end = origin + direction / len * reach;
  Nearest ray;
  w_->world.RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  if (!ray.hit) return std::nullopt;
  return RayHit2D{ray.hit->object->ref(), Vec2(ray.point.x, ray.point.y), ray.fraction * reach,
                  false};
}

}  // namespace wf::eng
