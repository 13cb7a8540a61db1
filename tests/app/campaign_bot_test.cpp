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
  // The lake first; the jungle only once all its waves are open.
  const bool jungle = h.prefs().getString("SceneName") == "InfinityMode";
  EXPECT_TRUE(h.prefs().getString("SceneName") == "WaveMode" || jungle) << text;
  if (jungle) {
    EXPECT_EQ(h.prefs().getInt("LastLevelUnlocked"), 11) << text;
  }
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

// A profile that has passed the lake and bought the jungle, with the starter kit claimed.
std::vector<std::pair<std::string, std::string>> jungleProfile(int state, int capacity, int index,
                                                               int stock, int coins) {
  return {{"Claimed", "1"},          {"firsttime", "0"},
          {"lastplayed", "1"},       {"LastLevelUnlocked", "11"},
          {"Map2Unlocked", "1"},     {"LastStateUnlocked", std::to_string(state)},
          {"StateIndex", std::to_string(state)}, {"BagCapacity", std::to_string(capacity)},
          {"Index", std::to_string(index)}, {"Bag", "0"},
          {"BulletStock", std::to_string(stock)}, {"TOTAL_COIN_KEY", std::to_string(coins)},
          {"Energy", "7"},           {"Weapon1Unlocked", "1"},
          {"Bag1", "1"}};
}

std::string runCampaign(Harness& h, double maxSeconds) {
  std::ostringstream out;
  EXPECT_TRUE(program::attachCampaignBot(h.runtime(), out));
  for (int f = 0; f < 60 * maxSeconds && !h.runtime().quitRequested(); ++f) h.step();
  return out.str();
}

TEST(CampaignBot, RefillsAnEmptyBagInTheHuntAndPassesAStateLargerThanTheBag) {
  // State 11 wants 110 ducks; the bag holds 15 and the stock 20: the rest is bought in the hunt.
  Harness h({.scene = "MainMenu", .sets = jungleProfile(11, 15, 0, 20, 3000)});
  const std::string text = runCampaign(h, 1800);
  const auto pass = text.find("outcome=pass mode=state level=11 ");
  ASSERT_NE(pass, std::string::npos) << text;
  // One hunt, not one a bag: no other state-11 hunt came before the pass.
  EXPECT_EQ(text.find("mode=state level=11 "), pass + std::string("outcome=pass ").size()) << text;
  const std::string line = text.substr(pass, text.find('\n', pass) - pass);
  EXPECT_NE(line.find("kills=110 "), std::string::npos) << line;
  EXPECT_GE(h.prefs().getInt("LastStateUnlocked"), 12) << text;
}

TEST(CampaignBot, TheLastStatePassedAtItsTargetEndsTheCampaign) {
  Harness h({.scene = "MainMenu", .sets = jungleProfile(26, 100, 3, 100, 20000)});
  const std::string text = runCampaign(h, 3 * 3600);
  EXPECT_NE(text.find("outcome=pass mode=state level=26 kills=260 target=260 "), std::string::npos)
      << text;
  const auto last = text.rfind("campaign result=done ");
  ASSERT_NE(last, std::string::npos) << text;
  EXPECT_NE(text.find(" last_state_passed=1 ", last), std::string::npos) << text;
  EXPECT_NE(text.find(" energy_waited=", last), std::string::npos) << text;
}

TEST(CampaignBot, OnlyFromTheMenu) {
  Harness h("WaveMode");
  std::ostringstream out;
  EXPECT_FALSE(program::attachCampaignBot(h.runtime(), out));
}

}  // namespace
}  // namespace wf::test
