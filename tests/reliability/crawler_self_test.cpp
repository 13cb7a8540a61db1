// The crawler itself: on a small scene with one defect of each kind it finds each, with the
// presses that lead there, and nothing on the sound parts.
#include "tests/reliability/crawler.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

void registerCommands() {
  ButtonCommands::registerCommand("ToTrap", [](ButtonCommands&, SceneObject&, ButtonTransition&) {
    ButtonCommands::show("TrapPanel");
  });
  ButtonCommands::registerCommand("Nothing", [](ButtonCommands&, SceneObject&, ButtonTransition&) {});
  ButtonCommands::registerCommand("Coins", [](ButtonCommands&, SceneObject&, ButtonTransition&) {
    prefs().setInt("TOTAL_COIN_KEY", prefs().getInt("TOTAL_COIN_KEY") + 1);
  });
  ButtonCommands::registerCommand("Broken", [](ButtonCommands&, SceneObject&, ButtonTransition&) {
    ScreenManager::GetChild("Canvas", "NoSuchPopup");
  });
}

// MainMenuPanel { Start (to a trap with no way out), Idle (does nothing), Coins (changes the
// profile only), Broken (an error), Far (half outside the window), Hidden (under Idle) }.
SceneBuilder defectScene() {
  return [](Engine& e) {
    menuScene()(e);
    registerCommands();
    SceneObject& menu = *e.find("Canvas")->findChild("MainMenuPanel");
    addCommandButton(menu, "Start", "ToTrap").transform().setLocalPosition(Vec3(-300, -200, 0));
    addCommandButton(menu, "Coins", "Coins").transform().setLocalPosition(Vec3(0, -200, 0));
    addCommandButton(menu, "Broken", "Broken").transform().setLocalPosition(Vec3(300, -200, 0));
    addCommandButton(menu, "Far", "Coins").transform().setLocalPosition(Vec3(620, 0, 0));
    addCommandButton(menu, "Hidden", "Coins").transform().setLocalPosition(Vec3(0, 200, 0));
    addCommandButton(menu, "Idle", "Nothing").transform().setLocalPosition(Vec3(20, 200, 0));
    SceneObject& trap = *e.find("Canvas")->findChild("SelectModePanel");
    trap.setName("TrapPanel");
    trap.findChild("BackButton")->get<ButtonTransition>()->id = "Nothing";
    menu.transform().setLocalPosition(Vec3(640, 360, 0));
    trap.transform().setLocalPosition(Vec3(640, 360, 0));
  };
}

TEST(CrawlerSelfTest, FindsEachKindOfDefectWithItsPresses) {
  CrawlSetup setup;
  setup.scene = "Defects";
  setup.label = "test";
  setup.scenes = {{"Defects", defectScene()}};
  Crawler crawler(setup);
  std::vector<Finding> found = crawler.run();
  std::string all;
  for (const Finding& f : found) all += f.describe() + "\n";
  auto has = [&](const std::string& what) { return all.find(what) != std::string::npos; };
  EXPECT_TRUE(has("Defects: dead button MainMenuPanel/Idle (id=Nothing)")) << all;
  EXPECT_TRUE(has("Defects: no way out of Defects | TrapPanel | TrapPanel\n    presses: "
                  "[MainMenuPanel/Start id=ToTrap]\n")) << all;
  EXPECT_TRUE(has("Defects: dead button TrapPanel/BackButton (id=Nothing)")) << all;
  EXPECT_TRUE(has("Defects: error in the log: Invalid name for parent or for : NoSuchPopup.")) << all;
  EXPECT_TRUE(has("Defects: outside the window: MainMenuPanel/Far")) << all;
  EXPECT_TRUE(has("Defects: covered: MainMenuPanel/Hidden under MainMenuPanel/Idle")) << all;
  // A press that only changes the profile is alive.
  EXPECT_FALSE(has("dead button MainMenuPanel/Coins")) << all;
  EXPECT_FALSE(has("dead button MainMenuPanel/Start (")) << all;
}

}  // namespace
}  // namespace wf::test
