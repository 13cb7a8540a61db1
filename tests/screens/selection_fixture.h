// A menu scene for the selection tests: the selection screens and popups as the menu scene
// builds them, around a main menu panel with a start button and the loading slide as its
// third child. Presses go through the real dispatcher, waits included.
#pragma once

#include "platform/media.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"
#include "screens/escape.h"
#include "screens/move.h"
#include "screens/screen_manager.h"
#include "screens/transition_manager.h"
#include "tests/harness/harness.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace wf::test {

inline void buildSelectionMenu(Engine& e) {
  e.create("EventSystem").add<InputDispatcher>();
  auto& sm = e.create("ScreenManager").add<ScreenManager>();
  sm.isSplash = false;
  sm.canvas = "Canvas";
  SceneObject& tm = e.create("TransitionManager");
  tm.add<TransitionManager>();
  tm.add<SoundSource>();
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  SceneObject& menu = scenes::screen(canvas, "MainMenuPanel", true, true);
  menu.add<Escape>();
  scenes::label(menu, "Title", Vec2(640, 200), Vec2(600, 80), "Wildfowl", 60);
  scenes::commandButton(menu, "StartButton", "StartButton", Vec2(640, 400), Vec2(300, 80), "Play");
  SceneObject& slide = scenes::uiObject(menu, "Slide", Vec2(-640, 360), Vec2(1280, 720));
  slide.add<Move>().moving = false;
  slide.setActive(false);
  scenes::SceneParts parts{e, canvas, scenes::SceneKind::Menu};
  scenes::addSelectionParts(parts);
  scenes::addSelectionPopups(parts);
}

inline HarnessOptions selectionMenuOptions() {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.scenes = {{"MainMenu", buildSelectionMenu}};
  return o;
}

// Scenario helpers over a harness.
struct Selection {
  Harness& h;
  Prefs& prefs() { return h.prefs(); }
  int key(const std::string& k) { return h.prefs().getInt(k); }
  void set(std::initializer_list<std::pair<const char*, int>> values) {
    for (auto& [k, v] : values) h.prefs().setInt(k, v);
  }
  // A press and its dispatcher waits, then a frame for the screens to settle.
  PressResult tap(const std::string& path) {
    PressResult r = h.press(path);
    h.run(0.4);
    return r;
  }
  // Shows a screen as the chain would, and lets it refresh.
  void open(const std::string& screen, const std::string& back = "") {
    if (back.empty())
      TransitionManager::show(screen);
    else
      TransitionManager::showBack(screen, back);
    h.step(2);
  }
  std::string backOf(const std::string& screen) {
    auto* e = h.get<Escape>(screen);
    return e ? e->goBackPanel : "(no Escape)";
  }
};

}  // namespace wf::test
