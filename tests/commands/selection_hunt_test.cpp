// The wave and state choice and the bag screen inside the hunt scenes: the choice is set up at
// once, the hunt button's slide leads straight back into the scene for one energy, and the bag
// leads back into the hunt.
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

TEST(SelectionInHunt, WaveButtonsSetTheWaveUpAtOnceAndRefuseLockedOnes) {
  auto h = huntHarness("WaveMode", 1, {{"LastLevelUnlocked", "2"}});
  h->step(3);
  ASSERT_EQ(KillCounters::Target, 3);
  findPlayer()->continuepressed();
  h->step(2);
  EXPECT_TRUE(h->get<ButtonTransition>("SelectWavePanel/DialogBox/Wave4")->locked);
  tap(*h, "SelectWavePanel/DialogBox/Wave4");
  EXPECT_TRUE(h->shown("SelectWavePanel/LockedWaveMessage"));
  EXPECT_EQ(KillCounters::Target, 3) << "a locked wave is not set up";
  EXPECT_EQ(h->prefs().getInt("WaveIndex"), 2) << "the newest open wave stays preselected";
  tap(*h, "SelectWavePanel/DialogBox/Wave2");
  EXPECT_EQ(h->prefs().getInt("WaveIndex"), 1);
  EXPECT_EQ(KillCounters::Target, 5);
}

struct HuntStartCase {
  int bag, ammo, energy;
  const char* popup;  // nullptr: the slide leads back into this scene's hunt
  int energyAfter;
};

TEST(SelectionInHunt, HuntButtonNeedsSomethingToShootAndEnergyAndSlidesBackIntoThisScene) {
  const HuntStartCase cases[] = {{0, 0, 5, "PutCartridgesPopup", 5},
                                 {3, 0, 0, "NoMoreEnergyPopup", 0},
                                 {0, 4, 2, nullptr, 1},
                                 {3, 0, 2, nullptr, 1}};
  for (const HuntStartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "bag " << c.bag << " ammo " << c.ammo << " energy "
                                    << c.energy);
    auto h = huntHarness("WaveMode", 1);
    h->step(3);
    h->prefs().setInt("Bag", c.bag);
    h->prefs().setInt("Energy", c.energy);
    currentGun()->ammo = c.ammo;
    currentGun()->bag = c.bag;
    findPlayer()->continuepressed();
    h->step();
    SceneObject* before = h->find("Player");
    tap(*h, "SelectWavePanel/DialogBox/HuntButton");
    EXPECT_EQ(h->prefs().getInt("Energy"), c.energyAfter);
    if (c.popup) {
      EXPECT_TRUE(h->shown(c.popup));
      EXPECT_FALSE(h->shown("LoadingSlide"));
    } else {
      EXPECT_TRUE(h->shown("LoadingSlide"));
      ASSERT_TRUE(h->runUntil([] { return ScreenManager::Started; }, 10));
      EXPECT_EQ(h->currentScreen(), "GamePlay");
      EXPECT_TRUE(h->shown("HudPanel"));
      EXPECT_FALSE(h->shown("LoadingPanel")) << "no scene load";
    }
    EXPECT_EQ(h->find("Player"), before);
  }
}

TEST(SelectionInHunt, StateButtonsClearTheFlocksAndStartTheStateAtOnce) {
  auto h = huntHarness("InfinityMode", 2, {{"LastStateUnlocked", "9"}, {"Bag", "20"}});
  ASSERT_TRUE(h->runUntil([&] { return !h->engine().findAllWithTag("Group").empty(); }, 15));
  findPlayer()->continuepressed();
  h->step();
  tap(*h, "SelectInfinityPanel/DialogBox/State9");
  h->step();
  EXPECT_EQ(h->prefs().getInt("StateIndex"), 9);
  EXPECT_EQ(KillCounters::Target, 90);
  EXPECT_TRUE(h->engine().findAllWithTag("Group").empty());
  EXPECT_TRUE(h->engine().findAllWithTag("Duck").empty());
  EXPECT_TRUE(DuckManager::initialize) << "the spawner may send a new flock";
}

// What the state choice highlights, what its goal line names and what Hunt! starts are one
// state, after a first pass (the new state shows up on the choice) and after a failed replay of
// an older one (the choice offers the newest again, as the lake's does).
TEST(SelectionInHunt, TheStateChoiceShowsTheStateHuntStartsAfterAPassAndAFailedReplay) {
  auto h = huntHarness("InfinityMode", 3,
                       {{"LastStateUnlocked", "3"}, {"Bag", "100"}, {"Ammo", "5"}, {"Energy", "7"}},
                       1, true);
  const std::string choice = "SelectInfinityPanel/DialogBox/";
  auto highlighted = [&] {
    std::vector<int> on;
    for (int n = 1; n <= 26; ++n) {
      SceneObject* b = h->canvasChild(choice + "State" + std::to_string(n));
      Animator* a = b ? b->findChild("Name")->get<Animator>() : nullptr;
      if (b && b->activeSelf() && a && a->enabled()) on.push_back(n);
    }
    return on;
  };
  auto expectChoiceOn = [&](int state) {
    EXPECT_EQ(highlighted(), std::vector<int>{state});
    EXPECT_TRUE(h->canvasChild(choice + "State" + std::to_string(state))->activeSelf());
    EXPECT_EQ(h->prefs().getInt("StateIndex"), state);
    const std::string goal = h->get<Text>(choice + "Hint")->text;
    EXPECT_EQ(goal.rfind("State " + std::to_string(state) + ":", 0), 0u) << goal;
  };
  auto huntFromChoice = [&](int expected) {
    tap(*h, choice + "HuntButton");
    ASSERT_TRUE(h->runUntil([] { return ScreenManager::Started; }, 10));
    EXPECT_EQ(KillCounters::Target, 10 * expected) << "Hunt! started another state";
  };
  ASSERT_TRUE(h->runUntil([] { return ScreenManager::Started; }, 5));

  // The choice is shown once in this scene before the pass, over a stopped hunt as the result
  // screens leave it.
  ScreenManager::Menu();
  player()->continuepressed();
  h->step(2);
  expectChoiceOn(3);
  huntFromChoice(3);

  // A first pass of state 3 opens state 4; Continue shows the choice again.
  h->key(Key::C);
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "StateCompletedMessage"; }, 10));
  ASSERT_EQ(h->prefs().getInt("LastStateUnlocked"), 4);
  tap(*h, "StateCompletedMessage/ContinueButton");
  expectChoiceOn(4);

  // A replay of state 2, failed on time; Continue offers the newest state again.
  tap(*h, choice + "State2");
  expectChoiceOn(2);
  huntFromChoice(2);
  player()->timeLeft = 0.05f;
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "GameOverPanel"; }, 5));
  h->run(1.5);
  if (h->shown("WeaponUpdatePopup")) tap(*h, "WeaponUpdatePopup/BackButton");
  ASSERT_EQ(h->currentScreen(), "GameOverPanel");
  ASSERT_EQ(h->prefs().getInt("StateIndex"), 2) << "a failure moves nothing on";
  tap(*h, "GameOverPanel/ContinueButton");
  expectChoiceOn(4);
  huntFromChoice(4);
}

TEST(SelectionInHunt, BagOpenedFromTheHuntLeadsBackIntoItRearmed) {
  auto h = huntHarness("WaveMode", 1, {{"Bag", "0"}, {"BagCapacity", "7"}, {"Ammo", "0"}});
  h->step(3);
  Gun* gun = h->find("Player")->getInChildren<GunManager>()->CurrentGun();
  gun->ammo = 0;
  gun->bag = 0;
  // The hunt stops with "Out of cartridges"; the player fills the bag from there.
  ASSERT_TRUE(h->runUntil([&] { return h->shown("NoCartridgePopup"); }, 3));
  h->prefs().setInt("BulletStock", 4);
  tap(*h, "NoCartridgePopup/GetCartridgesButton");
  ASSERT_TRUE(h->shown("BagConfirmPanel"));
  for (int i = 0; i < 4; ++i) tap(*h, "BagConfirmPanel/DialogBox/Bag1UpButton");
  EXPECT_EQ(h->prefs().getInt("Bag"), 4);
  tap(*h, "BagConfirmPanel/DialogBox/BagNextButton");
  EXPECT_EQ(h->currentScreen(), "GamePlay");
  EXPECT_TRUE(h->shown("HudPanel"));
  EXPECT_TRUE(ScreenManager::Started);
  EXPECT_EQ(gun->bagCapacity, 7);
  EXPECT_FALSE(gun->IsBagEmpty());
  ASSERT_TRUE(h->runUntil([&] { return gun->ammo > 0; }, 5)) << "an empty gun reloads from the bag";
}

TEST(SelectionInHunt, BagOpenedFromTheSpecialDuckOfferReturnsToIt) {
  auto h = huntHarness("WaveMode", 1);
  h->step(3);
  ButtonCommands::showBack("BagConfirmPanel", "RewardedGame Popup");
  h->step();
  tap(*h, "BagConfirmPanel/DialogBox/BackButton");
  EXPECT_EQ(h->currentScreen(), "RewardedGame Popup");
  EXPECT_FALSE(ScreenManager::Started);
}

}  // namespace
}  // namespace wf::test
