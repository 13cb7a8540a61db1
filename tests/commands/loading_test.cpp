/*
 * Follows the two steps into a hunt: a slide that crosses the canvas with input switched off, then
 * a loading screen whose bar gates the scene change. In the menu the slide hands over to
 * LoadingPanel, which loads the scene named by the SceneName pref; inside a hunt it hands over to
 * the hunt already there. The menu tests set Claimed so that the reward offer stays away, and pass
 * the splash before they touch either part.
 */
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "platform/input.h"
#include "commands/loading.h"
#include "commands/loading_slide.h"
#include "scenes/tuning.h"
#include "screens/button_commands.h"
#include "tests/commands/menu_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

HarnessOptions devMenu(std::vector<std::pair<std::string, std::string>> sets) {
  HarnessOptions o = menuRun(std::move(sets));
  o.dev = true;
  return o;
}

TEST(LoadingSlide, BlocksInputWhileItSlidesThenLoadsTheChosenHuntBehindTheBar) {
  Harness h(devMenu({{"Claimed", "1"}, {"SceneName", "WaveMode"}, {"Bag", "7"}, {"Ammo", "5"}}));
  pastSplash(h);
  h.ads().interstitial = true;
  // Taken before the key press, so the elapsed time below covers the crossing, the rest and the
  // hand-over.
  const double t0 = h.engine().clock().time();
  h.key(Key::L);
  SceneObject* slide = findLoadingSlide();
  ASSERT_NE(slide, nullptr);
  EXPECT_TRUE(slide->visible());
  EXPECT_EQ(h.press("MainMenuPanel/StartButton"), PressResult::DispatcherOff);

  // Across the canvas at the slide's speed, then it rests 2.5 s and gives way to the loading
  // screen in the same frame.
  const double across = kCanvasWidth / tuning::kSlideSpeed;
  // Stops 0.3 s short of the end of the rest, so slide and input block must both still hold.
  h.run(across + 2.2);
  EXPECT_TRUE(slide->visible());
  EXPECT_EQ(h.press("MainMenuPanel/StartButton"), PressResult::DispatcherOff);
  ASSERT_TRUE(h.runUntil([&] { return h.shown("LoadingPanel"); }, 1));
  EXPECT_FALSE(slide->visible());
  EXPECT_NEAR(h.engine().clock().time() - t0, across + 2.55, 0.15);
  EXPECT_TRUE(h.findPath("EventSystem")->get<InputDispatcher>()->enabled());
  EXPECT_EQ(h.prefs().getString("AdScreen"), "WaveLoading");
  EXPECT_EQ(h.ads().count("showInterstitial"), 1);
  EXPECT_TRUE(h.analytics().has("Hunt_ad"));

  Loading* loading = h.get<Loading>("LoadingPanel");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->sceneName, "WaveMode");
  h.step();
  ASSERT_TRUE(loading->async);
  // A copy of the shared pointer keeps the load readable after the menu scene is replaced. The
  // loading pointer has no such guarantee, so the loop tests the scene name before it reads the
  // percentage.
  std::shared_ptr<SceneLoad> load = loading->async;
  EXPECT_FALSE(load->allowActivation());
  // The load completes only once the hunt has replaced the menu, and only after a full bar.
  float last = 0;
  bool replaced = h.runUntil([&] {
    if (h.engine().activeSceneName() == "WaveMode") return true;
    EXPECT_FALSE(load->isDone());
    last = loading->percentage;
    return false;
  }, 15);
  ASSERT_TRUE(replaced);
  // The bar filled in the frame the hunt took over, or the frame before (at most 40 % a second).
  EXPECT_GE(last, 100.0f - 40.0f * Harness::kFrame * 1.01f);
  EXPECT_TRUE(load->isDone());
  h.step();
  EXPECT_TRUE(ScreenManager::Started);
}

TEST(LoadingSlide, DepthAloneIsNoDistance) {
  Harness h(devMenu({{"Claimed", "1"}, {"SceneName", "WaveMode"}}));
  pastSplash(h);
  SceneObject* slide = findLoadingSlide();
  LoadingSlide* move = slide->get<LoadingSlide>();
  // The target lies 40 units away in z alone. The slide must count as arrived after one step and
  // have its Deactivate scheduled.
  move->lastPosition->transform().setPosition(slide->transform().position() + Vec3(0, 0, 40));
  move->Activate();
  h.step();
  EXPECT_FALSE(move->moving);
  EXPECT_TRUE(move->isInvoking("Deactivate"));
}

TEST(LoadingScreen, WaitsToBeShownAndReadsWholePercents) {
  Harness h(menuRun({{"Claimed", "1"}}));
  pastSplash(h);
  Loading* loading = h.get<Loading>("LoadingPanel");
  loading->sceneName = "WaveMode";
  loading->Release();
  h.run(0.5);
  EXPECT_FALSE(loading->loadStarted);
  EXPECT_EQ(loading->percentage, 0);

  // 99.9 reads "99 %", so the label drops the fraction and does not round. The next step would run
  // past the end and is held at exactly 100.
  loading->percentage = 99.9f;
  ScreenManager::SetActive("Canvas", "LoadingPanel");
  h.step();
  EXPECT_TRUE(loading->loadStarted);
  EXPECT_EQ(loading->loadingText->text, "99 %");
  h.step();
  EXPECT_EQ(loading->percentage, 100.0f);
  EXPECT_EQ(loading->loadingText->text, "100 %");
  EXPECT_FLOAT_EQ(loading->loadingBar->fillAmount, 1.0f);
}

TEST(LoadingScreen, SceneBoundLoadingShowsTheChosenHunt) {
  Harness h(menuRun({{"Claimed", "1"}, {"SceneName", "InfinityMode"}}));
  pastSplash(h);
  // Stopped on purpose, so the time scale of 1 below can only come from the loading screen.
  gameClock().setTimeScale(0);
  ASSERT_TRUE(h.findPath("TransitionManager")->get<ButtonCommands>()->call("Loading"));
  EXPECT_TRUE(h.shown("LoadingPanel"));
  EXPECT_EQ(h.get<Loading>("LoadingPanel")->sceneName, "InfinityMode");
  h.step();
  EXPECT_EQ(gameClock().timeScale(), 1.0f) << "a working loading screen runs the clock";
  ASSERT_TRUE(h.runUntil([&] { return h.engine().activeSceneName() == "InfinityMode"; }, 15));
}

TEST(LoadingSlide, InsideAHuntItLeadsBackToTheRunningHunt) {
  HarnessOptions o;
  o.scene = "WaveMode";
  o.sets = {{"Bag", "12"}, {"BagCapacity", "15"}, {"Ammo", "5"}};
  Harness h(o);
  h.step();
  ScreenManager::Menu();
  ScreenManager::SetActive("Canvas", "SelectWavePanel");
  // The hunt started with 12 in the bag. Finding 9 on the gun afterwards shows that the way back
  // reads the prefs again and does not keep the gun's old count.
  h.prefs().setInt("Bag", 9);
  SceneObject* slide = findLoadingSlide();
  ASSERT_NE(slide, nullptr);
  slide->get<LoadingSlide>()->Activate();
  h.run(2.0);
  EXPECT_FALSE(ScreenManager::Started);
  h.run(1.2);
  EXPECT_TRUE(h.shown("HudPanel"));
  EXPECT_EQ(h.currentScreen(), "GamePlay");
  EXPECT_TRUE(ScreenManager::Started);
  Gun* gun = findPlayer()->gunManager->CurrentGun();
  EXPECT_EQ(gun->bag, 9);
  EXPECT_EQ(gun->bagCapacity, 15);
  EXPECT_FALSE(gun->IsBagEmpty());
}

}  // namespace
}  // namespace wf::test
