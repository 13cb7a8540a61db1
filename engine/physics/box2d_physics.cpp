/*
 * Mirrors the registered 2D colliders into a Box2D world so that overlaps and rays can be asked of
 * it. A sync matches the entries to the registry, decides which are live, applies velocities to
 * the transforms and only then copies poses to the bodies, so contacts see this step's positions.
 * Fixtures are rebuilt only when their scaled dimensions change. Each fixture's user data points
 * at its entry, which is how the contact filter finds the object and trigger flag behind it.
 */
#include "engine/physics/box2d_world.h"

#include <algorithm>
#include <cmath>

namespace wf::eng {
namespace {

// Doubled signed area of a polygon (shoelace).
float doubledArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // The modulo pairs the last point with the first to close the outline. A unit square gives 2
    // counterclockwise and -2 clockwise; an empty list gives 0.
    const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// What a collider's fixture is built from, in world units (scale applied).
std::vector<Vec2> shapeParams(const Box2DEntry& e, Vec2 scale) {
  // The layout must match what rebuild reads: radius then offset for a circle, full size then
  // offset for a box, the bare points for a polygon.
  switch (e.slot.kind) {
    case ColliderKind::Circle2D: {
      auto& c = static_cast<CircleCollider2D&>(*e.slot.collider);
      // A circle cannot stretch into an ellipse, so the larger scale wins: radius 2 at scale (1,
      // 3) becomes 6.
      return {Vec2(c.radius * std::max(scale.x, scale.y), 0), c.offset * scale};
    }
    case ColliderKind::Box2D: {
      auto& b = static_cast<BoxCollider2D&>(*e.slot.collider);
      return {glm::abs(b.size * scale), b.offset * scale};
    }
    default: {
      auto& p = static_cast<PolygonCollider2D&>(*e.slot.collider);
      std::vector<Vec2> pts;
      pts.reserve(p.points.size());
      for (Vec2 v : p.points) pts.push_back(v * scale);
      return pts;
    }
  }
}

bool isTrigger(const Component& c, ColliderKind kind) {
  switch (kind) {
    case ColliderKind::Circle2D:
      return static_cast<const CircleCollider2D&>(c).isTrigger;
    case ColliderKind::Box2D:
      return static_cast<const BoxCollider2D&>(c).isTrigger;
    default:
      return static_cast<const PolygonCollider2D&>(c).isTrigger;
  }
}

Box2DEntry* entryOf(b2Fixture* f) {
  return reinterpret_cast<Box2DEntry*>(f->GetUserData().pointer);
}

// Smallest circle radius and box half-extent, so a collider scaled to zero still gives Box2D a
// usable shape.
constexpr float kTiny = 1e-4f;

}  // namespace

bool TriggerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const Box2DEntry* ea = entryOf(a);
  const Box2DEntry* eb = entryOf(b);
  // Colliders of one object never meet each other.
  return ea && eb && ea->object != eb->object && (ea->trigger || eb->trigger);
}

// Box2D keeps only the pointer; the filter is declared before the world and so outlives it.
Box2DPhysics::World::World() { world.SetContactFilter(&filter); }
Box2DPhysics::World::~World() { dropAll(); }

void Box2DPhysics::World::destroy(Box2DEntry& e) {
  // Destroying the body frees its fixture too, so that pointer only needs clearing.
  if (e.body) world.DestroyBody(e.body);
  e.body = nullptr;
  e.fixture = nullptr;
  e.live = false;
}

void Box2DPhysics::World::dropAll() {
  for (auto& e : entries) destroy(*e);
  entries.clear();
  matchedVersion = ~std::uint64_t(0);
}

// Merges two lists in rising serial order: entries 1, 2, 4 against slots 1, 4, 5 keep 1 and 4,
// destroy 2 and create 5. It must run before an entry's object is used, since that pointer is
// valid only while the collider lives.
void Box2DPhysics::World::match() {
  const ColliderRegistry& registry = ColliderRegistry::instance();
  if (registry.version2d() == matchedVersion) return;
  matchedVersion = registry.version2d();
  const auto& slots = registry.colliders2d();
  scratch.clear();
  std::size_t i = 0;
  for (const ColliderSlot& s : slots) {
    while (i < entries.size() && entries[i]->slot.serial < s.serial) destroy(*entries[i++]);
    if (i < entries.size() && entries[i]->slot.serial == s.serial) {
      // Moving the unique_ptr leaves the entry at its address, which the fixture's user data
      // holds.
      scratch.push_back(std::move(entries[i++]));
      continue;
    }
    auto e = std::make_unique<Box2DEntry>();
    e->slot = s;
    e->object = &s.collider->object();
    scratch.push_back(std::move(e));
  }
  while (i < entries.size()) destroy(*entries[i++]);
  entries.swap(scratch);
  scratch.clear();
}

void Box2DPhysics::World::sync(Engine& engine, float dt) {
  match();
  for (auto& e : entries)
    e->live = &e->object->engine() == &engine && !e->object->destroying() &&
              componentRunning(*e->slot.collider) && e->object->visible();
  if (dt > 0) moveByVelocity(engine, dt);
  for (auto& e : entries) {
    if (e->live)
      update(engine, *e);
    else if (e->body && e->body->IsEnabled())
      e->body->SetEnabled(false);
  }
}

// Each object with a RigidBody2D moves once per step, however many colliders it carries.
void Box2DPhysics::World::moveByVelocity(Engine&, float dt) {
  moved.clear();
  for (auto& ep : entries) {
    Box2DEntry& e = *ep;
    if (!e.live) continue;
    SceneObject& o = *e.object;
    // The body lookup is cached until the component count changes; the initial count of all ones
    // forces the first lookup.
    if (o.components().size() != e.componentCount) {
      e.componentCount = o.components().size();
      e.rigidBody = o.getRef<RigidBody2D>();
    }
    RigidBody2D* rb = e.rigidBody.get();
    if (!rb || rb->velocity == Vec2(0)) continue;
    if (std::find(moved.begin(), moved.end(), &o) != moved.end()) continue;
    moved.push_back(&o);
    o.transform().translate(Vec3(rb->velocity * dt, 0));
  }
}

bool Box2DPhysics::World::rebuild(Engine& engine, Box2DEntry& e, const std::vector<Vec2>& p) {
  if (e.fixture) e.body->DestroyFixture(e.fixture);
  // Cleared before the checks, so a refused polygon leaves no fixture and update tries again on
  // the next sync.
  e.fixture = nullptr;
  e.builtFrom = p;
  b2CircleShape circle;
  b2PolygonShape poly;
  b2FixtureDef def;
  def.isSensor = true;
  def.density = 1;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
  if (e.slot.kind == ColliderKind::Circle2D) {
    circle.m_radius = std::max(kTiny, p[0].x);
    circle.m_p.Set(p[1].x, p[1].y);
    e.area = 3.14159265f * circle.m_radius * circle.m_radius;
    def.shape = &circle;
  } else if (e.slot.kind == ColliderKind::Box2D) {
    // SetAsBox takes half-extents: size (4, 2) becomes (2, 1), with area 4 * 2 * 1 = 8.
    const Vec2 half = glm::max(p[0] * 0.5f, Vec2(kTiny));
    poly.SetAsBox(half.x, half.y, b2Vec2(p[1].x, p[1].y), 0);
    e.area = 4 * half.x * half.y;
    def.shape = &poly;
  } else {
    // Box2D stops the program on a polygon it cannot hull: refuse those here instead.
    const float area2 = std::abs(doubledArea(p));
    // Written as a negated comparison so that a NaN area is refused as well.
    if (p.size() < 3 || p.size() > std::size_t(b2_maxPolygonVertices) || !(area2 > 1e-6f)) {
      engine.log().error("polygon collider on '" + e.object->name() +
                         "' needs 3 to 8 points enclosing an area: ignored");
      return false;
    }
    for (std::size_t i = 0; i < p.size(); ++i)
      for (std::size_t j = i + 1; j < p.size(); ++j)
        if (glm::distance(p[i], p[j]) < b2_linearSlop) {
          engine.log().error("polygon collider on '" + e.object->name() +
                             "' has points closer than Box2D can tell apart: ignored");
          return false;
        }
    std::vector<b2Vec2> pts;
    for (Vec2 v : p) pts.emplace_back(v.x, v.y);
    poly.Set(pts.data(), int(pts.size()));
    e.area = area2 / 2;
    def.shape = &poly;
  }
  // Box2D clones the shape here, so the local circle and poly may go out of scope.
  e.fixture = e.body->CreateFixture(&def);
  return true;
}

void Box2DPhysics::World::update(Engine& engine, Box2DEntry& e) {
  SceneObject& o = *e.object;
  if (!e.body) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.fixedRotation = true;
    // Box2D skips contacts between sleeping bodies, so they stay awake to keep overlaps current.
    def.allowSleep = false;
    e.body = world.CreateBody(&def);
  }
  const WorldPose pose = worldPose(o);
  const std::vector<Vec2> params = shapeParams(e, Vec2(pose.scale));
  if ((!e.fixture || params != e.builtFrom) && !rebuild(engine, e, params)) {
    if (e.body->IsEnabled()) e.body->SetEnabled(false);
    return;
  }
  const bool trigger = isTrigger(*e.slot.collider, e.slot.kind);
  if (trigger != e.trigger) {
    // Set before Refilter, which makes Box2D ask ShouldCollide again, and that reads this flag.
    e.trigger = trigger;
    e.fixture->Refilter();
  }
  if (!e.body->IsEnabled()) e.body->SetEnabled(true);
  // The angle is the heading of the rotated x axis in the plane: a quarter turn about z gives (0,
  // 1), so about 1.571 radians.
  const Vec3 x = pose.rotation * Vec3(1, 0, 0);
  const b2Vec2 pos(pose.position.x, pose.position.y);
  const float angle = std::atan2(x.y, x.x);
  if (!(e.body->GetPosition() == pos) || e.body->GetAngle() != angle)
    e.body->SetTransform(pos, angle);
}

}  // namespace wf::eng
