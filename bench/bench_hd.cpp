// One drawn hunt frame on a full-HD window (1920x1080) through the software renderer, the lake
// and the jungle, with ducks in the air and the heads-up display up. A desktop player's window
// is often this size; the target is the same 8 ms as at the reference size. And the frames with a
// full-window dim (a popup over the menu, the pause menu over a hunt), where the software
// renderer blends every pixel of the window once more.
#include "bench/drawn_frames.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void hdHuntFrame(benchmark::State& state, const std::string& scene) {
  wf::test::HarnessOptions o;
  o.scene = scene;
  o.sets = {{"Bag", "50"}, {"Ammo", "5"}};
  wf::test::Harness h(o);
  h.step(90);  // ducks in the air, HUD up
  wf::bench::timeDrawnFrames(state, h, 1920, 1080, true, "hd-" + scene);
}

void BM_HDHuntFrameLake(benchmark::State& state) { hdHuntFrame(state, "WaveMode"); }
void BM_HDHuntFrameJungle(benchmark::State& state) { hdHuntFrame(state, "InfinityMode"); }
BENCHMARK(BM_HDHuntFrameLake)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_HDHuntFrameJungle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The menu with the day's free-spin popup and its dim up, at the reference size.
void BM_DimMenuFrameFreeSpin(benchmark::State& state) {
  wf::test::HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"Played", "1"}, {"Bag", "50"}, {"Ammo", "5"}};
  wf::test::Harness h(o);
  h.run(4.5);
  if (!h.shown("FirstSpinPopup")) return state.SkipWithError("no free-spin popup");
  wf::bench::timeDrawnFrames(state, h, 1280, 720, true, "dim-menu");
}
BENCHMARK(BM_DimMenuFrameFreeSpin)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The lake's pause menu over the stopped hunt, on a full-HD window.
void BM_DimPausedLakeHD(benchmark::State& state) {
  wf::test::HarnessOptions o;
  o.scene = "WaveMode";
  o.sets = {{"Bag", "50"}, {"Ammo", "5"}};
  wf::test::Harness h(o);
  h.step(90);
  if (h.press("HudPanel/PauseButton") != wf::PressResult::Clicked)
    return state.SkipWithError("no pause button");
  h.run(0.5);
  if (!h.shown("PausedPanel")) return state.SkipWithError("no pause menu");
  wf::bench::timeDrawnFrames(state, h, 1920, 1080, true, "paused-lake-hd");
}
BENCHMARK(BM_DimPausedLakeHD)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
