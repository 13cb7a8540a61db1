// The hunt's own costs, without drawing: one frame of game and engine work during the largest
// wave and during the last infinity state with a flock in the air, and how many simulated
// seconds a bot hunt runs per second of wall time.
#include "app/hunt_bot.h"
#include "hunt/hunt_controller.h"
#include "screens/process_state.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>

namespace {

using wf::test::Harness;
using wf::test::HarnessOptions;

std::unique_ptr<Harness> hunt(const std::string& scene, int level) {
  wf::resetProcessState();
  HarnessOptions o;
  o.scene = scene;
  o.sets = {{"Bag", "100"}, {"BagCapacity", "100"}, {"Ammo", "5"}, {"SceneName", scene},
            {"LastLevelUnlocked", "11"}, {"LastStateUnlocked", "26"}};
  if (scene == "WaveMode")
    o.sets.push_back({"WaveIndex", std::to_string(level - 1)});
  else
    o.sets.push_back({"StateIndex", std::to_string(level)});
  return std::make_unique<Harness>(o);
}

// Frames of a running hunt; the clock is topped up so the hunt never ends under the timer.
void runFrames(benchmark::State& state, Harness& h) {
  wf::HuntController* player = wf::findPlayer();
  for (auto _ : state) {
    h.step();
    if (player->timeLeft < 30) player->timeLeft = 150;
  }
  state.counters["running"] = wf::ScreenManager::Started ? 1 : 0;
}

void BM_HuntFrameWave12(benchmark::State& state) {
  auto h = hunt("WaveMode", 12);
  h->run(2);
  runFrames(state, *h);
}
BENCHMARK(BM_HuntFrameWave12)->Unit(benchmark::kMicrosecond);

// Flocks that are never whistled fly on until their ducks crash into the hills. Only frames
// that begin with a flock still carrying ducks are timed; the waits for the next one are not.
// A run whose flock never comes is an error rather than a fast number.
wf::SceneObject* flyingFlock() {
  wf::SceneObject* f = wf::engine().findWithTag("Group");
  return f && f->childCount() > 0 ? f : nullptr;
}

void BM_HuntFrameState26WithFlock(benchmark::State& state) {
  auto h = hunt("InfinityMode", 26);
  wf::HuntController* player = wf::findPlayer();
  wf::ObjectRef flock;
  long waits = 0;
  double ducks = 0;
  for (auto _ : state) {
    if (!flock || flock->childCount() == 0) {
      state.PauseTiming();
      h->runUntil([] { return flyingFlock() != nullptr; }, 10);
      wf::SceneObject* f = flyingFlock();
      if (!f) {
        state.ResumeTiming();
        state.SkipWithError("no flock in the air within 10 s");
        break;
      }
      flock = f->ref();
      ++waits;
      state.ResumeTiming();
    }
    ducks += static_cast<double>(flock->childCount());
    h->step();
    if (player->timeLeft < 30) player->timeLeft = 150;
  }
  state.counters["flocks"] = static_cast<double>(waits);
  benchmark::IterationCount frames = std::max<benchmark::IterationCount>(1, state.iterations());
  state.counters["ducks_in_flock"] = ducks / static_cast<double>(frames);
  state.counters["running"] = wf::ScreenManager::Started ? 1 : 0;
}
BENCHMARK(BM_HuntFrameState26WithFlock)->Unit(benchmark::kMicrosecond);

// A whole bot hunt per iteration; reported as simulated seconds per wall second.
void botHunt(benchmark::State& state, const std::string& scene, int level) {
  double sim = 0, wall = 0;
  for (auto _ : state) {
    auto h = hunt(scene, level);
    std::ostringstream out;
    wf::program::attachHuntBot(h->runtime(), out);
    double start = wf::gameClock().time();
    auto t0 = std::chrono::steady_clock::now();
    h->runUntil([&] { return h->runtime().quitRequested(); }, 600);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sim += wf::gameClock().time() - start;
  }
  state.counters["sim_per_wall"] = sim / wall;
}

void BM_BotHuntWave12(benchmark::State& state) { botHunt(state, "WaveMode", 12); }
BENCHMARK(BM_BotHuntWave12)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BotHuntState5(benchmark::State& state) { botHunt(state, "InfinityMode", 5); }
BENCHMARK(BM_BotHuntState5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
