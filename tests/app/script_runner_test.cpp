#include "app/script_runner.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace wf::test {
namespace {

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Runs a script to its end the way the headless program does.
std::string runScript(Harness& h, const std::string& text, long* framesRun = nullptr) {
  std::ostringstream out;
  program::ScriptRunner script(h.runtime(), out);
  script.setLines(lines(text));
  long frames = 0;
  for (;;) {
    script.tick();
    if (script.done()) break;
    h.step();
    ++frames;
  }
  if (framesRun) *framesRun = frames;
  return out.str();
}

void registerStart() {
  TransitionManager::registerCommand("TestStart", [](TransitionManager&, SceneObject&,
                                                     ButtonTransition&) {
    TransitionManager::showBack("SelectModePanel", "MainMenuPanel");
  });
}

TEST(ScriptRunner, StepsPressReadAndReportWhatCannotRun) {
  HarnessOptions o = menuOptions();
  o.sets = {{"Energy", "3"}, {"Ratio", "0.5"}, {"Name", "Bob"}};
  Harness h(o);
  registerStart();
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
  runScript(h, "frames 10\nwait 0.5\nframes 0\nwait 0\n", &frames);
  EXPECT_EQ(frames, 40);
  // A stopped game clock does not hold a wait.
  h.engine().clock().setTimeScale(0);
  runScript(h, "wait 1\n", &frames);
  EXPECT_EQ(frames, 60);
}

TEST(ScriptRunner, KeysReachTheGameForOneFrameWithDeveloperKeys) {
  HarnessOptions o = menuOptions();
  o.dev = true;
  Harness h(o);
  int downs = 0;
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
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(ScriptRunner, MissingFileIsReported) {
  Harness h(menuOptions());
  std::ostringstream out;
  program::ScriptRunner script(h.runtime(), out);
  EXPECT_FALSE(script.load(h.dataDir() + "/no-such-script.txt"));
  EXPECT_NE(out.str().find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace wf::test
