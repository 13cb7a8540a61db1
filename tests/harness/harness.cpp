/*
 * Builds a headless runtime from the test's options and drives it in fixed frames of kFrame
 * seconds. Construction settles the data folder, then empties the process-wide recorders, then
 * starts the runtime; destruction goes the other way. Presses by path look the object up under the
 * canvas and hand it to the UI input, while key presses go through the global input.
 */
#include "tests/harness/harness.h"

#include "platform/media.h"
#include "screens/screen_manager.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace wf::test {

namespace {
HarnessOptions withScene(const std::string& scene) {
  HarnessOptions o;
  o.scene = scene;
  return o;
}
}  // namespace

Harness::Harness(const std::string& scene) : Harness(withScene(scene)) {}

Harness::Harness(HarnessOptions options) {
  if (options.dataDir.empty()) {
    dataDir_ = makeTempFolder();
    ownsDataDir_ = true;
  } else {
    dataDir_ = options.dataDir;
  }
  // The recorders are process-wide; each harness starts with empty ones.
  installServiceFakes();
  soundLog().clear();

  program::Options o;
  o.headless = true;
  o.dataDir = dataDir_;
  o.scene = options.scene;
  o.seed = options.seed;
  o.sets = options.sets;
  o.dev = options.dev;
  o.extraScenes = options.scenes;
  o.captureLog = true;
  o.serviceStandIns = options.standIns;
  o.adsNetwork = options.adsNetwork;
  o.gamesSignedIn = options.gamesSignedIn;
  o.width = options.width;
  o.height = options.height;
  o.interstitialGap = options.interstitialGap;
  // Made last, so that anything the runtime does while starting already meets the fresh fakes and
  // the empty sound log.
  runtime_ = std::make_unique<program::Runtime>(o);
}

Harness::~Harness() {
  // The runtime goes before its data folder is removed, so nothing it owns is still using the
  // files.
  runtime_.reset();
  // The input object outlives the harness, so developer keys must not stay on for the next one.
  input().setDeveloperKeys(false);
  if (ownsDataDir_) {
    // With an error code remove_all reports failure instead of throwing; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void Harness::load(const std::string& scene) { engine().loadSceneNow(scene); }

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->frame(kFrame);
}

void Harness::run(double seconds) {
  // Rounds to the nearest whole frame, as plain truncation could lose one to float error: 0.65 s
  // is about 39 frames, and less than half a frame runs none.
  long frames = static_cast<long>(seconds / kFrame + 0.5);
  for (long i = 0; i < frames; ++i) runtime_->frame(kFrame);
}

bool Harness::runUntil(const std::function<bool()>& pred, double maxSeconds) {
  // The condition is tested before each frame, so one that already holds costs no frame. The check
  // after the loop covers the last frame.
  for (double t = 0; t <= maxSeconds; t += kFrame) {
    if (pred()) return true;
    runtime_->frame(kFrame);
  }
  return pred();
}

PressResult Harness::press(const std::string& path) {
  SceneObject* o = canvasChild(path);
  return o ? uiInput().tap(o) : PressResult::NotFound;
}

PressResult Harness::down(const std::string& path) {
  SceneObject* o = canvasChild(path);
  return o ? uiInput().tapDown(o) : PressResult::NotFound;
}

PressResult Harness::up(const std::string& path) {
  SceneObject* o = canvasChild(path);
  return o ? uiInput().up(o) : PressResult::NotFound;
}

PressResult Harness::drag(const std::string& path, Vec2 delta) {
  SceneObject* o = canvasChild(path);
  return o ? uiInput().drag(o, delta) : PressResult::NotFound;
}

void Harness::pointerDown(Vec2 p, int id) { uiInput().pointerDown(p, id); }
void Harness::pointerMove(Vec2 p, int id) { uiInput().pointerMove(p, id); }
void Harness::pointerUp(Vec2 p, int id) { uiInput().pointerUp(p, id); }

void Harness::key(Key k) {
  input().press(k);
  step();
  input().release(k);
}

std::string Harness::currentScreen() const { return ScreenManager::currentScreenName(); }

}  // namespace wf::test
