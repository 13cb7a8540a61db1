// Whole-game runs on a disk that misbehaves: the player reads it on screen as it happens, the
// game goes on, and the last save that worked is still there afterwards.
#include "app/store_notice.h"
#include "app/ui_survey.h"
#include "engine/store/fault_vfs.h"
#include "engine/store/sqlite_prefs.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wf::test {
namespace {

namespace faults = eng::faults;

struct FaultLayer {
  FaultLayer() { faults::install(); }
  ~FaultLayer() { faults::uninstall(); }
};

struct Folder {
  std::string path = makeTempFolder("wf-notice-");
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::string bannerText(Harness& h) {
  SceneObject* b = h.findPath("StoreNoticeCanvas/Banner");
  if (!b || !b->visible()) return "";
  return b->findChild("Message")->get<Text>()->text;
}

int storedCoins(const std::string& folder) {
  auto opened = eng::SqlitePrefs::open(folder, [](const std::string&) {});
  return opened.store->getInt("TOTAL_COIN_KEY");
}

TEST(StoreNotice, FullDiskDuringAHuntIsShownAtOnceAndTheLastSaveSurvives) {
  Folder dir;
  FaultLayer layer;
  {
    Harness h(HarnessOptions{.scene = "WaveMode", .sets = {{"TOTAL_COIN_KEY", "40"}, {"Bag", "7"}},
                             .dataDir = dir.path});
    h.step(10);
    EXPECT_EQ(bannerText(h), "");
    faults::set(faults::Mode::DiskFull);
    h.prefs().setInt("TOTAL_COIN_KEY", 55);
    ASSERT_EQ(h.press("HudPanel/PauseButton"), PressResult::Clicked);  // pausing saves
    h.run(0.5);
    EXPECT_NE(bannerText(h).find("disk is full"), std::string::npos) << bannerText(h);
    auto shown = program::visibleScreens(h.engine());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "StoreNotice:Banner"), shown.end());
    // The game goes on: the pause screen works, the banner goes by itself.
    EXPECT_EQ(h.currentScreen(), "PausedPanel");
    h.run(program::StoreNotice::kShownSeconds + 0.5);
    EXPECT_EQ(bannerText(h), "");
    // Told once: the next refused save says nothing new.
    ASSERT_EQ(h.press("PausedPanel/ResumeButton"), PressResult::Clicked);
    h.run(0.5);
    EXPECT_EQ(bannerText(h), "");
  }
  faults::set(faults::Mode::None);
  EXPECT_EQ(storedCoins(dir.path), 40);
}

TEST(StoreNotice, ReadOnlyFolderShowsTheStoredProgressAndSaysItIsNotKept) {
  Folder dir;
  {
    Harness h(HarnessOptions{.scene = "WaveMode", .sets = {{"TOTAL_COIN_KEY", "250"}},
                             .dataDir = dir.path});
  }
  FaultLayer layer;
  faults::set(faults::Mode::ReadOnlyFolder);
  {
    Harness h(HarnessOptions{.scene = "WaveMode", .dataDir = dir.path});
    h.step();
    EXPECT_EQ(h.prefs().getInt("TOTAL_COIN_KEY"), 250);
    EXPECT_NE(bannerText(h).find("cannot be saved"), std::string::npos) << bannerText(h);
    EXPECT_EQ(h.prefs().saveProblem(), bannerText(h));
    // The banner closes on OK, and stays closed across a scene load.
    ASSERT_EQ(h.press("StoreNoticeCanvas/Banner/OkButton"), PressResult::NotFound);  // not under Canvas
    ASSERT_EQ(uiInput().click(h.findPath("StoreNoticeCanvas/Banner/OkButton")), PressResult::Clicked);
    EXPECT_EQ(bannerText(h), "");
    h.load("InfinityMode");
    h.step();
    EXPECT_NE(h.findPath("StoreNoticeCanvas"), nullptr);
    EXPECT_EQ(bannerText(h), "");
  }
  faults::set(faults::Mode::None);
  EXPECT_EQ(storedCoins(dir.path), 250);
}

}  // namespace
}  // namespace wf::test
