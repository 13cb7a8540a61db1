// A small menu scene for the service tests: a canvas with the main menu and a coins screen,
// whose buttons carry the service commands, a screen manager, a dispatcher, and everything
// addServiceParts() brings (the run-long services, the popups, the stand-ins' sheets). A
// second scene, a hunt's share of the parts, stands for leaving the menu.
#pragma once

#include "app/desktop_services.h"
#include "app/runtime.h"
#include "platform/media.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"
#include "screens/button_transition.h"
#include "screens/back_target.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "services/admob_controller.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wf::test {

inline void buildServiceScene(Engine& e, scenes::SceneKind kind) {
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  SceneObject& menu = scenes::screen(canvas, "MainMenuPanel", false, true);
  menu.add<BackTarget>();
  const char* ids[] = {"ShareButton", "LeaderboardButton", "RateButton", "MoreButton",
                       "VideoAd", "FreeCoinVideo"};
  float x = 140;
  for (const char* id : ids) {
    scenes::commandButton(menu, id, id, Vec2(x, 300), Vec2(190, 60), id, "", false);
    x += 200;
  }
  SceneObject& coins = scenes::screen(canvas, "EarnFreeCoinsPanel", false);
  coins.add<BackTarget>().goBackPanel = "MainMenuPanel";
  scenes::commandButton(coins, "FreeCoinVideo", "FreeCoinVideo", Vec2(640, 360), Vec2(200, 60),
                        "Watch", "", false);
  SceneObject& sm = e.create("ScreenManager");
  auto& m = sm.add<ScreenManager>();
  m.isSplash = false;
  m.canvas = "Canvas";
  m.currentScreen = "MainMenuPanel";
  SceneObject& d = e.create("TransitionManager");
  d.add<ButtonCommands>();
  d.add<SoundSource>();
  scenes::addServiceParts({e, canvas, kind});
}

struct ServiceSetup {
  std::vector<std::pair<std::string, std::string>> sets{};
  bool standIns = false;
  bool adsNetwork = true;
  std::string dataDir{};
  double interstitialGap = 90;  // the stand-in network's frequency cap
};

inline std::unique_ptr<Harness> serviceHarness(ServiceSetup s = {}) {
  HarnessOptions o;
  o.scene = "ServiceMenu";
  o.scenes = {{"ServiceMenu", [](Engine& e) { buildServiceScene(e, scenes::SceneKind::Menu); }},
              {"ServiceHunt", [](Engine& e) { buildServiceScene(e, scenes::SceneKind::WaveMode); }}};
  o.sets = std::move(s.sets);
  o.standIns = s.standIns;
  o.adsNetwork = s.adsNetwork;
  o.interstitialGap = s.interstitialGap;
  o.dataDir = std::move(s.dataDir);
  return std::make_unique<Harness>(o);
}

// The visible button carrying command id `id`, or bound straight to the operation `id`.
inline SceneObject* buttonWithId(const std::string& id) {
  for (ButtonTransition* t : engine().findAll<ButtonTransition>())
    if (t->id == id && t->object().visible()) return &t->object();
  for (Button* b : engine().findAll<Button>())
    if (b->operation == id && b->object().visible()) return &b->object();
  return nullptr;
}

// A tap on that button, then half a second for its press to run.
inline PressResult pressId(Harness& h, const std::string& id) {
  SceneObject* b = buttonWithId(id);
  PressResult r = b ? uiInput().tap(b) : PressResult::NotFound;
  h.run(0.5);
  return r;
}

inline AdmobController* controller() { return AdmobController::Instance.get(); }

// The scripted network fills every request; its start-up completes now and the controller's
// first loads follow in the next frame.
inline void readyAds(Harness& h) {
  h.step();
  h.ads().fill = true;
  h.ads().completeInit();
  h.step();
}

// Presses a button of the main menu (no press transition: the command runs in this frame).
inline void pressMenu(Harness& h, const std::string& id) {
  ASSERT_EQ(h.press("MainMenuPanel/" + id), PressResult::Clicked) << id;
  h.step();
}

// Plays one rewarded video on the scripted network: opened, earned, closed, in that order.
inline void watchVideo(Harness& h) {
  h.ads().emit(AdEvent::RewardedOpened);
  h.ads().emit(AdEvent::RewardedEarned, {}, {"coins", 1});
  h.ads().emit(AdEvent::RewardedClosed);
  h.step();
}

inline int eventCount(Harness& h, const std::string& name) {
  int n = 0;
  for (auto& e : h.analytics().events) n += e.name == name;
  return n;
}

inline std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The events the stand-in analytics wrote, one JSON object a line.
inline std::vector<std::string> analyticsLines(Harness& h) {
  return fileLines(h.dataDir() + "/analytics.jsonl");
}

inline int linesWith(const std::vector<std::string>& lines, const std::string& needle) {
  int n = 0;
  for (auto& l : lines) n += l.find(needle) != std::string::npos;
  return n;
}

// A press on a button of the stand-ins' canvases ("ServiceCanvas/ShareSheet/SharePost").
inline PressResult pressPath(Harness& h, const std::string& path) {
  SceneObject* o = h.findPath(path);
  return o ? uiInput().tap(o) : PressResult::NotFound;
}

inline bool visiblePath(Harness& h, const std::string& path) {
  SceneObject* o = h.findPath(path);
  return o && o->visible();
}

}  // namespace wf::test
