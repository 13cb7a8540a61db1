// The real menu scene for the selection tests. Presses go through the real dispatcher, waits
// included.
#pragma once

#include "platform/media.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "screens/back_target.h"
#include "commands/loading_slide.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace wf::test {

// The menu scene with the first-time reward already claimed, once its splash is over (the
// splash's end would otherwise switch screens in the middle of a test).
inline std::unique_ptr<Harness> menuHarness(HarnessOptions o = {}) {
  o.scene = "MainMenu";
  o.sets.push_back({"Claimed", "1"});
  auto h = std::make_unique<Harness>(o);
  h->runUntil([] { return ScreenManager::SplashShown; }, 10);
  h->step();
  // The day's free spin comes up over the menu; a player closes it before anything else.
  if (SceneObject* later = h->canvasChild("FirstSpinPopup/LaterButton"); later && later->visible()) {
    EXPECT_EQ(h->press("FirstSpinPopup/LaterButton"), PressResult::Clicked);
    h->run(0.4);
  }
  return h;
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
      ButtonCommands::show(screen);
    else
      ButtonCommands::showBack(screen, back);
    h.step(2);
  }
  std::string backOf(const std::string& screen) {
    auto* e = h.get<BackTarget>(screen);
    return e ? e->goBackPanel : "(no Escape)";
  }
};

}  // namespace wf::test
