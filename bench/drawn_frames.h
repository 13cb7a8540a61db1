// Timing drawn frames of a running game, shared by the drawing benchmarks.
#pragma once

#include "engine/render/offscreen.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace wf::bench {

// Each iteration draws the game on an offscreen target of `width` x `height`, stepping it one
// frame first (untimed) when `stepEach`, as the running game does: a world that did not change
// since the last frame is not drawn again, so an unstepped hunt would time a copy. The last
// frame's parts of the drawing are the benchmark's counters.
inline void timeDrawnFrames(benchmark::State& state, test::Harness& h, int width, int height,
                            bool stepEach, const std::string& name) {
  render::Offscreen frame(width, height);
  if (!frame.ok()) return state.SkipWithError("no offscreen renderer");
  // WF_BENCH_SHOTS=DIR: the scene as set up, saved there at this size and at 20:9 and 4:3, to look at.
  if (const char* dir = std::getenv("WF_BENCH_SHOTS")) {
    for (auto [w, hh] : {std::pair{width, height}, std::pair{1600, 720}, std::pair{960, 720}}) {
      render::Offscreen shot(w, hh);
      for (int i = 0; i < 3; ++i) shot.draw(h.engine());  // the later ones from kept layers
      shot.savePng(std::string(dir) + "/" + name + "-" + std::to_string(w) + "x" +
                   std::to_string(hh) + ".png");
    }
  }
  for (auto _ : state) {
    if (stepEach) {
      state.PauseTiming();
      h.step();
      state.ResumeTiming();
    }
    frame.draw(h.engine());
  }
  render::FrameTimes parts = frame.lastTimes();
  state.counters["world_ms"] = parts.world;
  state.counters["overlay_ms"] = parts.overlay;
  state.counters["ui_ms"] = parts.ui;
  state.counters["triangles"] = static_cast<double>(frame.lastTriangleCount());
}

}  // namespace wf::bench
