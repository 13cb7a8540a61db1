// "WaveMode": the lake. Six wave objects whose ducks fly loops over the water, twelve stands on
// the shore facing it, crows crossing high above.
#include "hunt/activity_crow.h"
#include "hunt/hunt_controller.h"
#include "hunt/wave.h"
#include "scenes/hunt_scene.h"
#include "scenes/prefabs.h"
#include "scenes/tuning.h"
#include "commands/hunt_commands.h"

#include <algorithm>
#include <cmath>

namespace wf::scenes {

namespace {

constexpr float kPi = 3.14159265f;
// Ducks per wave object: each wave holds more living ducks than its target (waves 7-12 add up
// three objects: wave 12 flies objects 1, 3 and 4 for 6 + 10 + 12 = 28 against a target of 25).
constexpr int kWaveDucks[6] = {4, 6, 8, 10, 12, 14};
constexpr int kLoopPoints = 14;

// One loop over the lake for wave object k: concentric rings at their own height and radius,
// so the ducks of different objects never meet.
std::vector<ObjectRef> buildLoop(Engine& engine, SceneObject& paths, int k) {
  SceneObject& loop = engine.create("Loop (" + std::to_string(k + 1) + ")", &paths);
  float radius = 5.5f + 0.8f * k;
  float height = tuning::kWaveDuckHeightMin +
                 (tuning::kWaveDuckHeightMax - tuning::kWaveDuckHeightMin) * ((k * 2) % 5) / 4.0f;
  float dir = k % 2 == 0 ? 1.0f : -1.0f;
  std::vector<ObjectRef> points;
  for (int m = 0; m < kLoopPoints; ++m) {
    float a = dir * 2 * kPi * m / kLoopPoints + 0.4f * k;
    SceneObject& p = engine.create("Point " + std::to_string(m), &loop);
    p.transform().setPosition(Vec3(std::cos(a) * radius, height, std::sin(a) * radius));
    points.push_back(p.ref());
  }
  return points;
}

void buildWaves(Engine& engine, HuntController& player) {
  SceneObject& paths = engine.create("FlightPaths");
  SceneObject& waves = engine.create("Waves");
  for (int k = 0; k < 6; ++k) {
    std::vector<ObjectRef> loop = buildLoop(engine, paths, k);
    SceneObject& wave = engine.create("Wave (" + std::to_string(k + 1) + ")", &waves);
    wave.add<Wave>();
    int n = kWaveDucks[k];
    for (int j = 0; j < n; ++j) {
      // Each duck starts on its own point of the loop, spread evenly around it.
      std::vector<ObjectRef> route(loop.size());
      int first = j * kLoopPoints / n;
      for (int m = 0; m < kLoopPoints; ++m) route[m] = loop[(first + m) % kLoopPoints];
      Vec3 start = route[0]->transform().position();
      engine.spawn(prefabs::waveDuck(route, tuning::kWaveDuckSpeed, tuning::kDuckScore, false),
                   start, Quat(1, 0, 0, 0), &wave);
    }
    player.waves.push_back(wave.ref());
  }
}

// Twelve stands around the shore, on the ground.
std::vector<Vec3> standSpots() {
  std::vector<Vec3> spots;
  float ring = tuning::kLakeRadius + 2.5f;
  for (int i = 0; i < 12; ++i) {
    float a = 2 * kPi * i / 12;
    Vec3 dir(std::sin(a), 0, std::cos(a));
    // On the square shore: the ring is pushed out to the corners of the lake.
    Vec3 at = dir * (ring / std::max(std::fabs(dir.x), std::fabs(dir.z)));
    at.y = groundHeight(Biome::Lake, at.x, at.z);
    spots.push_back(at);
  }
  return spots;
}

void buildStands(Engine& engine, HuntController& player, const std::vector<Vec3>& spots) {
  SceneObject& stands = engine.create("Stands");
  for (std::size_t i = 0; i < spots.size(); ++i)
    player.playerPositions.push_back(
        buildStand(engine, stands, static_cast<int>(i), spots[i], Vec3(0)).ref());
}

void buildCrows(Engine& engine) {
  SceneObject& lines = engine.create("CrowLines");
  struct Line { Vec3 a, b; };
  const float h = tuning::kCrowHeight;
  const Line crows[] = {{{-32, h, -6}, {32, h, -6}},
                        {{-8, h + 2, -32}, {-8, h + 2, 32}},
                        {{20, h + 1, -30}, {-24, h + 1, 26}}};
  int i = 0;
  for (const Line& l : crows) {
    std::string n = std::to_string(++i);
    SceneObject& a = engine.create("Crow " + n + " A", &lines);
    a.transform().setPosition(l.a);
    SceneObject& b = engine.create("Crow " + n + " B", &lines);
    b.transform().setPosition(l.b);
    SceneObject& crow = engine.spawn(prefabs::crow(a.ref(), b.ref()), l.a);
    crow.setName("Crow (" + n + ")");
    if (auto* c = crow.get<ActivityCrow>()) {
      c->movingSpeed = tuning::kCrowSpeed;
      c->turningDistance = tuning::kCrowTurningDistance;
    }
  }
}

}  // namespace

void buildWaveMode(Engine& engine) {
  registerHuntCommands();
  std::vector<Vec3> spots = standSpots();
  buildWorld(engine, Biome::Lake, spots);
  HuntController& player = buildPlayer(engine, true);
  buildWaves(engine, player);
  buildStands(engine, player, spots);
  buildCrows(engine);
  buildCanvas(engine, player, true);
}

}  // namespace wf::scenes
