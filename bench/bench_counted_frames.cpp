// A fixed number of stepped frames of the lake, the jungle and the menu (and the menu a minute
// on) at 1280x720 and 1920x1080, for counting the drawing's instructions, which hold on a busy machine where times
// do not:
//   valgrind --tool=callgrind --toggle-collect='*::countedFrame(*' ./wf_bench
//     --benchmark_filter=CountedFrames
// then the collected instructions over the frames (60 a benchmark) is one frame's count.
#include "bench/drawn_scenes.h"
#include "engine/render/offscreen.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using wf::bench::DrawnScene;

// Not inlined: callgrind counts only inside it.
[[gnu::noinline]] void countedFrame(DrawnScene& s, wf::render::Offscreen& frame) {
  frame.draw(s.harness->engine());
}

void countedFrames(benchmark::State& state, const std::function<DrawnScene()>& make, int w,
                   int h) {
  DrawnScene s = make();
  if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
  wf::render::Offscreen frame(w, h);
  if (!frame.ok()) return state.SkipWithError("no offscreen renderer");
  for (int i = 0; i < 3; ++i) {  // the first frames fill the caches
    s.keepGoing();
    s.harness->step();
    frame.draw(s.harness->engine());
  }
  for (auto _ : state) {
    state.PauseTiming();
    s.keepGoing();
    s.harness->step();
    state.ResumeTiming();
    countedFrame(s, frame);
  }
}

constexpr int kFrames = 60;
void BM_CountedFramesLake(benchmark::State& st) {
  countedFrames(st, [] { return wf::bench::huntScene("WaveMode"); }, 1280, 720);
}
void BM_CountedFramesJungle(benchmark::State& st) {
  countedFrames(st, [] { return wf::bench::huntScene("InfinityMode"); }, 1280, 720);
}
void BM_CountedFramesMenu(benchmark::State& st) { countedFrames(st, wf::bench::menuScene, 1280, 720); }
// The menu a minute on, its view elsewhere on its swing (its dearest frames).
void BM_CountedFramesMenu60s(benchmark::State& st) {
  countedFrames(st, [] { return wf::bench::menuSceneLater(60); }, 1280, 720);
}
void BM_CountedFramesLakeHD(benchmark::State& st) {
  countedFrames(st, [] { return wf::bench::huntScene("WaveMode"); }, 1920, 1080);
}
void BM_CountedFramesJungleHD(benchmark::State& st) {
  countedFrames(st, [] { return wf::bench::huntScene("InfinityMode"); }, 1920, 1080);
}
void BM_CountedFramesMenuHD(benchmark::State& st) {
  countedFrames(st, wf::bench::menuScene, 1920, 1080);
}
BENCHMARK(BM_CountedFramesLake)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_CountedFramesJungle)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_CountedFramesMenu)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_CountedFramesMenu60s)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_CountedFramesLakeHD)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_CountedFramesJungleHD)->Unit(benchmark::kMillisecond)->Iterations(kFrames);
BENCHMARK(BM_CountedFramesMenuHD)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace
