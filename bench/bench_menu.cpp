// The menu scene's costs: start to the first drawn menu frame, building each of the three
// scenes from code (what a load costs besides the loading bar), one drawn menu frame with its
// live backdrop and one frame of menu work without drawing (the peak memory of a run that
// visits all three scenes is in bench_a_memory.cpp).
#include "engine/render/offscreen.h"
#include "screens/screen_manager.h"
#include "bench/drawn_frames.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using wf::test::Harness;
using wf::test::HarnessOptions;

HarnessOptions menuRun() {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"Played", "1"}, {"Bag", "50"}, {"Ammo", "5"}};
  return o;
}

// A new profile, the runtime and the menu built, one frame stepped and drawn.
void BM_MenuStartToFirstDrawnFrame(benchmark::State& state) {
  for (auto _ : state) {
    HarnessOptions o;
    o.scene = "MainMenu";
    Harness h(o);
    wf::render::Offscreen frame(1280, 720);
    h.step(1);
    frame.draw(h.engine());
    benchmark::DoNotOptimize(frame.pixel(640, 360));
  }
}
BENCHMARK(BM_MenuStartToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Replacing the running scene with `scene`, built from code.
void buildScene(benchmark::State& state, const std::string& scene) {
  Harness h(menuRun());
  h.run(4.5);
  for (auto _ : state) h.load(scene);
  state.counters["objects"] = [&] {
    double n = 0;
    h.engine().forEachObject([&](wf::SceneObject&) { ++n; });
    return n;
  }();
}
void BM_BuildSceneMainMenu(benchmark::State& state) { buildScene(state, "MainMenu"); }
void BM_BuildSceneWaveMode(benchmark::State& state) { buildScene(state, "WaveMode"); }
void BM_BuildSceneInfinityMode(benchmark::State& state) { buildScene(state, "InfinityMode"); }
BENCHMARK(BM_BuildSceneMainMenu)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuildSceneWaveMode)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BuildSceneInfinityMode)->Unit(benchmark::kMillisecond)->Iterations(20);

// The main menu alone over its backdrop (past the splash, the day's free spin put off), drawn
// at 1280x720.
void BM_MenuFrameDrawn(benchmark::State& state) {
  Harness h(menuRun());
  h.run(4.5);
  if (h.shown("FirstSpinPopup")) h.press("FirstSpinPopup/LaterButton");
  h.run(0.5);
  wf::bench::timeDrawnFrames(state, h, 1280, 720, true, "menu");
}
BENCHMARK(BM_MenuFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Game and engine work of one menu frame (the pan, the circling ducks, the read-outs).
void BM_MenuFrameWork(benchmark::State& state) {
  Harness h(menuRun());
  h.run(4.5);
  for (auto _ : state) h.step();
}
BENCHMARK(BM_MenuFrameWork)->Unit(benchmark::kMicrosecond);


}  // namespace
