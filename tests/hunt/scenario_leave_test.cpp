// Leaving a hunt: restart, menu, the jungle-season and follow-up ways to the menu scene, and the
// special-duck offer. The runs start in the menu scene, as a player's do, so the ads controller
// that lives for the whole run is there.
#include "screens/back_target.h"
#include "commands/loading.h"
#include "tests/hunt/scenario_fixture.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Enters a hunt by way of the menu scene, then leaves it through a button or a directly executed
// command and checks what was saved, which ad and analytics calls were made and which scene or
// screen follows. The helper here stores the profile, waits out the splash and loads the hunt.
// Tests that change scene take a reference to the player first and hand it to loadsInto, which
// uses it to tell the new scene from the old. Values that belong to the running hunt, such as its
// coins, are written only after the hunt is loaded.
std::unique_ptr<Harness> huntFromMenu(const std::string& scene, int level, Sets extra = {}) {
  resetProcessState();
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = plentyOfCartridges();
  o.sets.push_back({"Claimed", "1"});
  o.sets.push_back({"Energy", "5"});
  // Waves are stored counting from 0 and states from 1: level 3 becomes WaveIndex 2 but StateIndex
  // 3.
  o.sets.push_back({scene == "WaveMode" ? "WaveIndex" : "StateIndex",
                    std::to_string(scene == "WaveMode" ? level - 1 : level)});
  for (auto& kv : extra) o.sets.push_back(kv);
  auto h = std::make_unique<Harness>(o);
  h->run(4.3);  // past the splash, whose end belongs to the menu
  h->load(scene);
  h->step();
  return h;
}

// Runs the loading screen until the scene it loads has replaced the running one.
bool loadsInto(Harness& h, const std::string& scene, ObjectRef oldPlayer) {
  // The scene name alone is not enough, because a restart loads the scene that is already running.
  // Only the disappearance of the old player shows that it was replaced.
  return h.runUntil([&] {
    return h.engine().activeSceneName() == scene && !oldPlayer.exists();
  }, 15);
}

// Returns a reference that can still be asked for exists() after the scene has been unloaded,
// which a plain pointer could not.
ObjectRef playerObject() { return player()->object().ref(); }

TEST(ScenarioLeave, RestartWritesItsAdContextSpendsEnergyBanksAndReloads) {
  struct Case {
    const char* scene;
    const char* screen;
    bool ad;
    const char* context;  // nullptr: "AdScreen" keeps its value
  };
  // An ad and its context are separate expectations. The season screen in the jungle shows an ad
  // but leaves "AdScreen" at "before", and the last case has no ad available, so nothing is shown
  // and nothing is written.
  const Case cases[] = {
      {"InfinityMode", "GameOverPanel", true, "InfinityFailRestart"},
      {"InfinityMode", "SeasonCompletedMessage", true, nullptr},
      {"InfinityMode", "StateCompletedMessage", true, "InfinityPassRestart"},
      {"WaveMode", "PausedPanel", true, "WavePauseRestart"},
      {"WaveMode", "SeasonCompletedMessage", true, "WavePassRestart"},
      {"WaveMode", "GameOverPanel", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.screen);
    auto h = huntFromMenu(c.scene, 3, {{"AdScreen", "before"}, {"TOTAL_COIN_KEY", "100"}});
    // Set after the hunt has started, since starting a wave puts the hunt's coins back to 0.
    h->prefs().setInt("CURRENT_COINS_KEY", 30);
    ScreenManager::Menu();
    // Puts the result or pause screen up directly, so each button can be tested without playing
    // the hunt to that point.
    ScreenManager::SetActive("Canvas", c.screen);
    h->ads().interstitial = c.ad;
    ObjectRef before = playerObject();
    ASSERT_EQ(h->press(std::string(c.screen) + "/RestartButton"), PressResult::Clicked);
    // The press only starts the button's transition. Its commands have run by the end of this
    // wait, so the checks must come after it.
    h->run(0.4);
    EXPECT_EQ(h->prefs().getString("AdScreen"), c.context ? c.context : "before");
    EXPECT_EQ(h->ads().count("showInterstitial"), c.ad ? 1 : 0);
    EXPECT_EQ(analyticsHas(*h, "restart_ad"), c.ad);
    EXPECT_GE(h->ads().count("requestRewarded"), 1);
    EXPECT_EQ(h->prefs().getInt("Energy"), 4);
    // The 30 coins of the hunt are added to the 100 already saved; the energy goes from 5 to 4 in
    // the same press.
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 130);
    EXPECT_TRUE(h->shown("LoadingPanel"));
    ASSERT_TRUE(loadsInto(*h, c.scene, before));
  }
}

TEST(ScenarioLeave, RestartWithoutEnergyStaysAndSpendsNothing) {
  auto h = huntFromMenu("WaveMode", 1, {{"TOTAL_COIN_KEY", "100"}});
  // Lowered only here, because huntFromMenu stores 5 for every run.
  h->prefs().setInt("Energy", 0);
  h->prefs().setInt("CURRENT_COINS_KEY", 30);
  ScreenManager::Menu();
  ScreenManager::SetActive("Canvas", "GameOverPanel");
  // The button still accepts the press; it is the command behind it that declines. The 30 coins
  // therefore stay unbanked and the total remains 100.
  ASSERT_EQ(h->press("GameOverPanel/RestartButton"), PressResult::Clicked);
  h->run(0.4);
  EXPECT_EQ(h->prefs().getInt("Energy"), 0);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 100);
  EXPECT_FALSE(h->shown("LoadingPanel"));
  EXPECT_TRUE(h->shown("GameOverPanel"));
  // Gives a load that was started by mistake time to show itself before the scene is checked.
  h->run(3);
  EXPECT_EQ(h->engine().activeSceneName(), "WaveMode");
}

TEST(ScenarioLeave, MenuBanksSendsTheQuitEventWhileTimeIsLeftAndLoadsTheMenu) {
  // The menu is reached once from a paused hunt and once after time has run out. Only the first
  // counts as quitting, so only it may send the quit event.
  for (bool timeLeft : {true, false}) {
    SCOPED_TRACE(timeLeft);
    auto h = huntFromMenu("WaveMode", 3, {{"TOTAL_SCORE_KEY", "50"}});
    h->prefs().setInt("CURRENT_SCORE_KEY", 20);
    std::string from = "PausedPanel";
    if (timeLeft) {
      ASSERT_EQ(h->press("HudPanel/PauseButton"), PressResult::Clicked);
    } else {
      // Out of time: the result is up, and its upgrade offer would follow a second later.
      player()->timeLeft = 0.001f;
      from = "GameOverPanel";
    }
    // Long enough for the screen to come up, and short enough that the upgrade offer a second
    // later does not cover the result.
    h->run(0.4);
    ASSERT_EQ(h->currentScreen(), from);
    h->ads().interstitial = true;
    ObjectRef before = playerObject();
    ASSERT_EQ(h->press(from + "/MenuButton"), PressResult::Clicked);
    h->run(0.4);
    EXPECT_EQ(h->prefs().getString("AdScreen"), "WaveMapHome");
    EXPECT_TRUE(analyticsHas(*h, "home_ad"));
    EXPECT_EQ(analyticsHas(*h, "L1_W3_quit"), timeLeft);
    // 50 saved points plus the 20 of this hunt.
    EXPECT_EQ(h->prefs().getInt("TOTAL_SCORE_KEY"), 70);
    EXPECT_EQ(h->prefs().getInt("Energy"), 5) << "only a restart costs energy";
    EXPECT_FALSE(ScreenManager::Started);
    ASSERT_TRUE(loadsInto(*h, "MainMenu", before));
    h->step();
    EXPECT_TRUE(h->shown("MainMenuPanel"));
  }
}

TEST(ScenarioLeave, FollowUpsSetTheirFlagForTheMenuAndShowTheirAd) {
  struct Case {
    const char* popup;
    const char* id;
    const char* event;  // nullptr: none
    const char* menuScreen;  // what the menu opens for the flag on a young profile
  };
  // Each id is at once the button, its command and the preference that tells the menu what to
  // open. The last case sends no event of its own but must still show an ad.
  const Case cases[] = {
      {"UpgradesAvailablePopup", "GunUpgradeWave2", "WeaponUpgrade_ad",
       "SelectWeapon1ConfirmPanel"},
      {"Gun2AvailablePopup", "LocationUnlockWave4", "Locationunlock_ad", "SelectModePanel"},
      {"Gun2AvailablePopup", "WeaponUnlockWave4", "Weaponunlock_ad", "SelectWeapon2ConfirmPanel"},
      {"GameOverPanel", "JungleSeasonButton", nullptr, "SelectModePanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto h = huntFromMenu("WaveMode", 5, {{"TOTAL_COIN_KEY", "10"}});
    h->prefs().setInt("CURRENT_COINS_KEY", 25);
    ScreenManager::Menu();
    // Stopped before the command runs, so the time scale of 1 checked below can only have been set
    // after this point.
    gameClock().setTimeScale(0);
    SceneObject* popup = ButtonCommands::popup(c.popup);
    ASSERT_NE(popup, nullptr);
    // The jungle-season button is a scene's choice; give this popup one.
    if (!popup->findChild(c.id)) addCommandButton(*popup, c.id, c.id);
    h->ads().interstitial = true;
    ObjectRef before = playerObject();
    // With the clock stopped only the commands themselves can set it going.
    ButtonCommands* tm = h->findPath("TransitionManager")->get<ButtonCommands>();
    tm->execute(*popup->findChild(c.id), *popup->findChild(c.id)->get<ButtonTransition>());
    // The flag is the message to the menu scene: it has to be stored before the load and must read
    // 0 again once the menu has opened the matching screen, or the menu would open it on every
    // visit.
    EXPECT_EQ(h->prefs().getInt(c.id), 1);
    // The 25 coins of the hunt are banked on top of 10, as with the other ways out.
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 35);
    EXPECT_EQ(h->ads().count("showInterstitial"), 1);
    if (c.event) {
      EXPECT_TRUE(analyticsHas(*h, c.event));
    }
    EXPECT_TRUE(h->shown("LoadingPanel"));
    h->step();
    EXPECT_EQ(gameClock().timeScale(), 1.0f);
    ASSERT_TRUE(loadsInto(*h, "MainMenu", before));
    h->step();
    // The menu acts on the flag once.
    EXPECT_EQ(h->prefs().getInt(c.id), 0);
    EXPECT_EQ(h->currentScreen(), c.menuScreen);
    EXPECT_TRUE(h->shown(c.menuScreen));
  }
}

TEST(ScenarioLeave, LaterOnAFollowUpHidesItAndRunsTheClock) {
  for (auto [popup, id] : {std::pair{"UpgradesAvailablePopup", "ContinueHuntingGunUpgrade"},
                           std::pair{"Gun2AvailablePopup", "ContinueLocationUnlock"}}) {
    auto h = huntFromMenu("WaveMode", 3);
    SceneObject* p = ButtonCommands::popup(popup);
    // With the clock stopped first, a time scale of 1 at the end proves that declining the offer
    // set it going.
    gameClock().setTimeScale(0);
    SceneObject* button = p->findChild(id);
    ASSERT_NE(button, nullptr);
    // Executed directly instead of pressed, so the popup and the clock can be checked at once,
    // without running any frames in between.
    h->findPath("TransitionManager")->get<ButtonCommands>()->execute(
        *button, *button->get<ButtonTransition>());
    EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(gameClock().timeScale(), 1.0f);
  }
}

TEST(ScenarioLeave, SpecialDuckOfferOpensTheHubAndComesBackIntoTheHunt) {
  auto h = huntFromMenu("WaveMode", 2);
  SceneObject* canvas = h->findPath("Canvas");
  SceneObject* hub = canvas->findChild("MiniGame");
  // The scene may lack the hub or its back button. Whatever is missing is added, so the test
  // relies on the commands and not on the scene's content.
  if (!hub) hub = &addScreen(*canvas, "MiniGame");
  if (!hub->findChild("BackFromMiniGame"))
    addCommandButton(*hub, "BackFromMiniGame", "BackFromMiniGame");
  ScreenManager::Menu();
  SceneObject* hud = h->canvasChild("HudPanel");
  // Hidden on purpose: its being shown after the way back proves that returning to the hunt
  // restores the HUD's buttons and not just the panel.
  hud->findChild("FireButton")->setActive(false);
  ScreenManager::SetActive("Canvas", "RewardedGame Popup");
  ASSERT_EQ(h->press("RewardedGame Popup/PlayRewardedGame"), PressResult::Clicked);
  h->run(0.4);
  EXPECT_TRUE(h->shown("MiniGame"));
  // The hub remembers the screen it was opened from. When that is the offer's popup, going back
  // skips the popup and resumes the hunt; the PausedPanel case below returns to the remembered
  // screen itself.
  EXPECT_EQ(hub->get<BackTarget>()->goBackPanel, "RewardedGame Popup");
  EXPECT_TRUE(analyticsHas(*h, "PlayRewardedGame_ad"));
  ASSERT_EQ(h->press("MiniGame/BackFromMiniGame"), PressResult::Clicked);
  h->run(0.4);
  EXPECT_TRUE(h->shown("HudPanel/FireButton"));
  EXPECT_TRUE(h->shown("HudPanel/PauseButton"));
  EXPECT_TRUE(ScreenManager::Started);

  // Opened from elsewhere, the way back is the screen it came from.
  ScreenManager::SetActive("Canvas", "PausedPanel");
  // The first name is the screen to open, the second the one its back button leads to.
  ButtonCommands::showBack("MiniGame", "PausedPanel");
  ASSERT_EQ(h->press("MiniGame/BackFromMiniGame"), PressResult::Clicked);
  h->run(0.4);
  EXPECT_TRUE(h->shown("PausedPanel"));

  // "Keep hunting" goes straight back.
  ScreenManager::Menu();
  gameClock().setTimeScale(0);
  ScreenManager::SetActive("Canvas", "RewardedGame Popup");
  ButtonCommands* tm = h->findPath("TransitionManager")->get<ButtonCommands>();
  SceneObject* keep = h->canvasChild("RewardedGame Popup/ContinueHunting");
  // No frames run between this call and the checks, so the HUD, the started flag and the clock all
  // have to be restored by the command itself.
  tm->execute(*keep, *keep->get<ButtonTransition>());
  EXPECT_TRUE(h->shown("HudPanel"));
  EXPECT_TRUE(ScreenManager::Started);
  EXPECT_EQ(gameClock().timeScale(), 1.0f);
}

}  // namespace
}  // namespace wf::test
