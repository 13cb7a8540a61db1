// The real menu scene for the menu tests, optionally with stand-ins for screens that other
// families build (a flag or prompt test needs its target screen to exist), and the way past the
// splash.
#pragma once

#include "scenes/main_menu.h"
#include "screens/back_target.h"
#include "commands/main_menu.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf::test {

// Screens the menu opens that belong to other families.
inline const std::vector<std::string>& othersScreens() {
  static const std::vector<std::string> names = {
      "SelectModePanel",   "SelectWavePanel",          "SelectInfinityPanel", "MiniGame",
      "SelectWeapon1Panel", "SelectWeapon1ConfirmPanel", "SelectWeapon2Panel",
      "SelectWeapon2ConfirmPanel", "RateUsPopup", "SharePopup", "NoMoreEnergyPopup"};
  return names;
}

// The menu scene, with a bare screen (a BackTarget, nothing else) for each of those that the
// canvas lacks.
inline void buildMenuWithStandIns(Engine& e) {
  scenes::buildMainMenu(e);
  SceneObject* canvas = e.findPath("Canvas");
  for (const std::string& name : othersScreens()) {
    if (canvas->findChild(name)) continue;
    SceneObject& s = e.create(name, canvas);
    s.add<UiRect>(Vec2(kCanvasWidth, kCanvasHeight));
    s.add<BackTarget>();
    s.setActive(false);
  }
}

// A run that starts in the menu scene, built with the stand-ins.
inline HarnessOptions menuRun(std::vector<std::pair<std::string, std::string>> sets = {},
                              std::string dataDir = {}) {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = std::move(sets);
  o.dataDir = std::move(dataDir);
  o.scenes = {{"MainMenu", buildMenuWithStandIns}};
  return o;
}

// The ads network answers the start-up initialisation (the recorder keeps it until told).
inline void adsReady(Harness& h) {
  h.step();
  h.ads().completeInit();
}

// Past the splash and the start-up popups of the first load, the ads network up.
inline void pastSplash(Harness& h) {
  adsReady(h);
  h.run(4.3);
}

// The day's free spin comes up over the menu after the splash; a player closes it first.
inline void closeFreeSpin(Harness& h) {
  SceneObject* later = h.canvasChild("FirstSpinPopup/LaterButton");
  if (!later || !later->visible()) return;
  ASSERT_EQ(h.press("FirstSpinPopup/LaterButton"), PressResult::Clicked);
  h.run(0.4);
}

}  // namespace wf::test
