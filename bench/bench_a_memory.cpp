// Peak memory, measured first: a forked child starts with this process's resident pages
// counted as its own (the kernel's peak of the child includes them, even across an exec), so
// these run before any other benchmark has grown this process. Benchmarks run in the order
// they are registered, and this file comes first in the program.
#include "engine/render/offscreen.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using wf::test::Harness;
using wf::test::HarnessOptions;

double millisSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

HarnessOptions menuRun() {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"Played", "1"}, {"Bag", "50"}, {"Ammo", "5"}};
  return o;
}

// Peak resident memory of a child that starts in the menu, then plays into both hunts and back,
// drawing a frame in each scene. The child is forked before it builds anything, so what it
// shares with this process is only the benchmark program itself.
void BM_PeakMemoryAllScenes(benchmark::State& state) {
  long peakKb = 0;
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      {
        Harness h(menuRun());
        wf::render::Offscreen frame(1280, 720);
        const char* road[] = {"MainMenu", "WaveMode", "MainMenu", "InfinityMode", "MainMenu"};
        h.run(4.5);
        for (const char* scene : road) {
          h.load(scene);
          h.run(5);
          frame.draw(h.engine());
        }
      }
      _exit(0);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the run failed");
    peakKb = std::max(peakKb, ru.ru_maxrss);
  }
  state.counters["peak_MB"] = peakKb / 1024.0;
}
BENCHMARK(BM_PeakMemoryAllScenes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak resident memory of the real program playing a hunt headless for 60 simulated seconds
// and saving a screenshot, read from the kernel's account of the child.
void BM_PeakMemoryHeadlessHunt(benchmark::State& state) {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string bin = (self.parent_path() / "wildfowl").string();
  if (!std::filesystem::exists(bin)) return state.SkipWithError("wildfowl is not built beside wf_bench");
  std::string data = wf::test::makeTempFolder("wf-bench-mem-");
  std::string shot = data + "/shot.png";
  long peakKb = 0;
  double wallMs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      execl(bin.c_str(), bin.c_str(), "--headless", "--data", data.c_str(), "--scene", "WaveMode",
            "--wave", "1", "--bot", "--seconds", "60", "--set", "Bag=50", "--set", "Ammo=5",
            "--screenshot", shot.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    wallMs = millisSince(t0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the hunt run failed");
    peakKb = std::max(peakKb, ru.ru_maxrss);
  }
  state.counters["peak_MB"] = peakKb / 1024.0;
  state.counters["run_ms"] = wallMs;
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_PeakMemoryHeadlessHunt)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
