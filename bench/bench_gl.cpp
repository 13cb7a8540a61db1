// The accelerated path: the same drawn frames through SDL's OpenGL renderer in a real window,
// beside the software renderer's. Without a display it starts Xvfb for itself when Xvfb is
// installed, so on a headless machine the "GPU" is Mesa's (llvmpipe: OpenGL rasterised on the
// CPU). Reported, not a target: the software renderer is what headless runs, screenshots, CI
// and the browser's canvas fallback draw with. Skipped where no OpenGL renderer can be made.
#include "bench/drawn_scenes.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// An Xvfb of our own when there is no display; stopped when the benchmark ends.
struct OwnDisplay {
  pid_t pid = -1;
  OwnDisplay() {
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return;
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    const int n = 90 + static_cast<int>(::getpid() % 400);
    const std::string display = ":" + std::to_string(n);
    pid = fork();
    if (pid == 0) {
      execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
            "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  ~OwnDisplay() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ::unsetenv("DISPLAY");
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void glFrames(benchmark::State& state, wf::bench::DrawnScene (*make)()) {
  OwnDisplay display;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no display for a window");
  SDL_Window* window = SDL_CreateWindow("wf_bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  const bool gl = sdl && SDL_GetRendererInfo(sdl, &info) == 0 && info.name &&
                  std::string(info.name).rfind("opengl", 0) == 0;
  auto cleanUp = [&] {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  };
  if (!gl) {
    cleanUp();
    return state.SkipWithError("no OpenGL renderer here");
  }
  {
    wf::bench::DrawnScene scene = make();
    if (!scene.error.empty()) {
      cleanUp();
      return state.SkipWithError(scene.error.c_str());
    }
    wf::render::Renderer renderer(sdl);
    wf::render::Offscreen software(1280, 720);
    std::vector<double> glMs, swMs;
    Uint32 pixel = 0;
    const SDL_Rect one{640, 360, 1, 1};
    for (auto _ : state) {
      scene.keepGoing();
      scene.harness->step();
      auto t0 = Clock::now();
      renderer.draw(scene.harness->engine());
      // Reading a pixel back waits for the GPU to finish the frame.
      SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
      glMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      t0 = Clock::now();
      software.draw(scene.harness->engine());
      swMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(pixel);
    state.counters["gl_ms"] = median(glMs);
    state.counters["software_ms"] = median(swMs);
    state.counters["gl_vs_software"] = median(swMs) > 0 ? median(glMs) / median(swMs) : 0;
    // The driver behind the renderer: on a machine without a GPU, Mesa's llvmpipe.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* gpu = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    state.SetLabel(std::string(info.name) + " on " + (gpu ? reinterpret_cast<const char*>(gpu) : "?"));
  }
  cleanUp();
}

void BM_GLHuntFrameLake(benchmark::State& s) {
  glFrames(s, [] { return wf::bench::huntScene("WaveMode"); });
}
void BM_GLMenuFrame(benchmark::State& s) { glFrames(s, wf::bench::menuScene); }
void BM_GLWheelFrame(benchmark::State& s) { glFrames(s, wf::bench::wheelScene); }
BENCHMARK(BM_GLHuntFrameLake)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GLMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GLWheelFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
