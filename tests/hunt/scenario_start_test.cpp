// A hunt started straight from the command line, and the state result's continue button.
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Both hunt scenes are started directly, with no menu scene before them, so the values checked
// here have to be in the profile by the time the harness is built; no frame is stepped first.
TEST(ScenarioStart, AHuntStartedOnANewProfileInstallsWhatTheMenuWouldAndNamesItsScene) {
  for (const char* scene : {"WaveMode", "InfinityMode"}) {
    SCOPED_TRACE(scene);
    resetProcessState();
    HarnessOptions o;
    o.scene = scene;
    Harness h(o);
    EXPECT_EQ(h.prefs().getString("SceneName"), scene);
    EXPECT_FLOAT_EQ(h.prefs().getFloat("Music"), 1.0f);
    EXPECT_FLOAT_EQ(h.prefs().getFloat("Sound"), 1.0f);
    EXPECT_EQ(h.prefs().getInt("Energy"), 7);
    EXPECT_EQ(h.prefs().getInt("StateIndex"), 1);
    EXPECT_EQ(h.prefs().getInt("LastStateUnlocked"), 1);
    EXPECT_EQ(h.prefs().getInt("SelectedBagIndex"), -1);
  }
  // A profile that has its values keeps them.
  resetProcessState();
  // Music 0.25 and Energy 2 differ from the installed 1.0 and 7, so overwriting either would show.
  // SceneName is the exception: the stored InfinityMode must give way to the WaveMode really
  // started.
  HarnessOptions o;
  o.scene = "WaveMode";
  o.sets = {{"Music", "0.25"}, {"Energy", "2"}, {"SceneName", "InfinityMode"}};
  Harness h(o);
  EXPECT_FLOAT_EQ(h.prefs().getFloat("Music"), 0.25f);
  EXPECT_EQ(h.prefs().getInt("Energy"), 2);
  EXPECT_EQ(h.prefs().getString("SceneName"), "WaveMode") << "the scene it really starts";
}

// The result screen is put up by hand instead of playing wave 3 through. The checks follow the
// press with no frame between, so the click itself must switch the screen and record the ad
// context.
TEST(ScenarioStart, TheStateResultContinuesToTheStateChoiceWithItsAdContext) {
  auto h = huntHarness("InfinityMode", 3, plentyOfCartridges());
  h->step();
  ScreenManager::Menu();
  ScreenManager::SetActive("Canvas", "StateCompletedMessage");
  h->ads().interstitial = true;
  ASSERT_EQ(h->press("StateCompletedMessage/ContinueButton"), PressResult::Clicked);
  EXPECT_EQ(h->currentScreen(), "SelectInfinityPanel");
  EXPECT_EQ(h->prefs().getString("AdScreen"), "InfinityPassMenu");
  EXPECT_TRUE(analyticsHas(*h, "Continue_ad"));
}

}  // namespace
}  // namespace wf::test
