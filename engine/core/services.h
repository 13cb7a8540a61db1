// Where engine parts plug into the core. The core owns none of these; whoever builds the
// runtime (app/runtime) installs them and keeps them alive. Every accessor of platform/
// (prefs(), physics(), ...) falls back to a harmless built-in when nothing is installed:
// an in-memory preference store, a physics world that hits nothing, a recording app layer.
#pragma once

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"

namespace wf::eng {

// Stepped by the frame loop: `fixedStep` once per fixed physics step (seconds already scaled),
// then `notify` sends the contacts found in that step. `sceneReplaced` runs after a scene load
// has destroyed the old scene.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void fixedStep(Engine& engine, float dt) = 0;
  virtual void sceneReplaced(Engine&) {}
};

// Draws a frame (world, UI, overlay) after the frame's logic.
class FrameDrawer {
 public:
  virtual ~FrameDrawer() = default;
  virtual void draw(Engine& engine) = 0;
};

void installPrefs(Prefs* p);
void installPhysics(Physics* p);
void installPhysics2D(Physics2D* p);
void installApp(AppServices* a);
void installWallClock(WallClock* c);
void addStepper(PhysicsStepper* s);
void removeStepper(PhysicsStepper* s);
void installDrawer(FrameDrawer* d);  // nullptr: no drawing
FrameDrawer* drawer();
const std::vector<PhysicsStepper*>& steppers();

// A wall clock that tests set by hand.
class ManualWallClock : public WallClock {
 public:
  DateTime now() const override { return now_; }
  int utcOffsetSeconds() const override { return offset_; }
  void set(DateTime t) { now_ = t; }
  void setUtcOffset(int s) { offset_ = s; }
  void advance(double seconds) { now_ = now_.addSeconds(seconds); }

 private:
  DateTime now_ = DateTime::fromFields(2026, 1, 1, 12, 0, 0);
  int offset_ = 0;
};

// The app layer in use when none is installed: it records what the game asked for.
// Its data folder is the current directory.
class RecordingApp : public AppServices {
 public:
  void quit() override { quitRequested = true; }
  bool openUrl(const std::string& url) override;  // http(s) only; others logged and refused
  std::string platformName() const override { return "desktop"; }
  std::string dataFolder() const override;
  void keepScreenAwake(bool on) override { screenAwake = on; }
  void setFullScreen(bool on) override { fullScreen = on; }
  bool captureScreenshot(const std::string& path) override {
    screenshots.push_back(path);
    return false;
  }
  bool quitRequested = false, screenAwake = false, fullScreen = false;
  std::vector<std::string> openedUrls, screenshots;
};
RecordingApp& builtinApp();

}  // namespace wf::eng
