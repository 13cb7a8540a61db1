// Inside Box2DPhysics: one sensor body per live 2D collider. Every body is dynamic, because Box2D
// only pairs fixtures when a dynamic body is involved, but none of them is ever moved by Box2D:
// poses come from the transforms and contacts only report overlaps.
#pragma once

#include "engine/physics/collider_registry.h"
#include "engine/physics/physics_world.h"
#include "platform/physics2d.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace wf::eng {

struct Box2DEntry {
  ColliderSlot slot;
  SceneObject* object = nullptr;  // valid while the collider lives
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;
  bool trigger = false;
  bool live = false;
  float area = 0;  // world area, to prefer the smallest of nested colliders
  std::size_t componentCount = ~std::size_t(0);
  CompRef<RigidBody2D> rigidBody;
  // What the fixture was built from, to rebuild it only on change.
  std::vector<Vec2> builtFrom;
};

// Pairs fixtures only when at least one of them is a trigger: plain colliders never report.
class TriggerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

struct Box2DPhysics::World {
  World();
  ~World();

  TriggerFilter filter;
  b2World world{b2Vec2(0, 0)};
  std::vector<std::unique_ptr<Box2DEntry>> entries, scratch;  // rising serial
  std::vector<SceneObject*> moved;
  std::uint64_t matchedVersion = ~std::uint64_t(0);

  // Brings Box2D in line with the live colliders; `dt` > 0 first moves bodies by velocity.
  void sync(Engine& engine, float dt);
  void notifyTouching();
  void dropAll();
  void destroy(Box2DEntry& e);

 private:
  void match();
  void moveByVelocity(Engine& engine, float dt);
  void update(Engine& engine, Box2DEntry& e);
  bool rebuild(Engine& engine, Box2DEntry& e, const std::vector<Vec2>& params);
};

}  // namespace wf::eng
