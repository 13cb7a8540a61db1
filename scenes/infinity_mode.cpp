// "InfinityMode": the jungle. Four stands around a pool, each with its route: flocks appear far
// out, fly past the stand and, whistled, turn over the pool behind the hunter.
#include "hunt/activity_crow.h"
#include "hunt/duck_group.h"
#include "hunt/duck_manager.h"
#include "hunt/hunt_controller.h"
#include "hunt/route.h"
#include "scenes/hunt_scene.h"
#include "scenes/prefabs.h"
#include "scenes/tuning.h"
#include "commands/hunt_commands.h"

#include <cmath>

namespace wf::scenes {

namespace {

// Lays out the jungle hunt as a ring of four stands, each paired by number with a three-point
// flight route, and adds the flocks' manager and two crows on lines of their own.
// buildInfinityMode runs the steps in an order they depend on: the controller takes in the stands,
// the duck manager reads the first route, and the whistle can be linked only once both the canvas
// and the manager exist. Positions come from groundHeight, a plain function, so they are known
// before the terrain is built.
constexpr float kPi = 3.14159265f;
constexpr float kStandOut = 12.0f;  // from the pool's centre

Vec3 onGround(Vec3 p, float above) {
  p.y = groundHeight(Biome::Jungle, p.x, p.z) + above;
  return p;
}

// A level unit vector, a quarter turn apart for each stand and starting on the diagonal: stand 0
// gets 45 degrees, about (0.71, 0, 0.71), so standSpot puts it near x = z = 8.49.
Vec3 outward(int i) {
  float a = kPi / 2 * i + kPi / 4;
  return Vec3(std::sin(a), 0, std::cos(a));
}

Vec3 standSpot(int i) { return onGround(outward(i) * kStandOut, 0); }

// Stand i looks out to the jungle; its route brings flocks in from ahead, slightly across.
void buildStandAndRoute(Engine& engine, SceneObject& stands, HuntController& player, int i) {
  Vec3 out = outward(i);
  // Level and square to `out`, also of length one, so the offsets below are in world units.
  Vec3 side(out.z, 0, -out.x);
  Vec3 at = standSpot(i);
  player.playerPositions.push_back(buildStand(engine, stands, i, at, at + out).ref());

  SceneObject& route = engine.create("Routes (" + std::to_string(i + 1) + ")");
  Route& r = route.add<Route>();
  // The flock sinks as it comes: 4 above its cruising height far out, level with it 9 ahead of the
  // stand, 2 below it at the end. With the stand 12 from the centre, 28 back is 16 beyond the
  // centre on the other side.
  const Vec3 points[] = {
      at + out * tuning::kFlockSpawnDistance + side * 14.0f + Vec3(0, tuning::kFlockHeight + 4, 0),
      at + out * 9.0f - side * 3.0f + Vec3(0, tuning::kFlockHeight, 0),
      at - out * 28.0f + Vec3(0, tuning::kFlockHeight - 2, 0)};
  const char* names[] = {"Spawn", "Approach", "Lake"};
  for (int k = 0; k < 3; ++k) {
    SceneObject& p = engine.create(names[k], &route);
    p.transform().setPosition(points[k]);
    // The order matters: buildDuckManager takes the first two as the way in and the third as the
    // lake.
    r.positions.push_back(p.ref());
  }
}

// The flocks of this jungle fly at its own pace.
Prefab tunedFlock(Prefab base) {
  // The base is built first because the DuckGroup being tuned comes from it. The lambda keeps its
  // own copy of the base, so it can run long after this function returns.
  return Prefab{base.name, [base](SceneObject& root) {
                  base.build(root);
                  if (auto* g = root.get<DuckGroup>()) {
                    g->speed = tuning::kFlockSpeed;
                    g->tunringSpeed = tuning::kFlockTurningSpeed;
                    g->destroyDistance = tuning::kFlockDestroyDistance;
                  }
                }};
}

// Must follow buildStandAndRoute: without "Routes (1)" the manager's routes and lake are not
// filled in here.
void buildDuckManager(Engine& engine) {
  SceneObject& obj = engine.create("DuckManager");
  DuckManager& m = obj.add<DuckManager>();
  m.spawnDelay = tuning::kSpawnDelay;
  for (const Prefab& p : prefabs::flockTemplates()) m.duckGroup.push_back(tunedFlock(p));
  // Entry points until a stand is taken; the controller copies its stand's route in.
  SceneObject* route = engine.findPath("Routes (1)");
  if (Route* r = route ? route->get<Route>() : nullptr) {
    m.routes = {r->positions[0], r->positions[1]};
    m.lake = r->positions[2];
  }
}

void buildCrows(Engine& engine) {
  SceneObject& lines = engine.create("CrowLines");
  const float h = tuning::kCrowHeight + 3;
  // Seen from above the two lines cross near (-18.75, 25); the second flies 2 higher, which keeps
  // them apart there.
  const Vec3 ends[2][2] = {{{-40, h, 25}, {40, h, 25}}, {{30, h + 2, -40}, {-30, h + 2, 40}}};
  for (int i = 0; i < 2; ++i) {
    std::string n = std::to_string(i + 1);
    SceneObject& a = engine.create("Crow " + n + " A", &lines);
    a.transform().setPosition(ends[i][0]);
    SceneObject& b = engine.create("Crow " + n + " B", &lines);
    b.transform().setPosition(ends[i][1]);
    SceneObject& crow = engine.spawn(prefabs::crow(a.ref(), b.ref()), ends[i][0]);
    crow.setName("Crow (" + n + ")");
    if (auto* c = crow.get<ActivityCrow>()) {
      c->movingSpeed = tuning::kCrowSpeed;
      c->turningDistance = tuning::kCrowTurningDistance;
    }
  }
}

}  // namespace

void buildInfinityMode(Engine& engine) {
  registerHuntCommands();
  std::vector<Vec3> spots;
  for (int i = 0; i < 4; ++i) spots.push_back(standSpot(i));
  buildWorld(engine, Biome::Jungle, spots);
  HuntController& player = buildPlayer(engine, false);
  SceneObject& stands = engine.create("Stands");
  for (int i = 0; i < 4; ++i) buildStandAndRoute(engine, stands, player, i);
  buildDuckManager(engine);
  buildCrows(engine);
  buildCanvas(engine, player, false);
  // The path is spelled out by object name, so renaming the canvas, its panel or the button leaves
  // the manager without its whistle and raises no error.
  SceneObject* whistle = engine.findPath("Canvas/HudPanel/WhistleButton");
  SceneObject* mgr = engine.findPath("DuckManager");
  if (whistle && mgr) mgr->get<DuckManager>()->whistleButton = whistle->ref();
}

}  // namespace wf::scenes
