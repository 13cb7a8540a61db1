// "Show me in the game" on a house ad opens what the ad advertises: in the menu at once, from a
// hunt that stands still by way of the menu, and never on the way into a hunt.
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace wf::test {
namespace {

std::string adTitle(Harness& h) {
  SceneObject* t = h.engine().findPath("AdCanvas/interstitial/Body/Title");
  return t && t->get<Text>() ? t->get<Text>()->text : "";
}

// The screen each advertised feature opens from the menu of a new profile.
const std::map<std::string, std::string> kOpens = {
    {"The jungle is calling", "SelectModePanel"},   // locked yet: where to buy it
    {"Spin the wheel every day", "MiniGame"},
    {"Upgrade your guns", "SelectWeapon1ConfirmPanel"},  // the first gun is not taken yet
    {"Four mini-games", "MiniGame"},
    {"A second gun", "SelectWeapon2ConfirmPanel"},
};

TEST(HouseAdLinks, EachFeatureOpensItsScreenFromTheMenu) {
  Harness h(HarnessOptions{.scene = "MainMenu", .standIns = true, .interstitialGap = 0});
  ASSERT_TRUE(h.runUntil(
      [&] { return ScreenManager::SplashShown && h.currentScreen() == "MainMenuPanel"; }, 10));
  std::map<std::string, int> seen;
  for (int i = 0; i < 5; ++i) {
    ScreenManager::SetActive("Canvas", "MainMenuPanel");
    ASSERT_TRUE(h.runUntil([] { return controller()->IsInterstitialLoaded(); }, 5));
    controller()->ShowInterstitialAd();
    h.step();
    const std::string title = adTitle(h);
    ASSERT_TRUE(kOpens.count(title)) << "an ad for \"" << title << "\"";
    ASSERT_TRUE(visiblePath(h, "AdCanvas/interstitial/Body/ShowMe")) << title;
    ASSERT_EQ(pressPath(h, "AdCanvas/interstitial/Body/ShowMe"), PressResult::Clicked) << title;
    h.step(2);
    EXPECT_FALSE(visiblePath(h, "AdCanvas/interstitial")) << title;
    EXPECT_EQ(h.currentScreen(), kOpens.at(title)) << title;
    ++seen[title];
  }
  EXPECT_EQ(seen.size(), 5u) << "the ads go round every feature";
}

TEST(HouseAdLinks, FromAStoppedHuntTheMenuOpensTheScreenAndNotOnTheWayIntoAHunt) {
  Harness h(HarnessOptions{
      .scene = "MainMenu", .sets = {{"Bag", "7"}, {"Claimed", "1"}}, .standIns = true, .interstitialGap = 0});
  // The run begins at the menu, as every run does, and goes into a hunt.
  ASSERT_TRUE(h.runUntil([&] { return ScreenManager::SplashShown; }, 10));
  h.load("WaveMode");
  h.run(3);
  ASSERT_EQ(h.press("HudPanel/PauseButton"), PressResult::Clicked);
  ASSERT_TRUE(h.runUntil([&] { return h.currentScreen() == "PausedPanel"; }, 3));
  ASSERT_TRUE(h.runUntil([] { return controller()->IsInterstitialLoaded(); }, 5));
  controller()->ShowInterstitialAd();
  h.step();
  const std::string title = adTitle(h);
  ASSERT_EQ(pressPath(h, "AdCanvas/interstitial/Body/ShowMe"), PressResult::Clicked) << title;
  ASSERT_TRUE(h.runUntil(
      [&] { return h.engine().activeSceneName() == "MainMenu" && h.currentScreen() == kOpens.at(title); },
      30))
      << title << " opened " << h.engine().activeSceneName() << " " << h.currentScreen();

  // The loading screen of a hunt: the game cannot turn back, so the ad offers no link.
  ScreenManager::SetActive("Canvas", "LoadingPanel");
  ASSERT_TRUE(h.runUntil([] { return controller()->IsInterstitialLoaded(); }, 5));
  controller()->ShowInterstitialAd();
  h.step();
  EXPECT_TRUE(visiblePath(h, "AdCanvas/interstitial"));
  EXPECT_FALSE(visiblePath(h, "AdCanvas/interstitial/Body/ShowMe"));
}

}  // namespace
}  // namespace wf::test
