// The browser figures' twin, built for the desktop, for node and for a page alike so the three
// time the same code: `wf_web_bench frame` draws a running lake hunt at 1280x720 through the
// software renderer (as BM_HuntFrameLake does), `wf_web_bench start` times a new profile's
// runtime, menu scene and first drawn frame (as BM_StartToFirstFrameMenu). One `key=value` line
// each, medians of the runs.
#include "engine/render/offscreen.h"
#include "tests/harness/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

wf::test::HarnessOptions options(const std::string& scene) {
  wf::test::HarnessOptions o;
  o.scene = scene;
  o.sets = {{"Bag", "50"}, {"Ammo", "5"}};
  return o;
}

int frame() {
  wf::test::Harness h(options("WaveMode"));
  h.step(90);  // ducks in the air, HUD up
  wf::render::Offscreen target(1280, 720);
  if (!target.ok()) return 1;
  for (int i = 0; i < 20; ++i) target.draw(h.engine());
  std::vector<double> ms;
  for (int i = 0; i < 200; ++i) {
    // A frame of the running hunt each time (untimed): an unchanged one is the kept copy.
    h.step(1);
    auto t0 = Clock::now();
    target.draw(h.engine());
    ms.push_back(millisSince(t0));
  }
  std::printf("hunt_frame_ms=%.3f\n", median(ms));
  return 0;
}

int start() {
  std::vector<double> ms;
  for (int i = 0; i < 10; ++i) {
    auto t0 = Clock::now();
    wf::test::Harness h(options("MainMenu"));
    wf::render::Offscreen target(1280, 720);
    h.step(1);
    target.draw(h.engine());
    ms.push_back(millisSince(t0));
  }
  std::printf("start_to_menu_frame_ms=%.3f\n", median(ms));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "frame";
  const int rc = what == "start" ? start() : frame();
  std::fflush(stdout);
  return rc;
}
