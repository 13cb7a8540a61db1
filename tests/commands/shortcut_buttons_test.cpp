// The shortcuts of the real scenes: "Jungle" on the lake's own wave choice leaves for the
// jungle's state choice in the menu, and "Quick hunt" on the menu's bag screen goes through the
// wave choice straight into the hunt.
#include "tests/hunt/scenario_fixture.h"
#include "commands/loading.h"
#include "screens/button_commands.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

void tap(Harness& h, const std::string& path) {
  ASSERT_EQ(h.press(path), PressResult::Clicked) << path;
  h.run(0.4);
}

bool inScene(Harness& h, const std::string& name, double seconds = 20) {
  return h.runUntil([&] { return h.engine().activeSceneName() == name && h.find("Canvas"); },
                    seconds);
}

TEST(ShortcutButtons, JungleFromTheLakesChoiceBanksAndOpensTheJunglesChoiceOrItsLocation) {
  struct Case { const char* jungleOpen; const char* opens; };
  for (Case c : {Case{"1", "SelectInfinityPanel"}, Case{"0", "SelectModePanel"}}) {
    SCOPED_TRACE(c.opens);
    auto h = huntHarness("WaveMode", 1,
                         {{"Map2Unlocked", c.jungleOpen}, {"LastLevelUnlocked", "5"},
                          {"TOTAL_COIN_KEY", "100"}, {"Claimed", "1"}});
    h->step(3);
    h->prefs().setInt("CURRENT_COINS_KEY", 45);
    findPlayer()->continuepressed();
    h->step();
    tap(*h, "SelectWavePanel/DialogBox/JungleSeasonButton");
    EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 145) << "the hunt's coins are banked";
    ASSERT_TRUE(inScene(*h, "MainMenu"));
    h->run(0.5);
    EXPECT_EQ(h->currentScreen(), c.opens);
    EXPECT_TRUE(h->shown(c.opens));
    EXPECT_EQ(h->prefs().getInt("JungleSeasonButton"), 0) << "the flag is used once";
  }
}

TEST(ShortcutButtons, QuickHuntFromTheMenusBagGoesThroughTheChoiceIntoTheHunt) {
  // The newest open wave or state, whatever was hunted last (a failed replay of state 2 left
  // "StateIndex" at 2).
  struct Case { const char* scene; const char* choice; int target; };
  for (Case c : {Case{"WaveMode", "SelectWavePanel", 7}, Case{"InfinityMode", "SelectInfinityPanel", 50}}) {
    SCOPED_TRACE(c.scene);
    HarnessOptions o;
    o.scene = "MainMenu";
    o.sets = {{"Claimed", "1"},        {"SceneName", c.scene},     {"LastLevelUnlocked", "2"},
              {"Map2Unlocked", "1"},   {"LastStateUnlocked", "5"}, {"StateIndex", "2"},
              {"Bag", "6"},            {"Energy", "3"}};
    Harness h(o);
    h.run(4.5);
    ButtonCommands::showBack("BagConfirmPanel", "SelectWeapon1Panel");
    h.step();
    ASSERT_TRUE(h.shown("BagConfirmPanel/DialogBox/ProceedButton"));
    tap(h, "BagConfirmPanel/DialogBox/ProceedButton");
    EXPECT_EQ(h.currentScreen(), c.choice) << "the choice shows what is hunted";
    EXPECT_TRUE(h.shown("LoadingSlide"));
    EXPECT_EQ(h.prefs().getInt("Energy"), 2);
    resetHuntState();
    ASSERT_TRUE(inScene(h, c.scene, 30));
    ASSERT_TRUE(h.runUntil([] { return ScreenManager::Started; }, 5));
    EXPECT_EQ(KillCounters::Target, c.target) << "the newest open wave (3) or state (5)";
  }

  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"SceneName", "WaveMode"}, {"Bag", "6"}};
  Harness h(o);
  // With the bag empty the shortcut is not offered, as Continue is not.
  h.run(4.5);
  h.prefs().setInt("Bag", 0);
  ButtonCommands::showBack("BagConfirmPanel", "SelectWeapon1Panel");
  h.step(2);
  EXPECT_FALSE(h.shown("BagConfirmPanel/DialogBox/ProceedButton"));
  EXPECT_FALSE(h.shown("BagConfirmPanel/DialogBox/BagNextButton"));
}

}  // namespace
}  // namespace wf::test
