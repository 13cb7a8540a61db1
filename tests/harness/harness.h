// Runs the real game headless for tests and benchmarks: a throwaway data folder, a seeded
// runtime, fixed 1/60 s frames, presses by path under the canvas, and read access to the store,
// the current screen, the log and the recording ads and analytics.
#pragma once

#include "app/runtime.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "tests/engine/temp_folder.h"
#include "tests/fakes/service_fakes.h"

#include <string>
#include <utility>
#include <vector>

namespace wf::test {

// Every member has an initializer, so designated initializers may name only what they need.
struct HarnessOptions {
  std::string scene{};  // empty: the game's default first scene
  std::uint64_t seed = 1;
  std::vector<std::pair<std::string, std::string>> sets{};  // as --set KEY=VALUE
  bool dev = false;
  // Scenes built by the test itself, registered before the first load.
  std::vector<std::pair<std::string, SceneBuilder>> scenes{};
  // Keep the profile folder of an earlier harness (restart tests); empty: a fresh temp folder.
  std::string dataDir{};
  // The desktop stand-ins of the outside services instead of the scripted fakes, and whether
  // the stand-in ads network can load.
  bool standIns = false;
  bool adsNetwork = true;
  bool gamesSignedIn = true;
  int width = 1280, height = 720;  // the window shape screenshots are taken at
  // The stand-in ads network's frequency cap (as --ad-gap); 0 offers interstitials at once.
  double interstitialGap = program::Options{}.interstitialGap;
};

class Harness {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Harness(HarnessOptions options = {});
  explicit Harness(const std::string& scene);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  program::Runtime& runtime() { return *runtime_; }
  Engine& engine() { return runtime_->engine(); }
  Prefs& prefs() { return runtime_->prefs(); }
  const std::string& dataDir() const { return dataDir_; }

  // Replaces the scene now, outside the frame.
  void load(const std::string& scene);
  void step(int frames = 1);
  // Steps whole frames until `seconds` of real time have passed.
  void run(double seconds);
  // Steps until pred() holds or `maxSeconds` passed; whether it held.
  bool runUntil(const std::function<bool()>& pred, double maxSeconds = 30);

  // By path under the canvas ("HudPanel/FireButton"), through the input dispatcher as a tap.
  PressResult press(const std::string& path);
  PressResult down(const std::string& path);
  PressResult up(const std::string& path);
  PressResult drag(const std::string& path, Vec2 delta);
  void pointerDown(Vec2 canvasPos, int pointerId = 0);
  void pointerMove(Vec2 canvasPos, int pointerId = 0);
  void pointerUp(Vec2 canvasPos, int pointerId = 0);
  // Presses a key for one frame (developer keys must be on: HarnessOptions::dev).
  void key(Key k);

  std::string currentScreen() const;
  Log& log() { return engine().log(); }
  bool logged(const std::string& needle) { return log().contains(needle); }
  RecordingAds& ads() { return serviceFakes().ads; }
  RecordingAnalytics& analytics() { return serviceFakes().analytics; }
  ScriptedSocial& social() { return serviceFakes().social; }
  ScriptedMicroblog& microblog() { return serviceFakes().microblog; }
  ScriptedGames& games() { return serviceFakes().games; }
  ScriptedReview& review() { return serviceFakes().review; }

  // Lookups: by visible name, under the canvas (hidden ones too), or a full path.
  SceneObject* find(const std::string& name) { return engine().find(name); }
  SceneObject* canvasChild(const std::string& path) { return engine().findPath("Canvas/" + path); }
  SceneObject* findPath(const std::string& path) { return engine().findPath(path); }
  template <class T>
  T* get(const std::string& canvasPath) {
    SceneObject* o = canvasChild(canvasPath);
    return o ? o->get<T>() : nullptr;
  }
  // Visible on screen (it and every ancestor active).
  bool shown(const std::string& canvasPath) {
    SceneObject* o = canvasChild(canvasPath);
    return o && o->visible();
  }

 private:
  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<program::Runtime> runtime_;
};

}  // namespace wf::test
