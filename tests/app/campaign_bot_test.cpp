// The campaign bot from a new profile: it takes the road a player takes from the menu (the
// first-time reward, the lake, the newest wave), passes the first wave, and when it ends, ends
// with one campaign line saying where it stopped.
#include "app/campaign_bot.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace wf::test {
namespace {

TEST(CampaignBot, TakesTheRoadFromTheMenuAndEndsWithOneCampaignLine) {
  Harness h("MainMenu");
  std::ostringstream out;
  ASSERT_TRUE(program::attachCampaignBot(h.runtime(), out));
  // Half an hour of play: the first waves, whatever the energy allows.
  for (int f = 0; f < 60 * 60 * 30 && !h.runtime().quitRequested(); ++f) h.step();
  const std::string text = out.str();
  EXPECT_NE(text.find("outcome=pass mode=wave level=1 "), std::string::npos) << text;
  if (h.runtime().quitRequested()) {
    const auto last = text.rfind("campaign result=");
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_EQ(text.find('\n', last), text.size() - 1) << "the campaign line comes last: " << text;
    if (text.find("result=stuck", last) != std::string::npos) {
      EXPECT_NE(text.find(" at=", last), std::string::npos) << text;
    }
  }
  // The first steps of the road, whatever stops it later.
  EXPECT_TRUE(h.prefs().hasKey("Claimed")) << text;
  EXPECT_EQ(h.prefs().getString("SceneName"), "WaveMode") << text;
  // The starter kit's free spin is played from the menu, with the mini-game bot's line.
  EXPECT_NE(text.find(" game=spinner "), std::string::npos) << text;
  // Every hunt line carries the economy after it.
  for (std::size_t at = text.find("outcome="); at != std::string::npos; at = text.find("outcome=", at + 1)) {
    const std::string line = text.substr(at, text.find('\n', at) - at);
    if (line.find(" game=") != std::string::npos) continue;  // a mini-game's line
    EXPECT_NE(line.find(" time_left="), std::string::npos) << line;
    EXPECT_NE(line.find(" energy="), std::string::npos) << line;
    EXPECT_NE(line.find(" stock="), std::string::npos) << line;
  }
}

TEST(CampaignBot, OnlyFromTheMenu) {
  Harness h("WaveMode");
  std::ostringstream out;
  EXPECT_FALSE(program::attachCampaignBot(h.runtime(), out));
}

}  // namespace
}  // namespace wf::test
