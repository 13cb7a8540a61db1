// The Lucky Wheel's costs: one frame of game and engine work while the wheel turns, without
// drawing, in the menu scene it is played from and on a stage of its own; and one drawn frame
// of it at 1280x720 through the software renderer.
#include "minigames/mini_game_manager.h"
#include "minigames/spinner.h"
#include "platform/prefs.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"
#include "bench/drawn_frames.h"
#include "tests/harness/harness.h"

#include <benchmark/benchmark.h>

namespace {

using wf::test::Harness;

// Only what the wheel needs: a canvas with a menu panel, and the mini-game family.
void wheelAlone(wf::Engine& e) {
  wf::SceneObject& canvas = e.create("Canvas");
  canvas.add<wf::Canvas>();
  wf::SceneObject& panel = wf::scenes::screen(canvas, "MainMenuPanel", false, true);
  wf::scenes::uiObject(panel, "MiniGameButton", wf::Vec2(100, 100), wf::Vec2(80, 80));
  wf::scenes::addMiniGameParts({e, canvas, wf::scenes::SceneKind::Menu});
}

wf::test::HarnessOptions options(const std::string& scene) {
  wf::test::HarnessOptions o;
  o.scene = scene;
  o.sets = {{"SpinnerGame", "1"}, {"SpinDate", "01/01/2026 12:00:00"}, {"Claimed", "1"}};
  o.scenes = {{"WheelAlone", wheelAlone}};
  return o;
}

// The wheel open and turning at full speed, kept turning.
wf::Spinner* openWheel(Harness& h) {
  h.step(30);
  wf::MiniGameManager* hub = wf::findMiniGameManager();
  if (!hub) return nullptr;
  hub->SpinnerGameclicked();
  h.step(1);
  wf::SceneObject* area = h.findPath("SpinnerGame/SpinnerCanvas/SwipeArea");
  wf::Spinner* sp = area ? area->get<wf::Spinner>() : nullptr;
  if (sp) {
    sp->allowrotation = true;
    sp->speed = wf::Spinner::kMaxSpeed;
  }
  return sp;
}

void wheelFrame(benchmark::State& state, const std::string& scene) {
  Harness h(options(scene));
  wf::Spinner* sp = openWheel(h);
  if (!sp) return state.SkipWithError("no wheel in this scene");
  for (auto _ : state) {
    if (sp->speed < 10) sp->speed = wf::Spinner::kMaxSpeed;
    h.step(1);
  }
}
void BM_WheelFrameInTheMenu(benchmark::State& state) { wheelFrame(state, "MainMenu"); }
void BM_WheelFrameAlone(benchmark::State& state) { wheelFrame(state, "WheelAlone"); }
BENCHMARK(BM_WheelFrameInTheMenu)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_WheelFrameAlone)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_WheelDrawnFrame(benchmark::State& state) {
  Harness h(options("MainMenu"));
  if (!openWheel(h)) return state.SkipWithError("no wheel in this scene");
  // The flat stage is drawn in the overlay pass: overlay_ms is the wheel.
  wf::bench::timeDrawnFrames(state, h, 1280, 720, true, "wheel");
}
BENCHMARK(BM_WheelDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
