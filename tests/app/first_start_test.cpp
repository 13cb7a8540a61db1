// A new player's first start, pressed through as a player would who knows where to go: each
// screen is read for half a second, then its button is pressed. The whole road from the
// program's start to a running hunt is timed in game seconds, and no interstitial may stand in
// the way (the house-ad stand-ins are the real ones here).
#include "app/ui_survey.h"
#include "platform/ui.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace wf::test {
namespace {

constexpr double kReaction = 0.5;
// The 4 s splash (a tap would end it sooner; this player waits) and the starter kit offered
// when it ends come first.
constexpr double kBudget = 16.0;

double gameSeconds(Harness& h) { return h.engine().clock().frameCount() * double(Harness::kFrame); }

TEST(FirstStart, ANewPlayerReachesARunningHuntInUnderSixteenSecondsWithNoAdOnTheWay) {
  Harness h({.standIns = true});
  int interstitialFrames = 0;
  auto watchAds = [&] {
    if (SceneObject* ad = h.findPath("AdCanvas/interstitial"); ad && ad->visible())
      ++interstitialFrames;
  };
  // The road: the starter kit, the free spin kept for later, then the hunt's chain with its
  // preselected lake, gun, bag and first wave.
  const char* road[] = {"ClaimsButton",      "laterpressed",  "StartButton", "LakeButton",
                        "Weapon1NextButton", "BagNextButton", "HuntButton"};
  for (const char* id : road) {
    SCOPED_TRACE(id);
    std::string why;
    SceneObject* button = nullptr;
    ASSERT_TRUE(h.runUntil([&] {
      watchAds();
      button = program::buttonForId(h.engine(), id, why);
      return button && button->get<Button>() && button->get<Button>()->interactable;
    }, 30)) << why;
    const double seen = gameSeconds(h);
    h.runUntil([&] { watchAds(); return gameSeconds(h) >= seen + kReaction; }, 5);
    ASSERT_EQ(uiInput().click(button), PressResult::Clicked);
    std::printf("first start: %-18s pressed at %5.2f s\n", id, gameSeconds(h));
  }
  const double hunt = gameSeconds(h);
  ASSERT_TRUE(h.runUntil([&] {
    watchAds();
    return h.engine().activeSceneName() == "WaveMode" && ScreenManager::Started &&
           h.shown("HudPanel");
  }, 60)) << h.engine().activeSceneName() << " " << h.currentScreen();
  const double total = gameSeconds(h);
  const double adSeconds = interstitialFrames * double(Harness::kFrame);
  std::printf("first start: a running hunt after %.2f s, %.2f s of it from \"Hunt!\"; "
              "%.2f s of interstitial on the way\n", total, total - hunt, adSeconds);
  // The ads network holds interstitials back early in a run, so none stands on this road.
  EXPECT_EQ(interstitialFrames, 0);
  EXPECT_LT(total, kBudget);
}

}  // namespace
}  // namespace wf::test
