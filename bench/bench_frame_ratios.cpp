// Every drawn frame set beside the plain lake hunt frame at the same size, and the hunts at
// 1920x1080 beside the same hunts at 1280x720, through the software renderer. The scenes are
// timed in turns, a few frames each, round after round, and each ratio is the median over the
// rounds of a scene's frame against the lake's frame of the same round, each frame timed in the
// drawing thread's own CPU time: a machine that is busy slows both alike and takes the CPU away
// from neither's count, so the ratios hold where the wall times do not. Every scene is stepped
// between its frames, as the running game is (a paused hunt steps too, with its clock stopped).
#include "bench/drawn_scenes.h"
#include "engine/render/offscreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

using wf::bench::DrawnScene;

struct Entry {
  const char* name;  // the counter's stem
  int width, height;
  std::function<DrawnScene()> make;
};

double threadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median drawing time of `frames` stepped frames of a freshly set-up scene, in ms.
double frameMs(const Entry& e, int frames, std::string& error) {
  DrawnScene s = e.make();
  if (!s.error.empty()) {
    error = std::string(e.name) + ": " + s.error;
    return 0;
  }
  wf::render::Offscreen frame(e.width, e.height);
  if (!frame.ok()) {
    error = "no offscreen renderer";
    return 0;
  }
  std::vector<double> ms;
  for (int i = 0; i < frames + 3; ++i) {
    s.keepGoing();
    s.harness->step();
    const double t0 = threadMs();
    frame.draw(s.harness->engine());
    const double t = threadMs() - t0;
    if (i >= 3) ms.push_back(t);  // the first frames fill the caches
  }
  return median(ms);
}

void BM_DrawnFrameRatios(benchmark::State& state) {
  using namespace wf::bench;
  const std::vector<Entry> entries = {
      {"lake", 1280, 720, [] { return huntScene("WaveMode"); }},
      {"jungle", 1280, 720, [] { return huntScene("InfinityMode"); }},
      {"lake_hd", 1920, 1080, [] { return huntScene("WaveMode"); }},
      {"jungle_hd", 1920, 1080, [] { return huntScene("InfinityMode"); }},
      {"menu", 1280, 720, menuScene},
      {"menu_30s", 1280, 720, [] { return menuSceneLater(30); }},
      {"menu_60s", 1280, 720, [] { return menuSceneLater(60); }},
      {"menu_90s", 1280, 720, [] { return menuSceneLater(90); }},
      {"dim_menu", 1280, 720, dimMenuScene},
      {"paused_lake", 1280, 720, pausedLakeScene},
      {"paused_lake_hd", 1920, 1080, pausedLakeScene},
      {"wheel", 1280, 720, wheelScene},
      {"lake_pass", 1280, 720, [] { return resultScene("WaveMode", "SeasonCompletedMessage"); }},
      {"lake_failed", 1280, 720, [] { return resultScene("WaveMode", "GameOverPanel"); }},
      {"jungle_pass", 1280, 720, [] { return resultScene("InfinityMode", "StateCompletedMessage"); }},
      {"jungle_failed", 1280, 720, [] { return resultScene("InfinityMode", "GameOverPanel"); }},
      {"jungle_pass_still", 1280, 720,
       [] { return resultScene("InfinityMode", "StateCompletedMessage", 8); }},
      {"balloon", 1280, 720, [] { return shootingGameScene("Balloon"); }},
      {"board", 1280, 720, [] { return shootingGameScene("Board"); }},
      {"ducks_2d", 1280, 720, [] { return shootingGameScene("Duck2D"); }},
  };
  // What each is set beside: the lake at its size, or for a hunt at full HD the same hunt.
  const std::map<std::string, std::string> against = {
      {"jungle", "lake"},           {"menu", "lake"},        {"dim_menu", "lake"},
      {"menu_30s", "lake"},         {"menu_60s", "lake"},    {"menu_90s", "lake"},
      {"paused_lake", "lake"},      {"wheel", "lake"},       {"balloon", "lake"},
      {"board", "lake"},            {"ducks_2d", "lake"},    {"paused_lake_hd", "lake_hd"},
      {"lake_pass", "lake"},        {"lake_failed", "lake"}, {"jungle_pass", "lake"},
      {"jungle_failed", "lake"},    {"jungle_pass_still", "lake"},
      {"lake_hd", "lake"},          {"jungle_hd", "jungle"},
  };
  constexpr int kRounds = 9, kFrames = 16;
  std::map<std::string, std::vector<double>> times, ratios;
  std::string error;
  for (auto _ : state) {
    for (int round = 0; round < kRounds && error.empty(); ++round) {
      std::map<std::string, double> now;
      for (const Entry& e : entries) {
        now[e.name] = frameMs(e, kFrames, error);
        if (!error.empty()) break;
        times[e.name].push_back(now[e.name]);
      }
      if (!error.empty()) break;
      for (const auto& [name, base] : against)
        if (now[base] > 0) ratios[name].push_back(now[name] / now[base]);
    }
  }
  if (!error.empty()) return state.SkipWithError(error.c_str());
  double worst = 0, menuWorst = 0;
  for (const auto& [name, base] : against) {
    const double r = median(ratios[name]);
    if (name.rfind("menu", 0) == 0) menuWorst = std::max(menuWorst, r);
    const std::string key = name == "lake_hd" || name == "jungle_hd" ? name + "_vs_720"
                            : base == "lake_hd" ? name + "_vs_lake_hd"
                                                : name + "_vs_lake";
    state.counters[key] = r;
    if (name != "lake_hd" && name != "jungle_hd" && name != "jungle") worst = std::max(worst, r);
  }
  for (const Entry& e : entries) state.counters[std::string(e.name) + "_ms"] = median(times[e.name]);
  state.counters["worst_flat_or_dim_vs_lake"] = worst;
  state.counters["menu_swing_worst_vs_lake"] = menuWorst;
}
BENCHMARK(BM_DrawnFrameRatios)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
