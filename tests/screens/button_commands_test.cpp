/*
 * Drives the button dispatcher through a scene run by the harness and checks what a press does to
 * the look, the sound, the press flag and the command. A press reaches ButtonCommands::Click,
 * which finds the command by the button's id; with useTransition set, timed looks come first and
 * the command last. CommandProbe stands in for a command and notes when it ran. Its counters, the
 * command table and ButtonPressed are static, so tests that read the probe install it anew before
 * pressing.
 */
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Records when the test command ran, in game-clock seconds.
struct CommandProbe {
  // Static because the registered lambda captures nothing. The values therefore outlast a test,
  // and install() has to reset them before the next one counts.
  inline static int runs = 0;
  inline static double at = -1;
  static void install() {
    runs = 0;
    at = -1;
    // "TestStart" is the id menuScene gives StartButton. Repeated installs are harmless, since
    // registering an id again replaces its command.
    ButtonCommands::registerCommand("TestStart", [](ButtonCommands&, SceneObject&,
                                                       ButtonTransition&) {
      ++runs;
      at = gameClock().time();
    });
  }
};

// Dereferences the lookup directly, so the path has to exist in the scene the harness loaded.
ButtonTransition& startButton(Harness& h) {
  return *h.get<ButtonTransition>("MainMenuPanel/StartButton");
}

// The fixture gives the four button states distinct sprite names, apart from the starting sprite,
// which equals the unpressed one. Comparing the name therefore tells which state is showing.
const std::string& look(Harness& h) { return h.get<Image>("MainMenuPanel/StartButton")->sprite.name; }

TEST(ButtonCommands, WithoutTransitionTheCommandRunsInTheFrameOfThePress) {
  Harness h(menuOptions());
  CommandProbe::install();
  h.step();
  // Read after the step and before the press. The probe must report exactly this time, which holds
  // only if no frame passes between press and command.
  double pressedAt = h.engine().clock().time();
  ASSERT_EQ(h.press("MainMenuPanel/StartButton"), PressResult::Clicked);
  EXPECT_EQ(CommandProbe::runs, 1);
  EXPECT_DOUBLE_EQ(CommandProbe::at, pressedAt);
  EXPECT_FALSE(ButtonCommands::ButtonPressed);
}

// Timeline from the press: pressed look at 0 s, normal look again at 0.2 s, command at 0.35 s.
// Presses are refused in both waits, including the second one, when the button already looks
// normal.
TEST(ButtonCommands, TransitionLooksWaitsAndRefusesPressesMeanwhile) {
  Harness h(menuOptions());
  CommandProbe::install();
  startButton(h).useTransition = true;
  h.step();
  const double pressedAt = h.engine().clock().time();
  ASSERT_EQ(h.press("MainMenuPanel/StartButton"), PressResult::Clicked);
  EXPECT_EQ(look(h), "button_pressed");
  EXPECT_TRUE(ButtonCommands::ButtonPressed);
  EXPECT_EQ(h.press("MainMenuPanel/StartButton"), PressResult::NotInteractable);

  ASSERT_TRUE(h.runUntil([&] { return look(h) == "button"; }, 1.0));
  const double unpressedAt = h.engine().clock().time();
  // runUntil notices the change at a frame boundary, so it may be seen up to a frame late. The
  // next check forbids it being early; 1e-6 absorbs rounding in the summed frame times.
  EXPECT_NEAR(unpressedAt - pressedAt, 0.2, Harness::kFrame + 1e-6);
  EXPECT_GE(unpressedAt - pressedAt, 0.2 - 1e-6);
  EXPECT_EQ(CommandProbe::runs, 0);
  EXPECT_EQ(h.press("MainMenuPanel/StartButton"), PressResult::NotInteractable);

  ASSERT_TRUE(h.runUntil([] { return CommandProbe::runs > 0; }, 1.0));
  EXPECT_GE(CommandProbe::at - pressedAt, 0.35 - 1e-6);
  // Two waits follow one another, 0.2 s and then 0.15 s. Each may overrun by up to a frame, hence
  // an allowance of two frames.
  EXPECT_LE(CommandProbe::at - pressedAt, 0.35 + 2 * Harness::kFrame);
  EXPECT_FALSE(ButtonCommands::ButtonPressed);
  EXPECT_TRUE(h.get<Button>("MainMenuPanel/StartButton")->interactable);
  // A further second would expose a late run caused by the two refused presses. The count has to
  // stay at 1.
  h.run(1.0);
  EXPECT_EQ(CommandProbe::runs, 1);
}

// Being locked changes the sprites and the clip but does not block the command. The checks fall at
// 0.25 s, after the look returns at 0.2 s, and at 0.45 s, after the command is due at 0.35 s.
TEST(ButtonCommands, LockedButtonUsesLockedLooksAndSoundAndStillRuns) {
  Harness h(menuOptions());
  CommandProbe::install();
  ButtonTransition& t = startButton(h);
  t.useTransition = true;
  t.locked = true;
  t.useAudio = true;
  t.clickAudio = SoundClip{"click"};
  t.lockedClickedAudio = SoundClip{"locked_click"};
  h.prefs().setFloat("Sound", 0.7f);
  h.press("MainMenuPanel/StartButton");
  EXPECT_EQ(look(h), "button_locked_pressed");
  // An assertion that stops the test, because calling back() on an empty log would be undefined.
  ASSERT_FALSE(soundLog().empty());
  EXPECT_EQ(soundLog().back().clip, "locked_click");
  // The sound comes from the dispatcher's own SoundSource, not from the button that was pressed.
  EXPECT_EQ(soundLog().back().object, "TransitionManager");
  h.run(0.25);
  EXPECT_EQ(look(h), "button_locked");
  h.run(0.2);
  EXPECT_EQ(CommandProbe::runs, 1);
}

TEST(ButtonCommands, ClickPlaysAtTheSoundVolumeReadAtThePress) {
  // Each volume gets a new harness, and the size check of 1 relies on the sound log starting empty
  // with it. Volume 0 still logs a click: a muted sound is played at 0, not skipped.
  for (float volume : {0.0f, 0.4f, 1.0f}) {
    Harness h(menuOptions());
    CommandProbe::install();
    ButtonTransition& t = startButton(h);
    t.useAudio = true;
    t.clickAudio = SoundClip{"click"};
    // Set after the scene is built, so a volume cached while loading would fail the check.
    h.prefs().setFloat("Sound", volume);
    h.press("MainMenuPanel/StartButton");
    ASSERT_EQ(soundLog().size(), 1u);
    EXPECT_EQ(soundLog()[0].clip, "click");
    EXPECT_FLOAT_EQ(soundLog()[0].volume, volume);
    EXPECT_EQ(CommandProbe::runs, 1);
  }
}

// The configuration is checked before the button is disabled or ButtonPressed is raised. An early
// return after either step would leave the button, or the flag, stuck with no wait running to
// release it.
TEST(ButtonCommands, MisconfiguredButtonsLogTheirErrorAndDoNothing) {
  Harness h(menuOptions());
  CommandProbe::install();
  // useAudio without a clip: logged before any look change.
  ButtonTransition& t = startButton(h);
  t.useTransition = true;
  t.useAudio = true;
  h.log().startCapture();
  h.press("MainMenuPanel/StartButton");
  EXPECT_TRUE(h.logged("error: StartButton has no clickAudio assigned."));
  EXPECT_EQ(look(h), "button");
  EXPECT_TRUE(h.get<Button>("MainMenuPanel/StartButton")->interactable);
  EXPECT_FALSE(ButtonCommands::ButtonPressed);

  // A bound object without ButtonTransition.
  SceneObject* plain = h.canvasChild("ExitPanel");
  // ExitPanel has no Button to press, so Click is called directly with the object a binding would
  // pass.
  h.find("TransitionManager")->get<ButtonCommands>()->Click(plain);
  EXPECT_TRUE(h.logged("error: ExitPanel has no ButtonTransition attached."));
  // One second is well past the 0.35 s a transition takes, so a command that was merely delayed
  // would show up here.
  h.run(1.0);
  EXPECT_EQ(CommandProbe::runs, 0);
  EXPECT_TRUE(soundLog().empty());
}

TEST(ButtonCommands, UnknownIdPlaysThePressAndNamesTheIdAndTheButton) {
  Harness h(menuOptions());
  ButtonTransition& t = startButton(h);
  t.id = "NoSuchCommand";
  t.useAudio = true;
  t.clickAudio = SoundClip{"click"};
  // The scene builder shows the main menu without recording a name. Recording it here gives the
  // later check a known value that must not change.
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  h.log().startCapture();
  h.press("MainMenuPanel/StartButton");
  h.run(0.5);
  // The click is heard although the id is unknown: the press effects do not depend on finding a
  // command.
  EXPECT_EQ(soundLog().size(), 1u);
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
  EXPECT_TRUE(h.logged("error: StartButton is bound to the unknown command \"NoSuchCommand\"."));
}

TEST(ButtonCommands, BackButtonGoesBackThroughTheNearestEscape) {
  Harness h(menuOptions());
  // showBack both opens the screen and writes the second name into that screen's BackTarget. The
  // built-in "BackButton" command later climbs from the button to that component to learn where to
  // go.
  ButtonCommands::showBack("SelectModePanel", "MainMenuPanel");
  EXPECT_EQ(h.canvasChild("SelectModePanel")->get<BackTarget>()->goBackPanel, "MainMenuPanel");
  ASSERT_EQ(h.press("SelectModePanel/BackButton"), PressResult::Clicked);
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
  EXPECT_TRUE(h.shown("MainMenuPanel"));
  EXPECT_FALSE(h.shown("SelectModePanel"));
}

TEST(ButtonCommands, SceneReplacedDuringTheWaitsCancelsTheCommand) {
  Harness h(menuOptions());
  CommandProbe::install();
  startButton(h).useTransition = true;
  h.press("MainMenuPanel/StartButton");
  EXPECT_TRUE(ButtonCommands::ButtonPressed);
  // Replaces the scene while the press is still waiting. "Other" holds just a canvas, so there is
  // no dispatcher left to finish the job, yet the static flag outlives the scene and has to be
  // lowered all the same.
  h.engine().loadScene("Other");
  h.run(1.0);
  EXPECT_EQ(h.engine().activeSceneName(), "Other");
  EXPECT_EQ(CommandProbe::runs, 0);
  EXPECT_FALSE(ButtonCommands::ButtonPressed);
}

TEST(ButtonCommands, Shorthands) {
  Harness h(menuOptions());
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  // Gives the name recorded last, which for a running command is the screen being left.
  EXPECT_EQ(ButtonCommands::previousScreen(), "MainMenuPanel");

  // popup leaves the screen name; show changes it.
  ASSERT_NE(ButtonCommands::popup("NotEnoughCoinsPopup"), nullptr);
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
  ASSERT_NE(ButtonCommands::show("ExitPanel"), nullptr);
  EXPECT_EQ(h.currentScreen(), "ExitPanel");

  // dep: elements by index; a missing or destroyed one is logged, never dereferenced.
  SceneObject& button = *h.canvasChild("MainMenuPanel/StartButton");
  ButtonTransition& t = *button.get<ButtonTransition>();
  SceneObject& gone = h.engine().create("Gone");
  // Slot 0 stays alive, slot 1 is destroyed below, and index 5 lies beyond the two entries. The
  // three cases give the object, null and null.
  t.dependencies = {h.canvasChild("ExitPanel")->ref(), gone.ref()};
  EXPECT_EQ(ButtonCommands::dep(button, 0), h.canvasChild("ExitPanel"));
  h.engine().destroy(&gone);
  h.step();
  h.log().startCapture();
  EXPECT_EQ(ButtonCommands::dep(button, 1), nullptr);
  EXPECT_EQ(ButtonCommands::dep(button, 5), nullptr);
  EXPECT_TRUE(h.logged("error: StartButton has no dependency 5."));

  // goBack with no BackTarget anywhere above the button.
  SceneObject& loose = h.engine().create("Loose");
  // "Loose" is created without a parent, so the climb towards a BackTarget runs out at once and
  // returns null.
  EXPECT_EQ(ButtonCommands::goBack(loose), nullptr);
  EXPECT_TRUE(h.logged("error: Loose has no Escape to go back with."));
}

TEST(ButtonCommands, RegisteringAnIdAgainReplacesIt) {
  int first = 0, second = 0;
  // Registered before the harness exists: the command table is not tied to a scene or runtime and
  // survives the harness being built.
  ButtonCommands::registerCommand("TwiceRegistered", [&](ButtonCommands&, SceneObject&,
                                                            ButtonTransition&) { ++first; });
  ButtonCommands::registerCommand("TwiceRegistered", [&](ButtonCommands&, SceneObject&,
                                                            ButtonTransition&) { ++second; });
  Harness h(menuOptions());
  startButton(h).id = "TwiceRegistered";
  h.press("MainMenuPanel/StartButton");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The lambda captures this test's local counters by reference. Replacing it keeps the table from
  // holding a command that refers to them after the test returns.
  ButtonCommands::registerCommand("TwiceRegistered", nullptr);
}

TEST(ButtonCommands, QuickLoadingAndHuntInteractivity) {
  Harness h(menuOptions());
  SceneObject& canvas = *h.find("Canvas");
  // The menu scene lacks these two screens. addScreen leaves both hidden, so HudPanel becomes
  // visible only if QuickLoading shows it.
  addScreen(canvas, "HudPanel");
  SceneObject& popupObj = addScreen(canvas, "BuyCartridgesPopup");
  addCommandButton(popupObj, "HuntButton", "HuntButton");
  auto* tm = h.find("TransitionManager")->get<ButtonCommands>();
  // Time starts frozen so that a scale of 1 afterwards proves QuickLoading released it.
  h.engine().clock().setTimeScale(0);

  ASSERT_TRUE(tm->call("QuickLoading"));
  EXPECT_TRUE(h.shown("HudPanel"));
  EXPECT_EQ(h.currentScreen(), "HudPanel");
  EXPECT_TRUE(ScreenManager::Started);
  EXPECT_EQ(h.engine().clock().timeScale(), 1.0f);

  // Switched off first, so the check cannot pass on the initial value. The popup is still hidden,
  // and the call has to reach its button regardless.
  h.get<Button>("BuyCartridgesPopup/HuntButton")->interactable = false;
  ASSERT_TRUE(tm->call("EnableHuntInteractivity"));
  EXPECT_TRUE(h.get<Button>("BuyCartridgesPopup/HuntButton")->interactable);
}

}  // namespace
}  // namespace wf::test
