#include "minigames/mini_game_manager.h"
#include "platform/input.h"
#include "platform/media.h"
#include "scenes/tuning.h"
#include "tests/commands/menu_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wf::test {
namespace {

TEST(MainMenu, FirstRunInstallsDefaultsAndOffersTheRewardAfterTheSplash) {
  for (bool videoReady : {false, true}) {
    Harness h(menuRun());
    // No prefs were passed in, so the values read here are the ones the start installed itself.
    EXPECT_EQ(h.prefs().getInt("Energy"), 7);
    EXPECT_EQ(h.prefs().getInt("SelectedBagIndex"), -1);
    EXPECT_FLOAT_EQ(h.prefs().getFloat("Music"), 1.0f);
    EXPECT_FLOAT_EQ(h.prefs().getFloat("Sound"), 1.0f);
    EXPECT_EQ(h.prefs().getInt("StateIndex"), 1);
    EXPECT_EQ(h.prefs().getInt("LastStateUnlocked"), 1);
    SceneObject* music = h.findPath("BackgroundMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->get<SoundSource>()->volume, 1.0f);

    adsReady(h);
    // The two runs bracket the end of the splash: about 0.1 s before it no offer may show, about
    // 0.2 s after it exactly one of the two must.
    h.run(tuning::kSplashLife - 0.1);
    EXPECT_TRUE(h.shown("SplashPanel"));
    EXPECT_FALSE(h.shown("RewardPanel") || h.shown("RewardPanel 2"));
    // Whether a video is ready is asked when the offer comes up, not when the menu starts.
    h.ads().rewarded = videoReady;
    h.run(0.3);
    EXPECT_TRUE(h.shown("MainMenuPanel"));
    EXPECT_EQ(h.shown("RewardPanel"), videoReady);
    EXPECT_EQ(h.shown("RewardPanel 2"), !videoReady);
    EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
    // Either call counts as asking for a banner, hence the sum.
    EXPECT_GE(h.ads().count("requestBanner") + h.ads().count("showBanner"), 1);
    EXPECT_GE(h.ads().count("requestInterstitial"), 1);
  }
}

TEST(MainMenu, ClaimFillsTheBagKeepsAStockAndIsNeverOfferedAgain) {
  // The stock is the BulletStock expected after the claim; video tells whether the claim goes
  // through a rewarded ad, which also sets firsttime to 1.
  struct Case {
    const char* popup;
    const char* button;
    std::vector<std::pair<std::string, std::string>> sets;
    int stock;
    bool video;
  };
  // With no stock the claim leaves 93 cartridges in BulletStock and 7 in the bag. A stock of 40
  // stays 40, neither raised to 93 nor added to, while the bag still gets its 7.
  const Case cases[] = {{"RewardPanel 2", "Claimsthanks", {}, 93, false},
                        {"RewardPanel", "ClaimsButton", {{"BulletStock", "40"}}, 40, false},
                        {"RewardPanel", "Claimswatch", {}, 93, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Both runs share this folder, and the inner blocks end the first run before the second one
    // opens it. The second is given no prefs, so what it knows of the claim can only come from
    // what was saved here.
    const std::string dir = makeTempFolder();
    {
      Harness h(menuRun(c.sets, dir));
      // A network that fills every request, or none.
      h.ads().fill = std::string(c.popup) == "RewardPanel";
      // The fill setting has to be in place before this, since the offer picks its popup when the
      // splash ends.
      pastSplash(h);
      ASSERT_TRUE(h.shown(c.popup));
      ASSERT_EQ(h.press(std::string(c.popup) + "/" + c.button), PressResult::Clicked);
      h.run(0.4);
      EXPECT_FALSE(h.shown(c.popup));
      EXPECT_TRUE(h.shown("MainMenuPanel"));
      EXPECT_EQ(h.prefs().getInt("BulletStock"), c.stock);
      EXPECT_EQ(h.prefs().getInt("Bag"), 7);
      EXPECT_TRUE(h.prefs().hasKey("Claimed"));
      EXPECT_EQ(h.prefs().getInt("firsttime"), c.video ? 1 : 0);
      EXPECT_EQ(h.ads().count("showRewarded"), c.video ? 1 : 0);
      // The read-outs of the top bar follow at once.
      h.step();
      EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/BulletsBox/BulletsText")->text,
                std::to_string(c.stock));
    }
    // The claim was committed: the next start remembers it and offers nothing.
    {
      Harness again(menuRun({}, dir));
      again.ads().fill = true;
      pastSplash(again);
      EXPECT_FALSE(again.shown("RewardPanel") || again.shown("RewardPanel 2"));
      EXPECT_EQ(again.prefs().getInt("Bag"), 7);
    }
    // Removed only after both runs have been destroyed and have let go of the folder.
    std::filesystem::remove_all(dir);
  }
}

// The menu loaded again in the same run (back from a hunt), with `sets` written first.
void backFromAHunt(Harness& h, const std::vector<std::pair<std::string, std::string>>& sets) {
  pastSplash(h);
  // Written after the first load is over, so that load cannot use up a flag; the load that follows
  // is the first to see them. One step is then enough, because the splash does not hold back a
  // second load.
  for (auto& [k, v] : sets) program::applySetting(h.prefs(), k, v);
  h.load("MainMenu");
  h.step();
}

TEST(MainMenu, EachLoadActsOnTheFirstNavigationFlagOnly) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> sets;
    const char* screen;
    const char* flag;
  };
  // A flag alone does not fix the screen. GunUpgradeWave2 leads to the second gun when WeaponIndex
  // is 1, to the first gun's panel when Weapon1Unlocked is set, and to its confirm screen
  // otherwise. The jungle flag falls back to the location choice while Map2Unlocked is missing.
  const Case cases[] = {
      {{{"JungleSeasonButton", "1"}, {"Map2Unlocked", "1"}}, "SelectInfinityPanel",
       "JungleSeasonButton"},
      {{{"JungleSeasonButton", "1"}}, "SelectModePanel", "JungleSeasonButton"},
      {{{"PlayRewardedGame", "1"}}, "MiniGame", "PlayRewardedGame"},
      {{{"GunUpgradeWave2", "1"}, {"WeaponIndex", "1"}}, "SelectWeapon2Panel", "GunUpgradeWave2"},
      {{{"GunUpgradeWave2", "1"}, {"Weapon1Unlocked", "1"}}, "SelectWeapon1Panel",
       "GunUpgradeWave2"},
      {{{"GunUpgradeWave2", "1"}}, "SelectWeapon1ConfirmPanel", "GunUpgradeWave2"},
      {{{"LocationUnlockWave4", "1"}}, "SelectModePanel", "LocationUnlockWave4"},
      {{{"WeaponUnlockWave4", "1"}, {"Weapon2Unlocked", "1"}}, "SelectWeapon2Panel",
       "WeaponUnlockWave4"},
      {{{"WeaponUnlockWave4", "1"}}, "SelectWeapon2ConfirmPanel", "WeaponUnlockWave4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // The fifth start (this start counts itself): a rating prompt is due.
    Harness h(menuRun({{"Claimed", "1"}, {"Played", "4"}}));
    backFromAHunt(h, c.sets);
    EXPECT_TRUE(h.shown(c.screen));
    EXPECT_EQ(h.currentScreen(), c.screen);
    BackTarget* back = h.canvasChild(c.screen)->getInParents<BackTarget>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->goBackPanel, "MainMenuPanel");
    EXPECT_EQ(h.prefs().getInt(c.flag), 0);
    // A flag acted on leaves the rating prompt for another time.
    EXPECT_FALSE(h.shown("RateUsPopup"));
  }
  // The jungle flag names the jungle as the chosen place.
  Harness h(menuRun({{"Claimed", "1"}}));
  // SceneName starts as WaveMode, so InfinityMode afterwards can only come from the flag.
  backFromAHunt(h, {{"JungleSeasonButton", "1"}, {"Map2Unlocked", "1"}, {"SceneName", "WaveMode"}});
  EXPECT_EQ(h.prefs().getString("SceneName"), "InfinityMode");

  // Two flags: the first in table order now, the other at the next load.
  Harness two(menuRun({{"Claimed", "1"}}));
  backFromAHunt(two, {{"GunUpgradeWave2", "1"}, {"WeaponUnlockWave4", "1"}});
  EXPECT_TRUE(two.shown("SelectWeapon1ConfirmPanel"));
  EXPECT_EQ(two.prefs().getInt("WeaponUnlockWave4"), 1);
  // No pref is written before this load: the flag left at 1 by the load before is enough to open
  // its screen, and is then cleared in turn.
  two.load("MainMenu");
  two.step();
  EXPECT_TRUE(two.shown("SelectWeapon2ConfirmPanel"));
  EXPECT_EQ(two.prefs().getInt("WeaponUnlockWave4"), 0);
}

TEST(MainMenu, RatingAndSharePromptsByTheCountOfStarts) {
  struct Case {
    int played, rateUs, share;
    const char* prompt;  // nullptr: none
  };
  // Start 55 is due for both prompts: the rating one wins while RateUs is 0, and the share one
  // takes its place when RateUs is 1. Start 11 gives the share prompt unless Share is already 1,
  // and start 10 with RateUs at 1 gives nothing.
  const Case cases[] = {{1, 0, 0, nullptr},        {5, 0, 0, "RateUsPopup"},
                        {55, 0, 0, "RateUsPopup"}, {55, 1, 0, "SharePopup"},
                        {11, 0, 0, "SharePopup"},  {11, 0, 1, nullptr},
                        {10, 1, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.played);
    // The start counts itself in "Played" before the menu starts.
    Harness h(menuRun({{"Claimed", "1"},
                       {"Played", std::to_string(c.played - 1)},
                       {"RateUs", std::to_string(c.rateUs)},
                       {"Share", std::to_string(c.share)}}));
    // The first load waits for the splash.
    adsReady(h);
    h.run(tuning::kSplashLife - 0.1);
    EXPECT_FALSE(h.shown("RateUsPopup") || h.shown("SharePopup"));
    h.run(0.4);
    // The day's free spin comes first; the prompt waits for it to be closed.
    closeFreeSpin(h);
    // The null test comes first because building a std::string from a null pointer is undefined.
    // In a row without a prompt both popups are expected hidden.
    for (const char* p : {"RateUsPopup", "SharePopup"})
      EXPECT_EQ(h.shown(p), c.prompt && std::string(c.prompt) == p) << p;
    if (c.prompt) {
      EXPECT_EQ(h.canvasChild(c.prompt)->get<BackTarget>()->goBackPanel, "MainMenuPanel");
      // Showing the share prompt is enough to set Share to 1, with no answer needed. That is why
      // it stays away at the return below, while an unanswered rating prompt comes up again.
      if (std::string(c.prompt) == "SharePopup") {
        EXPECT_EQ(h.prefs().getInt("Share"), 1);
      }
    }
    // Back from a hunt the prompt opens at once, and the rating prompt every time until
    // answered.
    backFromAHunt(h, {});
    EXPECT_EQ(h.shown("RateUsPopup"), c.prompt && std::string(c.prompt) == "RateUsPopup");
    EXPECT_FALSE(h.shown("SharePopup"));
  }
}

TEST(MainMenu, TopBarFollowsTheStoreAndHidesTheEnergyPlusWhenFull) {
  Harness h(menuRun({{"Claimed", "1"}, {"TOTAL_COIN_KEY", "1234"}, {"Energy", "8"}}));
  pastSplash(h);
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/CoinsBox/CoinsText")->text, "1234");
  // Energy above the full 7 is shown as it stands, not cut to 7, and hides the plus button. At 3
  // the button is back one step after the pref changes, without a new load.
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/EnergyBox/EnergyText")->text, "8 / 7");
  EXPECT_FALSE(h.shown("MainMenuPanel/TopBar/EnergyPlusButton"));
  ASSERT_NE(h.get<Text>("MainMenuPanel/TopBar/EnergyTimer"), nullptr);
  h.prefs().setInt("Energy", 3);
  h.step();
  EXPECT_EQ(h.get<Text>("MainMenuPanel/TopBar/EnergyBox/EnergyText")->text, "3 / 7");
  EXPECT_TRUE(h.shown("MainMenuPanel/TopBar/EnergyPlusButton"));
}

TEST(MainMenu, ExitPromptGoesAndComesBack) {
  Harness h(menuRun({{"Claimed", "1"}}));
  pastSplash(h);
  closeFreeSpin(h);
  ASSERT_EQ(h.press("MainMenuPanel/TopBar/ExitButton"), PressResult::Clicked);
  h.run(0.4);
  EXPECT_TRUE(h.shown("ExitPanel"));
  EXPECT_EQ(h.canvasChild("ExitPanel")->get<BackTarget>()->goBackPanel, "MainMenuPanel");
  ASSERT_EQ(h.press("ExitPanel/NoButton"), PressResult::Clicked);
  h.run(0.4);
  EXPECT_TRUE(h.shown("MainMenuPanel"));
  // No must leave no quit request behind. The prompt is then opened a second time, to show that
  // going back did not use it up, and Yes makes the request.
  EXPECT_FALSE(h.runtime().quitRequested());
  h.press("MainMenuPanel/TopBar/ExitButton");
  h.run(0.4);
  h.press("ExitPanel/YesButton");
  h.run(0.4);
  EXPECT_TRUE(h.runtime().quitRequested());
}

TEST(MainMenu, MiniGameButtonOpensTheHubWithTheMenuBehind) {
  Harness h(menuRun({{"Claimed", "1"}}));
  pastSplash(h);
  closeFreeSpin(h);
  ASSERT_EQ(h.press("MainMenuPanel/MiniGameButton"), PressResult::Clicked);
  h.run(0.4);
  EXPECT_TRUE(h.shown("MiniGame"));
  EXPECT_EQ(h.canvasChild("MiniGame")->get<BackTarget>()->goBackPanel, "MainMenuPanel");
}

TEST(MainMenu, ClaimVideoHidesTheRewardBadges) {
  Harness h(menuRun());
  MainMenu* menu = h.get<MainMenu>("MainMenuPanel");
  ASSERT_NE(menu, nullptr);
  // Each reference is checked first, so that the second loop does not follow an unbound one.
  for (ObjectRef* badge : {&menu->coinreward, &menu->energyreward, &menu->bulletreward})
    ASSERT_TRUE(badge->exists());
  menu->disableallrewards();
  for (ObjectRef* badge : {&menu->coinreward, &menu->energyreward, &menu->bulletreward})
    EXPECT_FALSE((*badge)->activeSelf());
}

}  // namespace
}  // namespace wf::test
