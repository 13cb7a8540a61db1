// Drawing costs: one full hunt frame at 1280x720 through the software renderer (and its ratio
// to clearing and presenting an empty frame) and start to the first drawn frame (the peak
// memory of a headless hunt that draws a screenshot is in bench_a_memory.cpp).
#include "engine/audio/synth.h"
#include "engine/render/offscreen.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

wf::test::HarnessOptions hunt(const std::string& scene) {
  wf::test::HarnessOptions o;
  o.scene = scene;
  o.sets = {{"Bag", "50"}, {"Ammo", "5"}};
  return o;
}

void huntFrame(benchmark::State& state, const std::string& scene) {
  wf::test::Harness h(hunt(scene));
  h.step(90);  // ducks in the air, HUD up
  wf::render::Offscreen frame(1280, 720);
  if (!frame.ok()) return state.SkipWithError("no offscreen renderer");
  auto e0 = Clock::now();
  const int empties = 200;
  for (int i = 0; i < empties; ++i) frame.clearAndPresent();
  double emptyMs = millisSince(e0) / empties;
  // Stepped between frames (untimed) as the running game is: an unchanged world is not drawn again.
  for (auto _ : state) {
    state.PauseTiming();
    h.step();
    state.ResumeTiming();
    frame.draw(h.engine());
  }
  auto perFrameMs = [&] {
    double ms = 0;
    for (int i = 0; i < 20; ++i) {
      h.step();
      auto t0 = Clock::now();
      frame.draw(h.engine());
      ms += millisSince(t0);
    }
    return ms / 20;
  };
  double frameMs = perFrameMs();
  state.counters["frame_ms"] = frameMs;
  state.counters["empty_ms"] = emptyMs;
  state.counters["ratio"] = emptyMs > 0 ? frameMs / emptyMs : 0;
  state.counters["triangles"] = static_cast<double>(frame.lastTriangleCount());
  wf::render::FrameTimes parts = frame.lastTimes();
  state.counters["world_ms"] = parts.world;
  state.counters["overlay_ms"] = parts.overlay;
  state.counters["ui_ms"] = parts.ui;
}

void BM_HuntFrameLake(benchmark::State& state) { huntFrame(state, "WaveMode"); }
void BM_HuntFrameJungle(benchmark::State& state) { huntFrame(state, "InfinityMode"); }
BENCHMARK(BM_HuntFrameLake)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HuntFrameJungle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From nothing to a drawn frame: runtime and scene built, one frame stepped and drawn.
void startToFirstFrame(benchmark::State& state, const std::string& scene) {
  for (auto _ : state) {
    wf::test::Harness h(hunt(scene));
    wf::render::Offscreen frame(1280, 720);
    h.step(1);
    frame.draw(h.engine());
    benchmark::DoNotOptimize(frame.pixel(640, 360));
  }
}
void BM_StartToFirstFrameMenu(benchmark::State& state) { startToFirstFrame(state, "MainMenu"); }
void BM_StartToFirstFrameLake(benchmark::State& state) { startToFirstFrame(state, "WaveMode"); }
BENCHMARK(BM_StartToFirstFrameMenu)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrameLake)->Unit(benchmark::kMillisecond)->Iterations(10);

// The window's start also makes every sound: part of its start-to-first-frame cost.
void BM_SynthesiseAllSounds(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : wf::audio::clipNames())
      benchmark::DoNotOptimize(wf::audio::toStereo16(wf::audio::synthesise(name)));
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);


}  // namespace

BENCHMARK_MAIN();
