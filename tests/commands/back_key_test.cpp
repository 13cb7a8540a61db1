// The back key (Esc, a phone's back key, a pad's B): back where a screen has a target, pause in
// a running hunt, the quit question on the main menu, and nothing where none of these fits.
#include "commands/back_key.h"
#include "hunt/hunt_controller.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// A hunt with cartridges in the bag, so it runs from the first frame.
HarnessOptions lakeHunt() {
  HarnessOptions o;
  o.scene = "WaveMode";
  o.sets = {{"Bag", "20"}, {"Ammo", "5"}};
  return o;
}

TEST(BackKey, FollowsTheBackTargetOfTheTopmostScreenOrPopup) {
  Harness h(menuOptions());
  h.step();
  ButtonCommands::showBack("SelectModePanel", "MainMenuPanel");
  ButtonCommands::popup("NotEnoughCoinsPopup")->get<BackTarget>()->goBackPanel = "SelectModePanel";
  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack);
  EXPECT_FALSE(h.shown("NotEnoughCoinsPopup")) << "the popup on top goes first";
  EXPECT_TRUE(h.shown("SelectModePanel"));
  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack);
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
}

TEST(BackKey, OnTheMainMenuAsksWhetherToQuit) {
  Harness h(menuOptions());
  h.step();
  EXPECT_EQ(pressBackKey(), BackKeyResult::ExitPrompt);
  EXPECT_EQ(h.currentScreen(), "ExitPanel");
  EXPECT_EQ(h.get<BackTarget>("ExitPanel")->goBackPanel, "MainMenuPanel");
  EXPECT_FALSE(h.runtime().quitRequested());
  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack) << "back again is 'no'";
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
}

TEST(BackKey, DoesNothingWhileInputIsBlockedOrWithoutATarget) {
  Harness h(menuOptions());
  h.step();
  SceneObject& events = h.engine().create("EventSystem");
  auto& dispatcher = events.add<InputDispatcher>();
  dispatcher.setEnabled(false);  // the loading slide is moving
  EXPECT_EQ(pressBackKey(), BackKeyResult::Nothing);
  EXPECT_TRUE(h.shown("MainMenuPanel"));
  EXPECT_FALSE(h.shown("ExitPanel"));
  dispatcher.setEnabled(true);
  ButtonCommands::show("SelectWavePanel");  // its BackTarget names no target
  EXPECT_EQ(pressBackKey(), BackKeyResult::Nothing);
  EXPECT_EQ(h.currentScreen(), "SelectWavePanel");
}

TEST(BackKey, PausesARunningHuntPastTheNoticesOverIt) {
  Harness h(lakeHunt());
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::Started; }, 5));
  SceneObject* notice = h.canvasChild("WarningMessage");
  ASSERT_NE(notice, nullptr);
  notice->setActive(true);
  EXPECT_EQ(pressBackKey(), BackKeyResult::Paused);
  ASSERT_TRUE(h.runUntil([&] { return h.shown("PausedPanel"); }, 2)) << "as the pause button does";
  EXPECT_FALSE(ScreenManager::Started);
  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack) << "back on the pause menu resumes";
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::Started; }, 2));
  EXPECT_TRUE(h.shown("HudPanel"));
}

TEST(BackKey, AScreenWhoseTargetIsRefusedLeavesByItsOwnBackArrow) {
  Harness h(lakeHunt());
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::Started; }, 5));
  findPlayer()->timeLeft = 0.05f;
  ASSERT_TRUE(h.runUntil([&] { return h.shown("GameOverPanel"); }, 2));
  // The hunt's wave choice after a result: its target, the heads-up screen of a hunt that is
  // over, is refused; its arrow leaves for the menu, as a finger on it would.
  ButtonCommands::showBack("SelectWavePanel", "HudPanel");
  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack);
  EXPECT_TRUE(h.runUntil([&] { return h.shown("LoadingPanel"); }, 2));
}

TEST(BackKey, NeverThawsAHuntThatIsOver) {
  Harness h(lakeHunt());
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::Started; }, 5));
  findPlayer()->timeLeft = 0.05f;
  ASSERT_TRUE(h.runUntil([&] { return h.shown("GameOverPanel"); }, 2));
  ASSERT_EQ(h.get<BackTarget>("GameOverPanel")->goBackPanel, "HudPanel");
  EXPECT_EQ(pressBackKey(), BackKeyResult::Nothing);
  EXPECT_TRUE(h.shown("GameOverPanel"));
  EXPECT_FALSE(ScreenManager::Started);
}

}  // namespace
}  // namespace wf::test
