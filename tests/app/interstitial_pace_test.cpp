// How often a player sees an interstitial: the campaign bot plays 22 hunts from a new profile on
// the desktop's house ads with their default frequency cap; none comes in the first 5 minutes
// and no two come within 3 minutes of each other.
#include "app/campaign_bot.h"
#include "engine/services/house_ads.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

namespace wf::test {
namespace {

int huntLines(const std::string& text) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    n += line.rfind("outcome=", 0) == 0 && line.find(" game=") == std::string::npos;
  return n;
}

TEST(InterstitialPace, TwentyTwoBotHuntsFromANewProfileSeeNoneEarlyAndAtMostOnePerThreeMinutes) {
  constexpr double kGap = eng::HouseAds::kDefaultInterstitialGap;
  constexpr double kFirst = eng::HouseAds::kFirstPlayHold;
  constexpr int kHunts = 22;
  Harness h(HarnessOptions{.scene = "MainMenu", .standIns = true});  // the default cap
  std::ostringstream out;
  ASSERT_TRUE(program::attachCampaignBot(h.runtime(), out));
  std::vector<double> shown;  // seconds of play at each interstitial's opening
  bool up = false;
  double t = 0;
  int hunts = 0;
  for (int f = 0; hunts < kHunts && t < 6 * 3600 && !h.runtime().quitRequested(); ++f) {
    h.step();
    t += Harness::kFrame;
    SceneObject* ad = h.findPath("AdCanvas/interstitial");
    const bool now = ad && ad->visible();
    if (now && !up) shown.push_back(t);
    up = now;
    if (f % 60 == 0) hunts = huntLines(out.str());
  }
  ASSERT_EQ(hunts, kHunts) << out.str();
  double closest = 1e9;
  for (std::size_t i = 1; i < shown.size(); ++i) closest = std::min(closest, shown[i] - shown[i - 1]);
  std::cout << "interstitials=" << shown.size() << " hunts=" << hunts << " play_seconds=" << t
            << " first_at=" << (shown.empty() ? 0.0 : shown.front())
            << " closest_gap=" << (shown.size() > 1 ? closest : 0.0) << "\n";
  ASSERT_FALSE(shown.empty()) << "the ads still come";
  EXPECT_LE(kFirst + (shown.size() - 1) * kGap, t);
  if (!shown.empty()) {
    EXPECT_GE(shown.front(), kFirst);
  }
  if (shown.size() > 1) {
    EXPECT_GE(closest, kGap);
  }
}

}  // namespace
}  // namespace wf::test
