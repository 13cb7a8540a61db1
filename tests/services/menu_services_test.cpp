// The services in the real menu scene on the desktop stand-ins: the first-time offer's video
// pays only the first-time reward, the next video pays the rotation, and the banner runs along
// the bottom of the menu.
#include "screens/button_transition.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

TEST(MenuServices, TheFirstTimeVideoPaysOnlyTheClaimAndTheNextVideoPaysCoins) {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.standIns = true;
  Harness h(o);
  h.run(4.5);
  ASSERT_TRUE(h.shown("RewardPanel"));  // a video had loaded by the time the offer came
  ASSERT_EQ(pressId(h, "Claimswatch"), PressResult::Clicked);
  EXPECT_EQ(h.prefs().getInt("firsttime"), 1);
  EXPECT_TRUE(visiblePath(h, "AdCanvas/rewarded"));
  h.run(5.5);
  EXPECT_FALSE(visiblePath(h, "AdCanvas/rewarded"));
  EXPECT_EQ(h.prefs().getInt("firsttime"), 0);
  EXPECT_EQ(h.prefs().getInt("videoindex"), 0);
  EXPECT_EQ(h.prefs().getInt("TOTAL_COIN_KEY"), 0);
  EXPECT_EQ(h.prefs().getInt("Claimed"), 1);

  // Whatever popup the claim left (the free spin), the menu's own video pays coins.
  if (buttonWithId("laterpressed")) pressId(h, "laterpressed");
  h.run(1);
  ASSERT_TRUE(controller()->IsRewardedLoaded());
  ASSERT_EQ(pressId(h, "VideoAd"), PressResult::Clicked);
  h.run(5.5);
  EXPECT_EQ(h.prefs().getInt("TOTAL_COIN_KEY"), 50);
  EXPECT_EQ(h.currentScreen(), "VideoRewardCoins");
  ASSERT_EQ(pressId(h, "BackButton"), PressResult::Clicked);
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
  EXPECT_TRUE(visiblePath(h, "AdCanvas/banner"));
  EXPECT_EQ(linesWith(analyticsLines(h), "\"event\":\"CoinReward\",\"param\":\"reward\""), 1);
}

}  // namespace
}  // namespace wf::test
