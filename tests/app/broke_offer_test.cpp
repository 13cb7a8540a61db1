// Out of coins and cartridges in a hunt: the Buy screen the empty bag leads to offers the free
// ways to coins instead of a Buy button that cannot pay, and they work.
#include "app/ui_survey.h"
#include "progression/catalogue.h"
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

PressResult pressId(Harness& h, const std::string& id) {
  std::string why;
  SceneObject* b = program::buttonForId(h.engine(), id, why);
  return b ? uiInput().tap(b) : PressResult::NotFound;
}

std::unique_ptr<Harness> brokeHunt() {
  resetProcessState();
  HarnessOptions o;
  o.scene = "WaveMode";
  o.standIns = true;  // the house ads, whose rewarded video loads
  o.sets = {{"Ammo", "1"}, {"Bag", "0"}, {"BagCapacity", "7"}, {"BulletStock", "0"},
            {"Coins", "0"}, {"WaveIndex", "0"}, {"SceneName", "WaveMode"}};
  return std::make_unique<Harness>(o);
}

// Fires the last shot of an empty bag with no stock and no coins, and presses Buy on the
// popup that follows.
void toTheBuyScreen(Harness& h) {
  h.run(0.6);
  ASSERT_EQ(h.press("HudPanel/FireButton"), PressResult::Clicked);
  ASSERT_TRUE(h.runUntil([&] { return h.shown("NoCartridgePopup"); }, 5));
  ASSERT_EQ(pressId(h, "GetCartridgesButton1"), PressResult::Clicked) << "Buy";
  ASSERT_TRUE(h.runUntil([&] { return h.shown("BulletPurchasePanel/FreeCoinWays"); }, 3));
}

TEST(BrokeOffer, TheBuyScreenOffersFreeCoinsInsteadOfABuyButtonThatCannotPay) {
  auto h = brokeHunt();
  ASSERT_NO_FATAL_FAILURE(toTheBuyScreen(*h));
  EXPECT_FALSE(h->shown("BulletPurchasePanel/BulletPurchasedConfirmButton"));
  ASSERT_EQ(pressId(*h, "EarnFreeCoinsButton"), PressResult::Clicked);
  ASSERT_TRUE(h->runUntil([&] { return h->shown("EarnFreeCoinsPanel"); }, 3));
  EXPECT_TRUE(h->shown("EarnFreeCoinsPanel/FacebookButtonRow")) << "sharing pays";
}

TEST(BrokeOffer, TheVideoOnTheBuyScreenPaysForCartridges) {
  auto h = brokeHunt();
  ASSERT_NO_FATAL_FAILURE(toTheBuyScreen(*h));
  ASSERT_TRUE(h->runUntil([&] { return h->shown("BulletPurchasePanel/FreeCoinWays/FreeCoinVideo"); }, 3));
  h->step();  // the rows take their places
  ASSERT_EQ(pressId(*h, "FreeCoinVideo"), PressResult::Clicked);
  h->run(6);
  pressId(*h, "AdClose");
  EXPECT_TRUE(h->runUntil([] { return key::Coins.get() >= catalogue::kCartridgePrice; }, 3));
}

}  // namespace
}  // namespace wf::test
