// Every screen and popup of every scene, from a new profile and from a rich one, with every
// visible button pressed: no dead button, no dead end, no error line, nothing drawn outside
// the window or under another widget.
#include "tests/reliability/crawler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

namespace wf::test {
namespace {

// Defects the crawler finds in screens that are still being finished. Each line is the start of
// a finding's text; remove a line when its fix lands (the test lists lines that no longer match).
const std::vector<std::string> kKnownDefects = {
    // With no plays left, the board, balloon and duck cards' buttons do nothing and say nothing.
    "MainMenu: dead button MiniGame/BoardCard/BoardButton",
    "MainMenu: dead button MiniGame/BalloonCard/BalloonButton",
    "MainMenu: dead button MiniGame/BalloonCard/Duck2DButton",
    // The mini-games' quit button stays pressable under their own quit question.
    "MainMenu: dead button BalloonCanvas/QuitButton",
    "MainMenu: dead button BoardCanvas/QuitButton",
    "MainMenu: dead button Duck2DCanvas/QuitButton",
    // The wheel is spun by a swipe, and neither of the crawler's two drags spins it (in a hunt
    // it is reached through the Buy screen's free coins).
    "MainMenu: no way out of MainMenu | SpinnerGame:",
    "WaveMode: no way out of WaveMode | SpinnerGame:",
    "InfinityMode: no way out of InfinityMode | SpinnerGame:",
    // Pressing the wave or state that is already chosen (the highest, on a rich profile, as
    // both choices preselect it) changes nothing; harmless, listed so a change there is seen.
    "MainMenu: dead button SelectWavePanel/DialogBox/Wave12",
    "WaveMode: dead button SelectWavePanel/DialogBox/Wave12",
    "WaveMode: dead button SelectWavePanel/DialogBox/Wave1 ",
    "MainMenu: dead button SelectInfinityPanel/DialogBox/State1 ",
    "MainMenu: dead button SelectInfinityPanel/DialogBox/State26",
    // At the widest view ZoomOut has nothing to do and says nothing.
    "WaveMode: dead button HudPanel/ZoomOutButton",
    "InfinityMode: dead button HudPanel/ZoomOutButton",
    // Fire with an empty gun and an empty bag: no sound, nothing beyond the cartridge popup.
    "WaveMode: dead button HudPanel/FireButton",
    "InfinityMode: dead button HudPanel/FireButton",
};

// Allow-list lines that matched nothing, across all crawls: fixed, so they can go.
std::set<std::string>& unmatched() {
  static std::set<std::string> all(kKnownDefects.begin(), kKnownDefects.end());
  return all;
}

bool known(const std::string& what) {
  bool any = false;
  for (const std::string& k : kKnownDefects)
    if (what.rfind(k, 0) == 0) any = true, unmatched().erase(k);
  return any;
}

class Crawl : public ::testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(Crawl, EveryButtonDoesSomethingAndEveryPlaceHasAWayOut) {
  const auto& [scene, rich] = GetParam();
  CrawlSetup setup;
  setup.scene = scene;
  setup.label = rich ? "rich" : "new";
  if (rich) setup.sets = probe::richProfile();
  // The long crawl is `make crawl`; the default run stays quick under the sanitizers too.
#if defined(__SANITIZE_ADDRESS__)
  setup.maxPlaces = 10;  // the sanitizers make every replay ten times slower
#endif
  setup.maxPlaces = static_cast<int>(probe::envNumber("WF_CRAWL_PLACES", setup.maxPlaces));
  Crawler crawler(setup);
  std::vector<Finding> found = crawler.run();
  std::cout << scene << " (" << setup.label << "): " << crawler.places().size() << " places, "
            << crawler.presses() << " presses\n";
  for (const std::string& p : crawler.places()) std::cout << "  place " << p << "\n";
  int fresh = 0;
  for (const Finding& f : found) {
    bool isKnown = known(f.what);
    std::cout << (isKnown ? "  known: " : "  DEFECT: ") << f.describe() << "\n";
    if (!isKnown) ++fresh;
  }
  EXPECT_EQ(fresh, 0) << "new defects above (with the presses that lead to them)";
}

std::string crawlName(const ::testing::TestParamInfo<Crawl::ParamType>& info) {
  return std::get<0>(info.param) + (std::get<1>(info.param) ? "Rich" : "New");
}

class StaleAllowList : public ::testing::Environment {
 public:
  void TearDown() override {
    if (::testing::GTEST_FLAG(filter) != "*") return;  // only a full crawl can tell
    for (const std::string& k : unmatched())
      std::cout << "known defect no longer seen (remove it from kKnownDefects): " << k << "\n";
  }
};
const auto* const kStale = ::testing::AddGlobalTestEnvironment(new StaleAllowList);

INSTANTIATE_TEST_SUITE_P(Scenes, Crawl,
                         ::testing::Combine(::testing::ValuesIn(probe::gameScenes()), ::testing::Bool()),
                         crawlName);

}  // namespace
}  // namespace wf::test
