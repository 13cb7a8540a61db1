/*
 * Runs text scripts against a game in the same process and compares what they print with the
 * expected text. A test builds a Harness, hands the script to runScript, which takes turns between
 * the script and one game frame until the script is done, and gets the printed text back. Steps
 * such as press, set, wait and shot print nothing when they work, so an empty result means
 * success. A step that cannot run prints "script line N: ..." and the next line still runs. The
 * Harness keeps its state between runScript calls, while each call has its own runner and counts
 * lines from 1.
 */
#include "app/script_runner.h"
#include "platform/clock.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wf::test {
namespace {

// Blank lines stay in the list, so the "script line N" reports match the text as written:
// "a\n\nb\n" gives "a", "", "b". The newline at the end adds no extra empty line.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Runs a script to its end the way the headless program does.
std::string runScript(Harness& h, const std::string& text, long* framesRun = nullptr) {
  // Declared before the runner, which prints into it on every tick, so it also outlives the
  // runner.
  std::ostringstream out;
  program::ScriptRunner script(h.runtime(), out);
  script.setLines(lines(text));
  long frames = 0;
  // The tick comes before the check and the check before the step, so the tick that ends the
  // script costs no frame. Stepping first would add one to every frame count below.
  for (;;) {
    script.tick();
    if (script.done()) break;
    h.step();
    ++frames;
  }
  // Set, not added to: a second call with the same variable gets the frames of that call alone.
  if (framesRun) *framesRun = frames;
  return out.str();
}

// Gives the command id of the menu's StartButton something to do: it swaps MainMenuPanel for
// SelectModePanel and makes the menu the screen to go back to. Tests that expect a click on
// StartButton to change the screen call it first.
void registerStart() {
  ButtonCommands::registerCommand("TestStart", [](ButtonCommands&, SceneObject&,
                                                     ButtonTransition&) {
    ButtonCommands::showBack("SelectModePanel", "MainMenuPanel");
  });
}

TEST(ScriptRunner, StepsPressReadAndReportWhatCannotRun) {
  HarnessOptions o = menuOptions();
  o.sets = {{"Energy", "3"}, {"Ratio", "0.5"}, {"Name", "Bob"}};
  Harness h(o);
  registerStart();
  // Puts a known screen up before the script starts, so the first "screen" step has a fixed
  // answer.
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  std::string out = runScript(h,
                              "# a comment\n"
                              "\n"
                              "screen\n"
                              "click MainMenuPanel/StartButton\n"
                              "screen\n"
                              "click MainMenuPanel/StartButton\n"
                              "click Nope/Button\n"
                              "get Energy\n"
                              "get Ratio\n"
                              "get Name\n"
                              "get Missing\n"
                              "fly away\n"
                              "key F1\n"
                              "key NoSuchKey\n"
                              "drag SelectModePanel/BackButton 5 x\n"
                              "wait soon\n"
                              "click SelectModePanel/BackButton\n"
                              "screen\n");
  // The whole output is compared, so an extra report, a missing one or a changed order fails the
  // test.
  EXPECT_EQ(out,
            "screen=MainMenuPanel\n"
            "screen=SelectModePanel\n"
            "script line 6: click MainMenuPanel/StartButton: " +
                std::string(pressResultText(PressResult::Hidden)) +
                "\n"
                "script line 7: click Nope/Button: no such button\n"
                "Energy=3\n"
                "Ratio=0.5\n"
                "Name=Bob\n"
                "Missing=(absent)\n"
                "script line 12: bad line: fly away\n"
                "script line 13: key F1: developer keys are off (--dev)\n"
                "script line 14: key NoSuchKey: no such key\n"
                "script line 15: bad line: drag needs PATH DX DY\n"
                "script line 16: bad line: wait soon\n"
                "screen=MainMenuPanel\n");
}

TEST(ScriptRunner, DisabledDispatcherIsReported) {
  HarnessOptions o = menuOptions();
  // Wraps the ordinary menu builder, held by value in the lambda, and adds a dispatcher that is
  // switched off. The click must then name the dispatcher as the reason, not the button.
  o.scenes.push_back({"WithDispatcher", [builder = menuScene()](Engine& e) {
                        builder(e);
                        e.create("EventSystem").add<InputDispatcher>().setEnabled(false);
                      }});
  o.scene = "WithDispatcher";
  Harness h(o);
  registerStart();
  std::string out = runScript(h, "click MainMenuPanel/StartButton\nscreen\n");
  EXPECT_NE(out.find("script line 1: click MainMenuPanel/StartButton: " +
                     std::string(pressResultText(PressResult::DispatcherOff))),
            std::string::npos)
      << out;
}

TEST(ScriptRunner, WaitsAndFramesAdvanceTheGame) {
  Harness h(menuOptions());
  long frames = 0;
  // One frame more: the first step waits for the scene's first frame.
  runScript(h, "frames 10\nwait 0.5\nframes 0\nwait 0\n", &frames);
  // At 60 frames a second: 1 for the scene's first frame, 10 for "frames 10", 30 for "wait 0.5",
  // and none for the two zero steps, which must not cost a frame each.
  EXPECT_EQ(frames, 41);
  // A stopped game clock does not hold a wait.
  h.engine().clock().setTimeScale(0);
  // The scene has had its first frame by now, so one second is 60 frames with no extra one.
  runScript(h, "wait 1\n", &frames);
  EXPECT_EQ(frames, 60);
}

TEST(ScriptRunner, KeysReachTheGameForOneFrameWithDeveloperKeys) {
  HarnessOptions o = menuOptions();
  // Without this the key step is refused with "developer keys are off", as the first test shows.
  o.dev = true;
  Harness h(o);
  int downs = 0;
  // Adds up the frames on which the key reads as going down, so a press seen on two frames would
  // give 2 where a plain flag would hide it. The three frames after the key step give a repeat
  // time to show.
  struct Probe : Component {
    int* downs;
    void update() override { *downs += input().keyDown(Key::F1); }
  };
  h.engine().create("Probe").add<Probe>().downs = &downs;
  std::string out = runScript(h, "key F1\nframes 3\n");
  EXPECT_EQ(out, "");
  EXPECT_EQ(downs, 1);
  EXPECT_FALSE(input().keyHeld(Key::F1));
}

TEST(ScriptRunner, ShotSavesAPicture) {
  Harness h(menuOptions());
  const std::string file = h.dataDir() + "/menu.png";
  std::string out = runScript(h, "frames 2\nshot " + file + "\n");
  EXPECT_EQ(out, "");
  std::ifstream png(file, std::ios::binary);
  // Starts as zeros, so a file that is missing or too short fails the comparison. A PNG begins
  // with one byte that is not text, followed by the letters "PNG", hence the offset of 1.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// A screenshot is a slow frame: the road from "Hunt!" through the slide and the loading bar
// into the hunt must not notice it. The same new player's road, with and without shots, reaches
// the hunt on the same frame with the bar at the same readings on the way.
TEST(ScriptRunner, ShotsOnTheRoadIntoAHuntChangeNothingOfIt) {
  // What one run leaves to compare. A huntFrame of -1 means the hunt has not been reached, and it
  // also keeps the loop below going.
  struct Road {
    long huntFrame = -1;
    std::vector<int> bar;  // the loading text's percent, frame by frame
  };
  // Steps the game itself instead of calling runScript, because it has to look at the scene and
  // the loading bar after each frame and stop as soon as the hunt is there.
  auto drive = [](bool shots) {
    HarnessOptions o;
    o.scene = "MainMenu";
    o.standIns = true;
    Harness h(o);
    std::string text =
        "wait 5\npress ClaimsButton\nwait 1\npress laterpressed\nwait 1\npress StartButton\n"
        "wait 1\npress LakeButton\nwait 1\npress Weapon1NextButton\nwait 1\n"
        "press BagNextButton\nwait 1\npress HuntButton\n";
    // Up to 540 frames of waiting for the hunt, with a shot before every ninth frame in the run
    // with shots. The names go round three files, so later shots overwrite earlier ones.
    for (int i = 0; i < 60; ++i) {
      if (shots) text += "shot " + h.dataDir() + "/road" + std::to_string(i % 3) + ".png\n";
      text += "frames 9\n";
    }
    std::ostringstream out;
    program::ScriptRunner script(h.runtime(), out);
    script.setLines(lines(text));
    Road road;
    // Ends at the hunt or at the end of the script, whichever comes first. A script that runs out
    // leaves huntFrame at -1.
    for (long frame = 0; !script.done() && road.huntFrame < 0; ++frame) {
      script.tick();
      h.step();
      if (h.engine().activeSceneName() == "WaveMode") road.huntFrame = frame;
      // Read only while the panel shows, so old text on a hidden panel does not count as a
      // reading.
      if (Text* t = h.get<Text>("LoadingPanel/LoadingText"); t && h.shown("LoadingPanel"))
        road.bar.push_back(std::atoi(t->text.c_str()));
    }
    // A press on the road that missed its button would be reported here, which tells a broken road
    // from a changed one.
    EXPECT_EQ(out.str(), "") << (shots ? "with shots" : "without");
    return road;
  };
  const Road plain = drive(false), shot = drive(true);
  // Without these two checks, two runs that both failed to reach the hunt, or never saw the bar,
  // would compare as equal.
  ASSERT_GT(plain.huntFrame, 0) << "the road never reached the hunt";
  ASSERT_FALSE(plain.bar.empty()) << "no loading bar on the way";
  EXPECT_EQ(shot.huntFrame, plain.huntFrame);
  EXPECT_EQ(shot.bar, plain.bar);
}

// The menu scene plus what the new steps read: a screen whose name has a space, a button bound
// straight to an operation, a greyed copy of an id, and an ad canvas drawn above the game's.
HarnessOptions richMenu() {
  // The menu panel and the reward panel are both on, and each has a button with the id "Wave 1",
  // so a press by id has to choose between them.
  HarnessOptions o = menuOptions();
  o.scenes.push_back({"Rich", [builder = menuScene()](Engine& e) {
                        builder(e);
                        SceneObject& canvas = *e.find("Canvas");
                        SceneObject& reward = addScreen(canvas, "RewardPanel 2");
                        reward.setActive(true);
                        addCommandButton(reward, "Wave 1", "Wave 1");
                        reward.findChild("Wave 1")->transform().setPosition(Vec3(640, 300, 0));
                        SceneObject& direct = e.create("Go On", &reward);
                        direct.add<UiRect>(Vec2(100, 40));
                        direct.transform().setPosition(Vec3(640, 420, 0));
                        // Sets the operation directly rather than through addCommandButton; the
                        // buttons step must list it as the id, and press must find it by that.
                        direct.add<Button>().operation = "continuepressed";
                        // Drawn below the panel's copy of the id, and greyed.
                        addCommandButton(*canvas.findChild("MainMenuPanel"), "Grey", "Wave 1");
                        canvas.findChild("MainMenuPanel")->findChild("Grey")->get<Button>()->interactable = false;
                        SceneObject& ads = e.create("AdCanvas");
                        // Puts this canvas above the game's, so its banner is listed last and
                        // takes taps first where the two overlap.
                        ads.add<Canvas>().order = 10;
                        SceneObject& banner = e.create("banner", &ads);
                        // A strip along the bottom, as the game's banner: clear of the panel.
                        banner.add<UiRect>(Vec2(600, 80));
                        banner.transform().setPosition(Vec3(640, 680, 0));
                        addCommandButton(banner, "AdClose", "AdClose");
                        banner.findChild("AdClose")->transform().setPosition(Vec3(640, 680, 0));
                      }});
  o.scene = "Rich";
  return o;
}

TEST(ScriptRunner, ReadsScreensButtonsSceneAndWritesKeys) {
  Harness h(richMenu());
  int continued = 0;
  // Replaces the click handler with a counter, to see that the press arrived exactly once.
  h.canvasChild("RewardPanel 2/Go On")->get<Button>()->onClick = [&] { ++continued; };
  // Names and values may hold spaces. "set" takes the first word as the key and the rest as the
  // value, so Name becomes "Old Bob"; "drag" takes the last two words as the distances, which
  // leaves "RewardPanel 2/Wave 1" as the path.
  std::string out = runScript(h,
                              "scene\n"
                              "visible\n"
                              "buttons\n"
                              "press continuepressed\n"
                              "set Energy 5\n"
                              "set Name Old Bob\n"
                              "get Energy\n"
                              "get Name\n"
                              "drag RewardPanel 2/Wave 1 4 -2\n"
                              "click RewardPanel 2/Wave 1\n"
                              "click AdCanvas/banner/AdClose\n"
                              "buttons now\n"
                              "set\n");
  EXPECT_EQ(out,
            "scene=Rich\n"
            "visible=MainMenuPanel,RewardPanel 2,Ad:banner\n"
            "button MainMenuPanel/StartButton id=TestStart interactable=1\n"
            "button MainMenuPanel/Grey id=Wave 1 interactable=0\n"
            "button RewardPanel 2/Wave 1 id=Wave 1 interactable=1\n"
            "button RewardPanel 2/Go On id=continuepressed interactable=1\n"
            "button AdCanvas/banner/AdClose id=AdClose interactable=1\n"
            "Energy=5\n"
            "Name=Old Bob\n"
            "script line 12: bad line: buttons takes nothing after it\n"
            "script line 13: bad line: set needs KEY VALUE\n");
  EXPECT_EQ(continued, 1);
  // The script's value is text, yet the game must be able to read it back as a whole number.
  EXPECT_EQ(h.prefs().getInt("Energy"), 5);
}

TEST(ScriptRunner, PressFindsTheTopmostButtonWithTheIdOrSaysWhyNot) {
  Harness h(richMenu());
  std::vector<std::string> pressed;
  for (const char* path : {"RewardPanel 2/Wave 1", "MainMenuPanel/Grey", "AdCanvas/banner/AdClose"}) {
    // The banner's path starts at the root of the scene, while the other two start below Canvas,
    // so the second lookup covers those.
    SceneObject* b = h.findPath(path) ? h.findPath(path) : h.canvasChild(path);
    ASSERT_NE(b, nullptr) << path;
    // The path is copied into the handler because the loop variable is gone by the time a button
    // is pressed.
    b->get<Button>()->onClick = [&pressed, path] { pressed.push_back(path); };
  }
  std::string out = runScript(h,
                              "press Wave 1\n"
                              "press AdClose\n"
                              "press NoSuchButton\n"
                              "click RewardPanel 2/Go On\n");  // still there: nothing hid it
  std::vector<std::string> want = {"RewardPanel 2/Wave 1", "AdCanvas/banner/AdClose"};
  EXPECT_EQ(pressed, want);
  EXPECT_EQ(out, "script line 3: press NoSuchButton: no visible button has that id\n");
  // With the panel gone only the greyed copy is left, and the press says so.
  h.canvasChild("RewardPanel 2")->setActive(false);
  // The id is still on screen, so the answer differs from the one for NoSuchButton: it names the
  // button found and why it cannot be pressed.
  out = runScript(h, "press Wave 1\n");
  EXPECT_EQ(out, "script line 1: press Wave 1: the button MainMenuPanel/Grey is not interactable\n");
}

TEST(ScriptRunner, HeadlessWallClockFollowsFramesAndJumps) {
  Harness h(menuOptions());
  DateTime before = wallClock().now();
  // The clock step moves the wall clock without using a frame of its own, so the total is
  // 3601.0167 s.
  runScript(h, "frames 60\nclock 3600\n");
  double moved = wallClock().now().secondsSince(before);
  // 61 frames of 1/60 s (the first step waits for the first frame) and one hour.
  EXPECT_NEAR(moved, 3600 + 61.0 / 60.0, 1e-3);
  std::string out = runScript(h, "clock -5\nclock soon\n");
  EXPECT_EQ(out, "script line 1: bad line: clock needs SECONDS of 0 or more\n"
                 "script line 2: bad line: clock needs SECONDS of 0 or more\n");
}

// The jump reaches the game's own wall-clock readers: two hours refill the energy in the menu.
TEST(ScriptRunner, ClockJumpRefillsEnergyInTheMenu) {
  Harness h("MainMenu");
  // The first reading, a second after the energy is set to 0, shows that the refill comes from the
  // jump and not from the waiting. The wait after the jump gives the menu frames in which to
  // notice the new time.
  std::string out = runScript(h, "wait 6\nset Energy 0\nwait 1\nget Energy\nclock 7200\nwait 2\nget Energy\n");
  EXPECT_EQ(out, "Energy=0\nEnergy=7\n");
}

TEST(ScriptRunner, BotStepNeedsSomethingToPlay) {
  Harness h(menuOptions());
  std::string out = runScript(h, "bot\nscene\n");
  EXPECT_EQ(out, "script line 1: bot: nothing to play on screen (no hunt or mini-game)\n"
                 "scene=Menu\n");
}

TEST(ScriptRunner, BotPlaysTheHuntToItsEndAndTheScriptGoesOn) {
  Harness h(HarnessOptions{.scene = "WaveMode", .sets = {{"Bag", "50"}, {"Ammo", "5"}}});
  std::string out = runScript(h, "bot\nscreen\nscene\n");
  // Finding the text at position 0 means the output begins with it, so nothing was reported before
  // the outcome.
  EXPECT_EQ(out.rfind("outcome=", 0), 0u) << out;
  // The space after the 1 matters: without it level 10 would pass too.
  EXPECT_NE(out.find(" mode=wave level=1 "), std::string::npos) << out;
  EXPECT_NE(out.find("\nscreen="), std::string::npos) << out;
  EXPECT_NE(out.find("\nscene=WaveMode\n"), std::string::npos) << out;
  // The end of a bot step must not ask the program to quit, or the lines after it would be lost.
  EXPECT_FALSE(h.runtime().quitRequested());
}

// Nothing the bot can play will start (the wave choice a passed wave's Continue leads to), and
// a hunt that outlasts the step's own limit: the bot says why, gives up and the script goes on.
TEST(ScriptRunner, BotStepGivesUpWhenNothingItCanPlayStarts) {
  struct Case {
    const char* before;
    const char* step;
    const char* said;
  };
  // The first case leaves the hunt for the wave choice and lets the bot run into its 15 s without
  // a hunt. The second starts in a running hunt and gives the bot only 2 s.
  const Case cases[] = {
      {"key C\nwait 5.5\npress continuepressed\nwait 1\n", "bot",
       "bot: gave up: the hunt is not running (screen SelectWavePanel) for 15 s"},
      {"", "bot 2", "bot: gave up: no outcome within 2 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Harness h(HarnessOptions{.scene = "WaveMode", .sets = {{"Bag", "50"}, {"Ammo", "5"}, {"SceneName", "WaveMode"}},
                             .dev = true});
    std::string out = runScript(h, std::string(c.before) + c.step + "\nscreen\n");
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    EXPECT_NE(out.find("outcome=stopped "), std::string::npos) << out;
    // Takes the text from the last "screen=" on, which is the answer of the script's final line.
    // Each case must stay on the screen where the bot gave up.
    EXPECT_EQ(out.substr(out.rfind("screen=")), std::string(c.step) == "bot" ? "screen=SelectWavePanel\n" : "screen=GamePlay\n");
    // A press that fails is reported with its own line, so the word turns up in the output only
    // when one missed.
    EXPECT_EQ(out.find("press"), std::string::npos) << "every press reached its button: " << out;
  }
}

// A scripted press goes only where a tap would: the day's free spin over the menu takes it,
// and once the player closes that the same press starts the road.
TEST(ScriptRunner, APressReachesOnlyWhatATapOnThatSpotWouldHit) {
  Harness h(HarnessOptions{.scene = "MainMenu", .sets = {{"Claimed", "1"}}});
  // "visible" lists the popup along with the menu below it, while "screen" still names the menu
  // panel, so the first "screen" answer shows that the covered press did nothing.
  std::string out = runScript(h, "wait 4.5\nvisible\npress StartButton\nwait 0.5\nscreen\n"
                                 "press laterpressed\nwait 0.5\npress StartButton\nwait 0.5\nscreen\n");
  EXPECT_EQ(out, "visible=MainMenuPanel,FirstSpinPopup\n"
                 "script line 3: press StartButton: MainMenuPanel/StartButton covered by FirstSpinPopup\n"
                 "screen=MainMenuPanel\n"
                 "screen=SelectModePanel\n");
}

TEST(ScriptRunner, AFileThatIsNoScriptIsRefusedWithAClearError) {
  Harness h(menuOptions());
  const std::string longLine = h.dataDir() + "/long-line.txt";
  // The second line is one byte over the limit, and the short first line makes the report prove
  // that it counts lines. The unnamed stream closes at the end of the statement, so the file is
  // complete before it is loaded.
  std::ofstream(longLine) << "frames 1\n" << std::string(program::ScriptRunner::kMaxLineBytes + 1, 'x');
  const std::string huge = h.dataDir() + "/huge.txt";
  {
    // Each line is 9 bytes and one is written at n = 0, so the file ends just over the limit: a
    // limit of 100 would give 12 lines, 108 bytes. Its lines are short, so only the total size can
    // be the reason for refusal. The block closes the file before it is read.
    std::ofstream f(huge);
    for (std::size_t n = 0; n <= program::ScriptRunner::kMaxScriptBytes; n += 9) f << "frames 1\n";
  }
  struct Case {
    std::string path;
    std::string said;
  };
  // /dev/zero never ends and has no newline, so load has to stop at a limit of its own instead of
  // reading to the end first.
  for (const Case& c : {Case{h.dataDir() + "/no-such-script.txt", "cannot read"},
                        Case{"/dev/zero", "is longer than"},
                        Case{longLine, "script: line 2 of " + longLine + " is longer than"},
                        Case{huge, "bytes"}}) {
    std::ostringstream out;
    program::ScriptRunner script(h.runtime(), out);
    EXPECT_FALSE(script.load(c.path)) << c.path;
    EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace wf::test
