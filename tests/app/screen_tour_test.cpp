// Pictures of every screen and popup of the three scenes on the three window shapes, for
// looking at them, not a check: run with
//   WF_SHOTS=/some/folder wf_app_tests --gtest_also_run_disabled_tests --gtest_filter='*ScreenTour*'
#include "engine/render/offscreen.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wf::test {
namespace {

const std::vector<std::pair<std::string, std::string>> kRich = {
    {"TOTAL_COIN_KEY", "12345"}, {"Energy", "5"},         {"BulletStock", "60"},
    {"Bag", "12"},               {"BagCapacity", "20"},   {"Index", "1"},
    {"Ammo", "5"},               {"LastLevelUnlocked", "6"}, {"LastStateUnlocked", "9"},
    {"Map1Unlocked", "1"},       {"Map2Unlocked", "1"},   {"Weapon1Unlocked", "1"},
    {"Weapon2Unlocked", "1"},    {"SpinnerGame", "2"},    {"BoardGame", "1"},
    {"BalloonGame", "1"},        {"Claimed", "1"},        {"PlusBtn", "1"}};

TEST(ScreenTour, DISABLED_EveryScreenOnThreeShapes) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (const char* scene : {"MainMenu", "WaveMode", "InfinityMode"}) {
    HarnessOptions o;
    o.scene = scene;
    o.sets = kRich;
    o.sets.push_back({"SceneName", std::string(scene) == "InfinityMode" ? "InfinityMode" : "WaveMode"});
    Harness h(o);
    h.run(5);
    // The hunt stands still, so its own result screens do not come up over the later pictures.
    if (std::string(scene) != "MainMenu") ScreenManager::Menu();
    const std::string base = std::string(scene) == "MainMenu" ? "MainMenuPanel" : "HudPanel";
    std::vector<std::string> names;
    for (auto& c : h.engine().findPath("Canvas")->children()) names.push_back(c->name());
    for (const std::string& name : names) {
      if (name == "LoadingSlide") continue;
      ButtonCommands::showBack(base, "");
      h.step(2);
      ButtonCommands::showBack(name, base);
      h.step(3);
      for (int w : {1280, 1600, 960}) {
        render::Offscreen target(w, 720);
        target.draw(h.engine());
        target.draw(h.engine());
        target.savePng(std::string(dir) + "/" + scene + "_" + name + "_" + std::to_string(w) + ".png");
      }
    }
  }
}

}  // namespace
}  // namespace wf::test
