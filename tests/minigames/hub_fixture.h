// The hub in a real hunt scene, headless, on a wall clock the test sets by hand.
#pragma once

#include "engine/core/services.h"
#include "minigames/mini_game_manager.h"
#include "minigames/prize_distribution.h"
#include "minigames/spinner.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace wf::test {

class HubTest : public ::testing::Test {
 protected:
  eng::ManualWallClock clock;
  std::unique_ptr<Harness> h;

  void SetUp() override { start(); }
  void TearDown() override {
    h.reset();
    eng::installWallClock(nullptr);
  }
  // A fresh run (or a restart on the same profile folder).
  void start(HarnessOptions o = {.scene = "WaveMode"}) {
    eng::installWallClock(&clock);
    h = std::make_unique<Harness>(std::move(o));
    h->step(2);
  }

  MiniGameManager& hub() { return *findMiniGameManager(); }
  PrizeDistribution& prizes() { return *PrizeDistribution::instance.get(); }
  Prefs& prefs() { return h->prefs(); }
  int getInt(const std::string& k) { return prefs().getInt(k); }

  // The hub panel as the mini-game button opens it.
  void openPanel() {
    ScreenManager::Menu();
    ButtonCommands::show("MiniGame");
    h->step(1);
  }
  bool visible(const ObjectRef& o) { return o && o->visible(); }
  SceneObject* spinnerUi(const std::string& path) {
    return h->findPath("SpinnerGame/SpinnerCanvas/" + path);
  }
  Spinner& spinner() { return *spinnerUi("SwipeArea")->get<Spinner>(); }
  SpinDetection& detection() { return *h->findPath("SpinnerGame/Stage/Marker")->get<SpinDetection>(); }
  std::string text(const CompRef<Text>& t) { return t ? t->text : "<none>"; }
};

}  // namespace wf::test
