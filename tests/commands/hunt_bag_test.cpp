// The bag screen inside the hunt scenes, reached the ways a player reaches it: from the wave
// choice's empty-bag refusal and from the hunt's "Out of cartridges". Back always lands on a
// screen, the bag shows what the player owns now, and no way leads into a hunt with nothing
// to shoot.
#include "tests/hunt/scenario_fixture.h"
#include "commands/back_key.h"
#include "commands/selection_commands.h"
#include "minigames/prize_distribution.h"
#include "screens/back_target.h"
#include "screens/button_commands.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

void tap(Harness& h, const std::string& path) {
  ASSERT_EQ(h.press(path), PressResult::Clicked) << path;
  h.run(0.4);
}

// The canvas child's button that runs command `id`, as a path under the canvas.
std::string buttonOn(Harness& h, const std::string& screen, const std::string& id) {
  SceneObject* root = h.canvasChild(screen);
  if (!root) return screen + "/?";
  std::string found;
  std::function<void(SceneObject&, const std::string&)> walk = [&](SceneObject& o,
                                                                    const std::string& path) {
    for (const auto& c : o.children()) {
      const std::string p = path + "/" + c->name();
      if (auto* t = c->get<ButtonTransition>(); t && t->id == id && found.empty()) found = p;
      walk(*c, p);
    }
  };
  walk(*root, screen);
  return found.empty() ? screen + "/?" + id : found;
}

std::vector<std::string> shownScreens(Harness& h) {
  std::vector<std::string> out;
  if (SceneObject* canvas = h.find("Canvas"))
    for (const auto& c : canvas->children())
      if (c->activeSelf()) out.push_back(c->name());
  return out;
}

bool interactable(Harness& h, const std::string& path) {
  SceneObject* o = h.canvasChild(path);
  auto* b = o ? o->get<Button>() : nullptr;
  return b && b->interactable;
}

TEST(HuntBag, BackFromTheChoiceReachedThroughTheBagLandsOnAScreen) {
  // The hunt is played with a full gun, so "Out of cartridges" does not come up over the
  // screens that follow; the bag is empty when the wave choice comes.
  auto h = huntHarness("WaveMode", 1, {{"BulletStock", "10"}, {"Energy", "5"}, {"Bag", "3"}, {"Ammo", "5"}});
  h->step(3);
  h->prefs().setInt("Bag", 0);
  findPlayer()->continuepressed();
  h->step();
  // "Hunt!" with an empty bag, "Fill bag", one cartridge, Continue.
  currentGun()->ammo = 0;
  tap(*h, buttonOn(*h, "SelectWavePanel", "HuntButton"));
  ASSERT_TRUE(h->shown("PutCartridgesPopup"));
  tap(*h, buttonOn(*h, "PutCartridgesPopup", "InactiveButton1"));
  ASSERT_TRUE(h->shown("BagConfirmPanel"));
  EXPECT_FALSE(h->shown("PutCartridgesPopup"));
  EXPECT_EQ(h->canvasChild("BagConfirmPanel")->get<BackTarget>()->goBackPanel, "SelectWavePanel");
  tap(*h, "BagConfirmPanel/DialogBox/Bag1UpButton");
  tap(*h, "BagConfirmPanel/DialogBox/BagNextButton");
  ASSERT_TRUE(h->shown("SelectWavePanel"));

  EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack);
  h->step();
  EXPECT_FALSE(shownScreens(*h).empty()) << "back hid every screen";
  EXPECT_TRUE(h->shown("BagConfirmPanel")) << "back leads to the bag the player came from";
  EXPECT_EQ(h->prefs().getInt("Bag"), 1);
}

TEST(HuntBag, BackToAScreenTheSceneLacksStaysWhereItIs) {
  auto h = huntHarness("WaveMode", 1);
  h->step(3);
  for (const char* target : {"BagPanel", "", "NoSuchPanel"}) {
    SCOPED_TRACE(target);
    SceneObject* choice = ButtonCommands::showBack("SelectWavePanel", target);
    ASSERT_NE(choice, nullptr);
    h->step();
    EXPECT_EQ(choice->get<BackTarget>()->GoBack(), nullptr);
    EXPECT_TRUE(h->shown("SelectWavePanel"));
    EXPECT_EQ(h->currentScreen(), "SelectWavePanel");
    // The back key then takes the screen's own way out, the round arrow (to the menu).
    EXPECT_EQ(pressBackKey(), BackKeyResult::WentBack);
    h->run(0.5);
    EXPECT_TRUE(h->shown("LoadingPanel"));
    h->load("WaveMode");
    resetHuntState();
    h->step(3);
  }
}

TEST(HuntBag, OutOfCartridgesTheBagScreenDoesNotLeadBackIntoAnEmptyHunt) {
  auto h = huntHarness("WaveMode", 1, {{"Bag", "0"}, {"Ammo", "0"}, {"BulletStock", "0"}});
  ASSERT_TRUE(h->runUntil([&] { return h->shown("NoCartridgePopup"); }, 5));
  ASSERT_FALSE(ScreenManager::Started);
  tap(*h, buttonOn(*h, "NoCartridgePopup", "GetCartridgesButton"));
  ASSERT_TRUE(h->shown("BagConfirmPanel"));
  h->step();
  EXPECT_FALSE(interactable(*h, "BagConfirmPanel/DialogBox/BagNextButton"))
      << "Continue into a hunt with an empty bag and gun";

  // Its back arrow returns to the offer over the stopped hunt, not into the hunt.
  tap(*h, "BagConfirmPanel/DialogBox/BackButton");
  EXPECT_FALSE(ScreenManager::Started);
  EXPECT_TRUE(h->shown("NoCartridgePopup"));
  EXPECT_TRUE(h->shown("HudPanel"));

  // With a cartridge in the bag the way back into the hunt opens.
  h->prefs().setInt("BulletStock", 3);
  tap(*h, buttonOn(*h, "NoCartridgePopup", "GetCartridgesButton"));
  tap(*h, "BagConfirmPanel/DialogBox/Bag1UpButton");
  h->step();
  EXPECT_TRUE(interactable(*h, "BagConfirmPanel/DialogBox/BagNextButton"));
  tap(*h, "BagConfirmPanel/DialogBox/BagNextButton");
  EXPECT_TRUE(ScreenManager::Started);
  EXPECT_EQ(h->currentScreen(), "GamePlay");
}

TEST(HuntBag, AnEndedLimitedTimeBagShowsTheRealBagAndSellsTheNextSize) {
  auto h = huntHarness("WaveMode", 1, {{"Index", "-1"}, {"BagCapacity", "7"}, {"Bag", "5"},
                                       {"TOTAL_COIN_KEY", "700"}});
  h->step(3);
  ASSERT_TRUE(PrizeDistribution::instance);
  PrizeDistribution::instance->fullupdatedbag();
  const std::string box = "BagConfirmPanel/DialogBox/";
  ButtonCommands::showBack("BagConfirmPanel", "HudPanel");
  h->step();
  ASSERT_TRUE(h->shown(box + "LimitedTimeBag"));
  ASSERT_TRUE(h->shown(box + "Bar4"));
  ASSERT_FALSE(interactable(*h, box + "BagUpgradeButton"));

  // The limited time ends (the next pass withdraws it) while the hunt scene stays.
  ButtonCommands::show("HudPanel");
  PrizeDistribution::checkbag();
  ASSERT_EQ(h->prefs().getInt("Index"), -1);
  ButtonCommands::showBack("BagConfirmPanel", "HudPanel");
  h->step();
  EXPECT_FALSE(h->shown(box + "LimitedTimeBag"));
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(h->shown(box + "Bar" + std::to_string(i))) << i;
  EXPECT_TRUE(h->shown(box + "BasicBagPrice"));
  EXPECT_EQ(h->get<Text>(box + "LevelText")->text, "0 / 4");
  EXPECT_EQ(h->get<Text>(box + "CapacityText")->text, "5 / 7");
  ASSERT_TRUE(interactable(*h, box + "BagUpgradeButton"));
  tap(*h, box + "BagUpgradeButton");
  EXPECT_EQ(h->prefs().getInt("Index"), 0);
  EXPECT_EQ(h->prefs().getInt("BagCapacity"), 15);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 100);
  EXPECT_TRUE(h->shown(box + "Bar1"));
  EXPECT_FALSE(h->shown(box + "Bar2"));
}

}  // namespace
}  // namespace wf::test
