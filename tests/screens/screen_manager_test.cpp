#include "app/desktop_services.h"
#include "engine/core/services.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace wf::test {
namespace {

bool visible(Harness& h, const std::string& screen) { return h.shown(screen); }

// Tests build many runtimes in one process: each starts from what a fresh process holds, so
// nothing one test's run or hunt left behind reaches the next.
TEST(ProcessState, ANewRuntimeStartsFromAFreshProcess) {
  {
    // The inner block ends this harness before the next is built, so the values dirtied below can
    // reach the second one only through process state.
    Harness before(menuOptions());
    before.step();
    processState.run.splashShown = processState.run.started = processState.run.finished = true;
    processState.run.buttonPressed = true;
    processState.run.crowWarnings = 4;
    // Each field differs from its fresh value, the flock flag too: it is false here and has to be
    // true again below.
    processState.hunt = {7, 9, 3, 2, false, 5};
  }
  Harness h(menuOptions());
  EXPECT_TRUE(ScreenManager::Instance.exists());
  EXPECT_FALSE(ScreenManager::SplashShown || ScreenManager::Started || ScreenManager::Finished);
  EXPECT_FALSE(ButtonCommands::ButtonPressed);
  const HuntState& hunt = processState.hunt;
  EXPECT_EQ(processState.run.crowWarnings, 0);
  // The values left behind are all positive and cannot cancel out, so a zero sum proves that each
  // of the four counters was reset.
  EXPECT_EQ(hunt.killed + hunt.target + hunt.shotsFired + hunt.killsSinceLastShot, 0);
  EXPECT_TRUE(hunt.flockMaySpawn);
  EXPECT_EQ(hunt.miniGameDucksAlive, 0);
}

TEST(ScreenManager, SetActiveShowsOneChildAndRecordsIt) {
  Harness h(menuOptions());
  ASSERT_TRUE(ScreenManager::Instance.exists());
  // Returns the child it showed, so callers can go on to configure the screen; null means it was
  // not found.
  SceneObject* shown = ScreenManager::SetActive("Canvas", "SelectModePanel");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "SelectModePanel");
  EXPECT_TRUE(visible(h, "SelectModePanel"));
  EXPECT_FALSE(visible(h, "MainMenuPanel"));
  EXPECT_EQ(h.currentScreen(), "SelectModePanel");

  // The current screen again: hidden and shown, the name unchanged.
  ScreenManager::SetActive("Canvas", "SelectModePanel");
  EXPECT_TRUE(visible(h, "SelectModePanel"));
  EXPECT_EQ(h.currentScreen(), "SelectModePanel");
}

TEST(ScreenManager, PopupStaysOffTheRecordAndIsHiddenByTheNextScreen) {
  Harness h(menuOptions());
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  // A popup is laid over the current screen: nothing is hidden and the name stays. It needs no
  // closing of its own, because the next SetActive hides it along with the other children.
  ButtonCommands::popup("NotEnoughCoinsPopup");
  EXPECT_TRUE(visible(h, "NotEnoughCoinsPopup"));
  EXPECT_TRUE(visible(h, "MainMenuPanel"));
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");

  ScreenManager::SetActive("Canvas", "ExitPanel");
  EXPECT_FALSE(visible(h, "NotEnoughCoinsPopup"));
  EXPECT_EQ(h.currentScreen(), "ExitPanel");
}

TEST(ScreenManager, MissingChildHidesAllLogsAndKeepsTheCurrentScreen) {
  Harness h(menuOptions());
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  h.log().startCapture();
  // Hiding comes before the lookup fails, so a wrong name leaves the canvas blank while the
  // recorded name still says "MainMenuPanel".
  EXPECT_EQ(ScreenManager::SetActive("Canvas", "NoSuchPanel"), nullptr);
  EXPECT_TRUE(h.logged("error: Invalid name for parent or for : NoSuchPanel."));
  EXPECT_FALSE(visible(h, "MainMenuPanel"));
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");

  // GetChild writes both names to the log, and finds hidden children.
  h.log().startCapture();
  // Capture was restarted just above, so entries 0 and 1 belong to this call and not to the failed
  // SetActive.
  SceneObject* popup = ScreenManager::GetChild("Canvas", "NotEnoughCoinsPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->activeSelf());
  // Stops the test before the two index reads below could run past the end.
  ASSERT_GE(h.log().captured().size(), 2u);
  EXPECT_EQ(h.log().captured()[0], "Canvas");
  EXPECT_EQ(h.log().captured()[1], "NotEnoughCoinsPopup");
  // Names compare exactly.
  EXPECT_EQ(ScreenManager::GetChild("Canvas", "notenoughcoinspopup"), nullptr);
  // A parent that is not on screen is not found.
  EXPECT_EQ(ScreenManager::GetChild("NoCanvas", "MainMenuPanel"), nullptr);
}

TEST(ScreenManager, SecondLoadOfTheMenuKeepsTheFirstInstance) {
  Harness h(menuOptions(withSplash()));
  ScreenManager* first = ScreenManager::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(h.runtime().desktop().screenAwake);
  EXPECT_TRUE(h.runtime().desktop().fullScreen);
  // Outlasts the default 4 s splash, so SplashShown is set before the menu is loaded again.
  h.run(4.5);
  ASSERT_TRUE(ScreenManager::SplashShown);

  // The builder runs again and adds another ScreenManager, also set up with a splash. The first
  // instance has to survive the load and the newcomer has to go; SplashShown, already true, is
  // what keeps the splash from playing twice.
  h.engine().loadScene("Menu");
  h.step(2);
  EXPECT_EQ(ScreenManager::Instance.get(), first);
  int managers = 0;
  // Adds 1 for each object carrying a manager, so a duplicate that is no longer the Instance but
  // still exists would also be caught.
  h.engine().forEachObject([&](SceneObject& o) { managers += o.get<ScreenManager>() != nullptr; });
  EXPECT_EQ(managers, 1);
  // No splash this time: the menu stays as the scene built it.
  EXPECT_FALSE(visible(h, "Splash"));
  EXPECT_TRUE(visible(h, "MainMenuPanel"));
}

TEST(ScreenManager, SplashShowsForItsLifetimeThenTheTrigger) {
  Harness h(menuOptions(withSplash("MainMenuPanel", false, 2.0f)));
  h.step();
  EXPECT_TRUE(visible(h, "Splash"));
  EXPECT_FALSE(visible(h, "MainMenuPanel"));
  EXPECT_EQ(h.currentScreen(), "Splash");
  // The first step plus 1.9 s falls just short of the 2 s lifetime; the 0.2 s that follow carry it
  // past the end.
  h.run(1.9);
  EXPECT_FALSE(ScreenManager::SplashShown);
  h.run(0.2);
  EXPECT_TRUE(ScreenManager::SplashShown);
  EXPECT_FALSE(visible(h, "Splash"));
  EXPECT_TRUE(visible(h, "MainMenuPanel"));
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
}

TEST(ScreenManager, SplashLeadingToAScene) {
  struct Case {
    std::string trigger;
    std::string sceneAfter;
  };
  // An empty scene name leads nowhere, so "Menu" stays loaded; "Other" replaces it. Either way the
  // splash counts as shown once its 1 s is over.
  for (const Case& c : {Case{"", "Menu"}, Case{"Other", "Other"}}) {
    SCOPED_TRACE(c.trigger);
    Harness h(menuOptions(withSplash(c.trigger, true, 1.0f)));
    h.run(1.2);
    EXPECT_TRUE(ScreenManager::SplashShown);
    EXPECT_EQ(h.engine().activeSceneName(), c.sceneAfter);
    if (c.trigger.empty()) {
      // Nothing shown: the splash stays where it was and the screen name is the splash's.
      EXPECT_TRUE(visible(h, "Splash"));
      EXPECT_EQ(h.currentScreen(), "Splash");
    }
  }
}

// Counts commits so the play-state table can be checked for its "commit after every write".
class CountingPrefs : public Prefs {
 public:
  // Integers are really stored, since the play state is kept in an integer key. The float and
  // string getters return the fallback and their setters drop the value.
  int getInt(const std::string& k, int f) const override {
    auto it = ints.find(k);
    return it == ints.end() ? f : it->second;
  }
  float getFloat(const std::string&, float f) const override { return f; }
  std::string getString(const std::string&, const std::string& f) const override { return f; }
  // Raises the flag that commit() lowers. A write made after the last commit therefore leaves it
  // raised, which a count of commits alone would not reveal.
  void setInt(const std::string& k, int v) override { ints[k] = v; uncommitted = true; }
  void setFloat(const std::string&, float) override {}
  void setString(const std::string&, const std::string&) override {}
  bool hasKey(const std::string& k) const override { return ints.count(k) != 0; }
  void deleteKey(const std::string& k) override { ints.erase(k); }
  void deleteAll() override { ints.clear(); }
  bool commit() override { ++commits; uncommitted = false; return true; }
  std::map<std::string, int> ints;
  int commits = 0;
  bool uncommitted = false;
};

TEST(ScreenManager, PlayStateFlagsKeyAndTimeScale) {
  Harness h(menuOptions());
  CountingPrefs store;
  // Installs a pointer to a local object. It is taken out again at the end of the test, before the
  // store is destroyed.
  eng::installPrefs(&store);
  GameClock& clock = h.engine().clock();
  // One operation with the flags, stored key and time scale expected after it. A starting scale of
  // 0.5 is neither paused nor normal, so "left alone" can be told from "set to 0" or "set to 1".
  struct Row {
    void (*op)();
    bool started, finished;
    int key;
    float scaleBefore, scaleAfter;
  };
  const Row rows[] = {
      {&ScreenManager::GamePlay, true, false, 1, 0.5f, 1.0f},
      {&ScreenManager::Menu, false, false, 0, 0.5f, 0.5f},  // Menu leaves the time scale
      {&ScreenManager::GameOver, false, true, 0, 0.5f, 0.0f},
      {&ScreenManager::Menu, false, false, 0, 0.0f, 0.0f},
  };
  // The rows share state and their order matters: the first Menu has to clear the Started left by
  // GamePlay, and the second the Finished left by GameOver.
  for (const Row& r : rows) {
    clock.setTimeScale(r.scaleBefore);
    int commits = store.commits;
    r.op();
    EXPECT_EQ(ScreenManager::Started, r.started);
    EXPECT_EQ(ScreenManager::Finished, r.finished);
    // The fallback -1 is never an expected value, so a key that was not written cannot pass as 0.
    EXPECT_EQ(store.getInt("Started", -1), r.key);
    // Exactly one commit per operation: GamePlay takes the count from 0 to 1, and the fourth row
    // from 3 to 4.
    EXPECT_EQ(store.commits, commits + 1);
    EXPECT_FALSE(store.uncommitted);
    EXPECT_FLOAT_EQ(clock.timeScale(), r.scaleAfter);
  }
  ScreenManager::TimePause();
  EXPECT_EQ(clock.timeScale(), 0.0f);
  ScreenManager::TimeRelease();
  EXPECT_EQ(clock.timeScale(), 1.0f);
  eng::installPrefs(nullptr);
}

// Supplies a chosen platform name and data folder; the remaining services do nothing or report
// failure.
class FakePlatform : public AppServices {
 public:
  FakePlatform(std::string name, std::string folder) : name_(name), folder_(folder) {}
  void quit() override {}
  bool openUrl(const std::string&) override { return false; }
  std::string platformName() const override { return name_; }
  std::string dataFolder() const override { return folder_; }
  void keepScreenAwake(bool) override {}
  void setFullScreen(bool) override {}
  bool captureScreenshot(const std::string&) override { return false; }

 private:
  std::string name_, folder_;
};

// Android and desktop drop the last folder: "/a/b/files" becomes "/a/b", then "/x" is added. On
// iOS two levels go, "Data" and "Wildfowl.app", and "Documents" is put in their place.
TEST(ScreenManager, SavePathPerPlatform) {
  Harness h(menuOptions());
  struct Case {
    std::string platform, folder, expected;
  };
  const Case cases[] = {
      {"android", "/a/b/files", "/a/b/x"},
      {"ios", "/var/mobile/Containers/Data/Application/ID/Wildfowl.app/Data",
       "/var/mobile/Containers/Data/Application/ID/Documents/x"},
      {"desktop", "/home/p/.local/share/Wildfowl/Wildfowl", "/home/p/.local/share/Wildfowl/x"},
      // A folder without any '/' keeps the file inside it instead of failing.
      {"desktop", "data", "data/x"},
  };
  for (const Case& c : cases) {
    FakePlatform platform(c.platform, c.folder);
    eng::installApp(&platform);
    EXPECT_EQ(ScreenManager::GetSavePath("x"), c.expected) << c.platform << " " << c.folder;
  }
  // The last FakePlatform died with its loop pass, so the harness's own services go back in before
  // the harness shuts down.
  eng::installApp(&h.runtime().services());
}

TEST(BackTarget, GoBackShowsItsTarget) {
  Harness h(menuOptions());
  SceneObject* mode = ScreenManager::SetActive("Canvas", "SelectModePanel");
  ASSERT_NE(mode, nullptr);
  // The destination is taken from this field, not from a history: ExitPanel was never open in this
  // test.
  mode->get<BackTarget>()->goBackPanel = "ExitPanel";
  SceneObject* back = mode->get<BackTarget>()->GoBack();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name(), "ExitPanel");
  EXPECT_TRUE(visible(h, "ExitPanel"));
  EXPECT_FALSE(visible(h, "SelectModePanel"));
  EXPECT_EQ(h.currentScreen(), "ExitPanel");
}

}  // namespace
}  // namespace wf::test
