// The shooting mini-games: one frame of game work without drawing (balloons rising, the board
// wandering, ducks flying, the shooting bot aiming and firing), and one drawn frame at 1280x720
// through the software renderer, in the menu scene where the hub's panel opens them.
#include "app/shooting_bot.h"
#include "minigames/balloon.h"
#include "minigames/board.h"
#include "minigames/duck2d_manager.h"
#include "bench/drawn_frames.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using wf::test::Harness;

wf::SceneObject* root(Harness& h, const std::string& name) {
  for (auto& r : h.engine().roots())
    if (r->name() == name) return r.get();
  return nullptr;
}

// The hub's way of opening a game: main canvas away, the game's canvas, crosshair and game up.
std::unique_ptr<Harness> opened(const std::string& game) {
  wf::test::HarnessOptions o;
  o.scene = "MainMenu";
  auto h = std::make_unique<Harness>(o);
  h->run(6);  // past the splash
  root(*h, "Canvas")->setActive(false);
  root(*h, game + "Canvas")->setActive(true);
  root(*h, "GunPointer")->setActive(true);
  root(*h, game + "Canvas")->findChild(game + "Game")->setActive(true);
  h->run(4);  // balloons and ducks in the air
  return h;
}

// Keeps a timed game from ending under the benchmark.
void keepRunning(Harness& h, const std::string& game) {
  double now = h.engine().clock().timeSinceSceneLoad();
  wf::SceneObject* g = root(h, game + "Canvas")->findChild(game + "Game");
  if (auto* b = g->get<wf::Balloon>(); b && b->totaltime - now < 5) b->totaltime += 20;
  if (auto* d = g->get<wf::Duck2DManager>(); d && d->totaltime - now < 5) d->totaltime += 20;
}

void gameFrames(benchmark::State& state, const std::string& game, bool bot) {
  auto h = opened(game);
  wf::program::ShootingBot player(1);
  for (auto _ : state) {
    keepRunning(*h, game);
    if (bot) player.step();
    h->step();
  }
}

void drawnFrame(benchmark::State& state, const std::string& game) {
  auto h = opened(game);
  wf::bench::timeDrawnFrames(state, *h, 1280, 720, false, game);
}

void BM_BalloonFrame(benchmark::State& s) { gameFrames(s, "Balloon", false); }
void BM_BoardFrame(benchmark::State& s) { gameFrames(s, "Board", false); }
void BM_Duck2DFrame(benchmark::State& s) { gameFrames(s, "Duck2D", false); }
void BM_BalloonFrameWithBot(benchmark::State& s) { gameFrames(s, "Balloon", true); }
void BM_Duck2DFrameWithBot(benchmark::State& s) { gameFrames(s, "Duck2D", true); }
BENCHMARK(BM_BalloonFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Duck2DFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalloonFrameWithBot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Duck2DFrameWithBot)->Unit(benchmark::kMicrosecond);

void BM_BalloonDrawn(benchmark::State& s) { drawnFrame(s, "Balloon"); }
void BM_BoardDrawn(benchmark::State& s) { drawnFrame(s, "Board"); }
void BM_Duck2DDrawn(benchmark::State& s) { drawnFrame(s, "Duck2D"); }
BENCHMARK(BM_BalloonDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Duck2DDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
