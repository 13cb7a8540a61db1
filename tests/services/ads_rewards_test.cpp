// The rewarded videos: the payout rotation through "videoindex" (also across runs), the coins
// video, the first-time video, and one payout per watched video whatever the network sends.
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// The three saved balances a video can pay into, read together so that one payout can be checked
// against all of them at once.
struct Wallet {
  int coins, energy, stock;
};

// Reads the saved preferences and not the controller, so a test sees what was really stored. The
// values are matched to the fields of Wallet by position, and since all three are ints, a swapped
// order would still compile.
Wallet wallet(Harness& h) {
  return {h.prefs().getInt("TOTAL_COIN_KEY"), h.prefs().getInt("Energy"),
          h.prefs().getInt("BulletStock")};
}

TEST(AdRewards, ThreeVideosPayCoinsEnergyAndCartridgesThenTheRotationStartsAgain) {
  auto h = serviceHarness({.sets = {{"Energy", "7"}}});
  readyAds(*h);
  // Balances are running totals after the video, not what it paid. "next" is the "videoindex"
  // saved afterwards: kind 0 pays 50 coins and leaves 1, kind 1 pays one energy and leaves 2, kind
  // 2 pays 10 cartridges and leaves 0, so the fourth video brings the coins to 100.
  struct Step { int coins, energy, stock; const char* panel; int next; };
  // With "Energy" at 7 the energy video leaves 8: a video is not capped by the refill limit.
  for (Step s : {Step{50, 7, 0, "VideoRewardCoins", 1}, Step{50, 8, 0, "VideoRewardEnergy", 2},
                 Step{50, 8, 10, "VideoRewardBullets", 0}, Step{100, 8, 10, "VideoRewardCoins", 1}}) {
    SCOPED_TRACE(s.panel);
    pressMenu(*h, "VideoAd");
    watchVideo(*h);
    Wallet w = wallet(*h);
    EXPECT_EQ(w.coins, s.coins);
    EXPECT_EQ(w.energy, s.energy);
    EXPECT_EQ(w.stock, s.stock);
    EXPECT_EQ(h->currentScreen(), s.panel);
    EXPECT_EQ(h->prefs().getInt("videoindex"), s.next);
    // The reward panel leads back to where the player was.
    ASSERT_EQ(h->press(std::string(s.panel) + "/BackButton"), PressResult::Clicked);
    h->run(0.5);
    EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
  }
  EXPECT_EQ(eventCount(*h, "Video_ad"), 4);
  EXPECT_EQ(eventCount(*h, "CoinReward"), 2);
  EXPECT_EQ(eventCount(*h, "EnergyReward"), 1);
  EXPECT_EQ(eventCount(*h, "BulletReward"), 1);
  EXPECT_EQ(h->ads().count("showRewarded"), 4);
  // The network's own reward is 1 coin, as watchVideo() sends it, and it is only logged: the 50
  // coins paid do not come from that amount.
  EXPECT_TRUE(h->logged("HandleRewardBasedVideoRewarded event received for 1 coins"));
}

TEST(AdRewards, TheRotationGoesOnInTheNextRun) {
  const TempFolder kept;  // removed when the test ends
  const std::string& folder = kept.path();
  {
    // The inner block ends this run before the second harness opens the same folder, so the two
    // are never alive together and the index has to come back from the saved data.
    auto h = serviceHarness({.dataDir = folder});
    readyAds(*h);
    pressMenu(*h, "VideoAd");
    watchVideo(*h);
    EXPECT_EQ(h->prefs().getInt("videoindex"), 1);
  }
  auto h = serviceHarness({.dataDir = folder});
  readyAds(*h);
  // Checked before any video of this run: the controller has already taken up the saved 1, so the
  // next payout is energy and not a second round of coins.
  EXPECT_EQ(controller()->index, 1);
  int energy = h->prefs().getInt("Energy");
  pressMenu(*h, "VideoAd");
  watchVideo(*h);
  EXPECT_EQ(h->prefs().getInt("Energy"), energy + 1);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 50);
  EXPECT_EQ(h->prefs().getInt("videoindex"), 2);
}

// The saved 2 would have paid cartridges. The coins video pays 50 coins instead and leaves the
// index at 1, just as if kind 0 had been due, so the ordinary video after it pays one energy.
TEST(AdRewards, TheCoinsVideoPaysCoinsWhateverTheRotationSaysAndTheRotationGoesOnFromThere) {
  auto h = serviceHarness({.sets = {{"videoindex", "2"}}});
  readyAds(*h);
  pressMenu(*h, "FreeCoinVideo");
  watchVideo(*h);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 50);
  EXPECT_EQ(h->prefs().getInt("BulletStock"), 0);
  EXPECT_EQ(h->prefs().getInt("videoindex"), 1);
  ASSERT_EQ(h->press("VideoRewardCoins/BackButton"), PressResult::Clicked);
  h->run(0.5);
  pressMenu(*h, "VideoAd");
  int energy = h->prefs().getInt("Energy");
  watchVideo(*h);
  EXPECT_EQ(h->prefs().getInt("Energy"), energy + 1);
}

// Index 1 would pay one energy, so an unchanged balance shows that "firsttime" held the payout
// back. The same video clears the flag and leaves the index at 1, which is why the second video
// can pay that energy.
TEST(AdRewards, TheFirstTimeVideoPaysNothingAndLeavesTheRotationAlone) {
  auto h = serviceHarness({.sets = {{"videoindex", "1"}, {"firsttime", "1"}}});
  readyAds(*h);
  Wallet before = wallet(*h);
  controller()->ShowRewardedAd();
  watchVideo(*h);
  Wallet after = wallet(*h);
  EXPECT_EQ(after.coins, before.coins);
  EXPECT_EQ(after.energy, before.energy);
  EXPECT_EQ(h->prefs().getInt("firsttime"), 0);
  EXPECT_EQ(h->prefs().getInt("videoindex"), 1);
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
  // The next video pays as the rotation says.
  watchVideo(*h);
  EXPECT_EQ(h->prefs().getInt("Energy"), before.energy + 1);
}

// Every case gets a fresh harness with the index at 0, so its first payout is 50 coins. A reward
// counts only for a video that was opened, and repeated notices for the same video add nothing.
TEST(AdRewards, OneVideoPaysOnceWhateverOrderAndHowOftenItsNoticesCome) {
  using E = AdEvent;
  struct Case {
    const char* name;
    std::vector<E> notices;
    int coins;
  };
  for (const Case& c : {
           Case{"earned then closed", {E::RewardedOpened, E::RewardedEarned, E::RewardedClosed}, 50},
           Case{"closed then earned", {E::RewardedOpened, E::RewardedClosed, E::RewardedEarned}, 50},
           Case{"earned twice", {E::RewardedOpened, E::RewardedEarned, E::RewardedEarned, E::RewardedClosed}, 50},
           Case{"closed twice around it", {E::RewardedOpened, E::RewardedClosed, E::RewardedEarned, E::RewardedClosed, E::RewardedEarned}, 50},
           Case{"closed early", {E::RewardedOpened, E::RewardedClosed}, 0},
           Case{"earned with no video shown", {E::RewardedEarned}, 0},
           Case{"two videos", {E::RewardedOpened, E::RewardedEarned, E::RewardedClosed, E::RewardedOpened, E::RewardedClosed, E::RewardedEarned}, 50},
       }) {
    SCOPED_TRACE(c.name);
    auto h = serviceHarness({.sets = {{"videoindex", "0"}}});
    readyAds(*h);
    for (E e : c.notices) {
      // The notices are sent one by one because watchVideo() knows only a single order.
      h->ads().emit(e, {}, {"coins", 1});
      // Half of them a frame apart, half within one frame.
      if (e == E::RewardedClosed) h->step();
    }
    // Handles whatever came after the last close; for "earned with no video shown" it is the only
    // frame after the notice.
    h->step();
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), c.coins);
    // The second video finds the index at 1 and pays energy, so the coins stay at 50 and the
    // second payout shows only here.
    if (std::string(c.name) == "two videos") {
      EXPECT_EQ(h->prefs().getInt("Energy"), 1);
    }
  }
}

// One value above the kinds 0 to 2 and one below. With 7 saved, the first video pays no coins and
// sets the index to 0, and the second pays the 50 coins of kind 0.
TEST(AdRewards, AKindOutsideTheRotationPaysNothingOnceAndStartsItAgain) {
  for (const char* stored : {"7", "-2"}) {
    SCOPED_TRACE(stored);
    auto h = serviceHarness({.sets = {{"videoindex", stored}}});
    readyAds(*h);
    pressMenu(*h, "VideoAd");
    watchVideo(*h);
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
    EXPECT_EQ(h->prefs().getInt("videoindex"), 0);
    pressMenu(*h, "VideoAd");
    watchVideo(*h);
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 50);
  }
}

TEST(AdRewards, AVideoThatNeverLoadedIsNotOfferedAndPaysNothing) {
  auto h = serviceHarness();
  h->step();
  // readyAds() is not used here because it also lets the network fill requests; start-up
  // completes, but no video is there to show.
  h->ads().completeInit();
  h->step();
  EXPECT_FALSE(controller()->IsRewardedLoaded());
  pressMenu(*h, "VideoAd");
  // The network shows nothing it has not loaded, so no notice ever comes.
  h->run(10);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
}

}  // namespace
}  // namespace wf::test
