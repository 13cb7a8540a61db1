// Physics cost per fixed step in a hunt-sized world: 40 ducks flying by code, 10 bullets at
// 300 units/s, the terrain and the lake. Also the 2D step and the aim ray cast.
#include "engine/core/services.h"
#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/physics2d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace wf;

constexpr float kStep = GameClock::kFixedStep;

struct Hunt {
  Engine engine;
  eng::BulletPhysics physics;
  std::vector<SceneObject*> ducks, bullets;
  int frame = 0;

  Hunt() {
    auto& ground = engine.create("Terrain");
    ground.setTag("Terrain");
    auto& tc = ground.add<TerrainCollider>();
    tc.heights.resize(std::size_t(tc.resolution) * tc.resolution);
    for (int z = 0; z < tc.resolution; ++z)
      for (int x = 0; x < tc.resolution; ++x)
        tc.heights[z * tc.resolution + x] = 3 * std::sin(x * 0.3f) * std::cos(z * 0.2f);
    auto& lake = engine.create("Water");
    lake.setTag("Water");
    lake.transform().setPosition({40, -1, 40});
    lake.add<WaterCollider>().size = {60, 60};
    for (int i = 0; i < 40; ++i) {
      auto& d = engine.create("Duck");
      d.setTag("Duck");
      d.transform().setPosition({float(i % 8) * 6 - 20, 15 + float(i / 8) * 2, 30});
      d.add<SphereCollider>(0.5f);
      d.add<RigidBody>().useGravity = false;
      ducks.push_back(&d);
    }
    for (int i = 0; i < 10; ++i) {
      auto& b = engine.create("Bullet");
      b.setTag("Bullet");
      b.add<SphereCollider>(0.1f);
      b.add<RigidBody>().isKinematic = true;
      bullets.push_back(&b);
    }
    engine.step(0);  // runs the lifecycle, so every collider takes part
    eng::addStepper(&physics);
  }
  ~Hunt() { eng::removeStepper(&physics); }

  // What the game does between two steps: ducks glide on, bullets fly 6 units towards the flock.
  void moveByCode() {
    ++frame;
    for (auto* d : ducks) d->transform().translate({0.1f, 0, 0});
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      const float t = float((frame + i * 3) % 12);
      bullets[i]->transform().setPosition({float(i) * 4 - 20, 1.6f + t * 1.2f, t * 6});
    }
  }
};

void BM_BulletFixedStep(benchmark::State& state) {
  Hunt h;
  for (auto _ : state) {
    h.moveByCode();
    h.physics.fixedStep(h.engine, kStep);
  }
}
BENCHMARK(BM_BulletFixedStep);

void BM_BulletAimRaycast(benchmark::State& state) {
  Hunt h;
  h.physics.fixedStep(h.engine, kStep);
  float yaw = 0;
  for (auto _ : state) {
    yaw += 0.01f;
    auto hit = h.physics.raycast({0, 2, 0}, {std::sin(yaw), 0.3f, std::cos(yaw)}, 100);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_BulletAimRaycast);

void BM_Box2DFixedStep(benchmark::State& state) {
  Engine engine;
  eng::Box2DPhysics physics;
  auto& marker = engine.create("Marker");
  marker.add<CircleCollider2D>().isTrigger = true;
  std::vector<SceneObject*> balloons;
  for (int i = 0; i < 20; ++i) {
    auto& b = engine.create("Balloon");
    b.transform().setPosition({float(i) * 1.5f - 15, -5, 0});
    b.add<RigidBody2D>().velocity = {0, 1};
    b.add<CircleCollider2D>().isTrigger = true;
    balloons.push_back(&b);
  }
  engine.step(0);
  int n = 0;
  for (auto _ : state) {
    if (++n % 500 == 0)
      for (auto* b : balloons) b->transform().translate({0, -10, 0});
    physics.fixedStep(engine, kStep);
  }
}
BENCHMARK(BM_Box2DFixedStep);

}  // namespace

// Every bench file goes into one program and none of them owns main: this one gives way to any
// other main in the program, and serves when there is none.
__attribute__((weak)) int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
