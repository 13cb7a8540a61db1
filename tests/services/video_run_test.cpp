// A player's run with the free videos, on the house ads of the desktop: a new profile claims its
// first-time reward, then watches three videos from the menu's "Free video" button, each to the
// end of its countdown, and is paid 50 coins, 1 energy and 10 cartridges in turn, each with its
// own reward notice. With the network off the same player is never offered a video: not on the
// menu, not among the ways to earn coins, not in the mini-game hub, and nothing waits for one.
// The same run as a script through the real program, so it can be shown from the command line.
#include "app/ui_survey.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace wf::test {
namespace {

// A player who has hunted once ("PlusBtn": the top bar's "+" offers are out), otherwise new.
std::unique_ptr<Harness> newPlayer(bool network) {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.standIns = true;
  o.adsNetwork = network;
  o.sets = {{"PlusBtn", "1"}};
  return std::make_unique<Harness>(o);
}

// The visible buttons carrying command `id`, as a player can see them.
int visibleWithId(Harness& h, const std::string& id) {
  int n = 0;
  for (const program::ButtonInfo& b : program::visibleButtons(h.engine())) n += b.id == id;
  return n;
}

// A tap on the button `press ID` would take, checked to be reachable by a finger, then the press
// left to run its course.
void tapId(Harness& h, const std::string& id) {
  std::string why;
  SceneObject* b = program::buttonForId(h.engine(), id, why);
  ASSERT_NE(b, nullptr) << id << ": " << why;
  EXPECT_TRUE(program::reachableByTap(*b)) << id << " is covered";
  ASSERT_EQ(uiInput().tap(b), PressResult::Clicked) << id;
  h.run(0.5);
}

// Past the splash, the first-time offer claimed without a video, the free spin kept for later.
void claimFirstTimeReward(Harness& h, const std::string& offer, const std::string& claim) {
  h.run(4.5);
  ASSERT_TRUE(h.shown(offer)) << offer;
  tapId(h, claim);
  EXPECT_EQ(h.prefs().getInt("Claimed"), 1);
  EXPECT_EQ(h.prefs().getInt("Bag"), 7);
  EXPECT_EQ(h.prefs().getInt("BulletStock"), 93);
  if (h.shown("FirstSpinPopup")) {
    ASSERT_EQ(h.press("FirstSpinPopup/LaterButton"), PressResult::Clicked);
    h.run(0.5);
  }
  ASSERT_EQ(h.currentScreen(), "MainMenuPanel");
}

TEST(VideoRun, ANewPlayerClaimsThenThreeFreeVideosPayCoinsEnergyAndCartridgesInTurn) {
  auto h = newPlayer(true);
  claimFirstTimeReward(*h, "RewardPanel", "ClaimsButton");
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h->prefs().getInt("Energy"), 7);

  struct Video {
    const char* notice;
    const char* amount;
    int coins, energy, stock, next;
  };
  const Video videos[] = {{"VideoRewardCoins", "+50", 50, 7, 93, 1},
                          {"VideoRewardEnergy", "+1", 50, 8, 93, 2},
                          {"VideoRewardBullets", "+10", 50, 8, 103, 0}};
  for (const Video& v : videos) {
    SCOPED_TRACE(v.notice);
    ASSERT_TRUE(h->runUntil([] { return controller()->IsRewardedLoaded(); }, 5));
    ASSERT_EQ(visibleWithId(*h, "VideoAd"), 1) << "the menu offers its free video";
    const int coins = h->prefs().getInt("TOTAL_COIN_KEY");
    ASSERT_NO_FATAL_FAILURE(tapId(*h, "VideoAd"));
    ASSERT_TRUE(visiblePath(*h, "AdCanvas/rewarded"));
    // Nothing is paid while the countdown runs; it pays once at its end and closes.
    h->run(4.0);
    EXPECT_TRUE(visiblePath(*h, "AdCanvas/rewarded"));
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), coins);
    ASSERT_TRUE(h->runUntil([&] { return !visiblePath(*h, "AdCanvas/rewarded"); }, 2));
    h->step();
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), v.coins);
    EXPECT_EQ(h->prefs().getInt("Energy"), v.energy);
    EXPECT_EQ(h->prefs().getInt("BulletStock"), v.stock);
    EXPECT_EQ(h->prefs().getInt("videoindex"), v.next);
    ASSERT_EQ(h->currentScreen(), v.notice);
    EXPECT_EQ(h->get<Text>(std::string(v.notice) + "/Amount")->text, v.amount);
    // The read-outs of the menu say the same once the notice is collected.
    ASSERT_NO_FATAL_FAILURE(tapId(*h, "BackButton"));
    EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
    EXPECT_EQ(h->get<Text>("MainMenuPanel/TopBar/CoinsBox/CoinsText")->text,
              std::to_string(v.coins));
    EXPECT_EQ(h->get<Text>("MainMenuPanel/TopBar/EnergyBox/EnergyText")->text,
              std::to_string(v.energy) + " / 7");
    EXPECT_EQ(h->get<Text>("MainMenuPanel/TopBar/BulletsBox/BulletsText")->text,
              std::to_string(v.stock));
  }
  EXPECT_EQ(linesWith(analyticsLines(*h), "\"event\":\"Video_ad\""), 3);

  // The two other places a video is offered show it while one is ready.
  tapId(*h, "CoinsPlusButton");
  ASSERT_EQ(h->currentScreen(), "CoinsPanel");
  EXPECT_EQ(visibleWithId(*h, "FreeCoinVideo"), 1);
  tapId(*h, "BackButton");
  ASSERT_EQ(h->prefs().getInt("SpinnerGame"), 1) << "the first spin is a play waiting";
  tapId(*h, "MiniGameButton");
  ASSERT_TRUE(h->shown("MiniGame"));
  EXPECT_TRUE(h->shown("MiniGame/VideoAdButton"));
}

TEST(VideoRun, WithTheNetworkOffNoVideoIsOfferedAnywhereAndNothingWaits) {
  auto h = newPlayer(false);
  // The plain offer, not the one with a video, and its claim pays at once.
  claimFirstTimeReward(*h, "RewardPanel 2", "Claimsthanks");
  EXPECT_FALSE(h->shown("RewardPanel"));
  EXPECT_EQ(gameClock().timeScale(), 1.0f);

  // A player looks a while at the menu: no video button, however long the wait.
  for (int look = 0; look < 4; ++look) {
    h->run(5);
    EXPECT_EQ(visibleWithId(*h, "VideoAd"), 0) << "the menu's Free video after " << 5 * (look + 1) << " s";
    EXPECT_FALSE(h->shown("MainMenuPanel/VideoAdButton"));
  }
  // The coins screen and the ways to earn coins list no video row.
  tapId(*h, "CoinsPlusButton");
  ASSERT_EQ(h->currentScreen(), "CoinsPanel");
  EXPECT_EQ(visibleWithId(*h, "FreeCoinVideo"), 0);
  EXPECT_EQ(visibleWithId(*h, "EarnFreeCoinsButton"), 1);
  tapId(*h, "EarnFreeCoinsButton");
  ASSERT_EQ(h->currentScreen(), "EarnFreeCoinsPanel");
  EXPECT_EQ(visibleWithId(*h, "FreeCoinVideo"), 0);
  tapId(*h, "BackButton");
  tapId(*h, "BackButton");
  ASSERT_EQ(h->currentScreen(), "MainMenuPanel");
  // The hub, reached with the first spin's play: its free gift is not there either.
  tapId(*h, "MiniGameButton");
  ASSERT_TRUE(h->shown("MiniGame"));
  EXPECT_FALSE(h->shown("MiniGame/VideoAdButton"));
  EXPECT_EQ(visibleWithId(*h, "VideoAd"), 0);

  // Nothing stood still or covered the game on the way.
  for (const char* ad : {"AdCanvas/banner", "AdCanvas/interstitial", "AdCanvas/rewarded"})
    EXPECT_FALSE(visiblePath(*h, ad)) << ad;
  EXPECT_EQ(gameClock().timeScale(), 1.0f);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h->prefs().getInt("videoindex"), 0);
}

struct ProgramRun {
  int status = -1;
  std::string out;
};

ProgramRun runScript(const std::string& script, const std::string& flags) {
  const TempFolder kept;  // removed when the test ends
  const std::string& data = kept.path();
  std::string cmd = std::string(WF_BINARY) + " --headless --data " + data + " " + flags +
                    " --script " + WF_SOURCE_DIR + "/tests/scripts/" + script + " 2>/dev/null";
  ProgramRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 256> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::filesystem::remove_all(data);
  return r;
}

// The script prints what the player saw after each video; its lines are the proof on the
// command line.
TEST(VideoRun, TheScriptShowsTheSameRunThroughTheProgram) {
  ProgramRun on = runScript("video_run.txt", "");
  EXPECT_EQ(on.status, 0) << on.out;
  EXPECT_EQ(on.out,
            "screen=MainMenuPanel\n"
            "Claimed=1\n"
            "screen=VideoRewardCoins\nTOTAL_COIN_KEY=50\nEnergy=7\nBulletStock=93\nvideoindex=1\n"
            "screen=VideoRewardEnergy\nTOTAL_COIN_KEY=50\nEnergy=8\nBulletStock=93\nvideoindex=2\n"
            "screen=VideoRewardBullets\nTOTAL_COIN_KEY=50\nEnergy=8\nBulletStock=103\nvideoindex=0\n"
            "screen=MainMenuPanel\n");

  // With the network off the plain offer is claimed and no video button can be pressed.
  ProgramRun off = runScript("video_run_ads_off.txt", "--ads off --set PlusBtn=1");
  EXPECT_EQ(off.status, 0) << off.out;
  EXPECT_NE(off.out.find("Claimed=1\n"), std::string::npos) << off.out;
  EXPECT_NE(off.out.find("press VideoAd: "), std::string::npos) << off.out;
  EXPECT_EQ(off.out.find("id=VideoAd "), std::string::npos) << off.out;
  EXPECT_EQ(off.out.find("id=FreeCoinVideo "), std::string::npos) << off.out;
  EXPECT_EQ(off.out.find("TOTAL_COIN_KEY=50"), std::string::npos) << off.out;
  EXPECT_NE(off.out.find("visible=MiniGame\n"), std::string::npos) << off.out;
}

}  // namespace
}  // namespace wf::test
