/*
 * Checks that on-screen numbers follow the stored preferences: the test writes keys, steps a frame
 * and reads the text back. Two coin readouts share one plus button, first with no energy text on
 * either and then with one, to show which of them may switch it.
 */
#include "screens/readouts.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

CompRef<Text> textOn(SceneObject& parent, const std::string& name) {
  SceneObject& o = engine().create(name, &parent);
  o.add<Text>();
  return o.getRef<Text>();
}

TEST(Readouts, EachShowsItsKeyEveryFrameAndOnlyTheEnergyBarTouchesItsPlus) {
  Harness h(menuOptions());
  SceneObject* menu = h.canvasChild("MainMenuPanel");
  SceneObject& plus = h.engine().create("Plus", menu);
  auto& bar = menu->add<CoinReload>();
  bar.coinText = textOn(*menu, "Coins");
  bar.scoreText = textOn(*menu, "Score");
  auto& coinsOnly = menu->add<CoinReload>();
  coinsOnly.coinText = textOn(*menu, "CoinsOnly");
  coinsOnly.energyPlusButton = plus.ref();
  auto& total = menu->add<MonitorScore>();
  total.text = textOn(*menu, "Total");
  total.data = "TOTAL_SCORE_KEY";
  auto& hunt = menu->add<MonitorScore>();
  hunt.text = textOn(*menu, "Hunt");
  hunt.data = "TOTAL_SCORE_KEY";
  // With this off the readout does not show the stored total: its text is 0 while the key holds
  // 320.
  hunt.isTotal = false;
  auto& stock = menu->add<MonitorBullets>();
  stock.text = textOn(*menu, "Stock");
  stock.data = "BulletStock";

  h.prefs().setInt("TOTAL_COIN_KEY", 1500);
  h.prefs().setInt("TOTAL_SCORE_KEY", 320);
  h.prefs().setInt("BulletStock", 41);
  h.prefs().setInt("Energy", 8);
  h.step();
  EXPECT_EQ(bar.coinText->text, "1500");
  EXPECT_EQ(bar.scoreText->text, "320");
  EXPECT_EQ(total.text->text, "320");
  EXPECT_EQ(hunt.text->text, "0");
  EXPECT_EQ(stock.text->text, "41");
  EXPECT_TRUE(plus.activeSelf()) << "without an energy text the plus button is left alone";

  bar.energyText = textOn(*menu, "Energy");
  bar.energyPlusButton = plus.ref();
  h.step();
  // Energy may exceed the 7 shown as its limit. The value is not cut down, and the plus button
  // goes away; at 6 it returns.
  EXPECT_EQ(bar.energyText->text, "8 / 7");
  EXPECT_FALSE(plus.activeSelf());
  h.prefs().setInt("Energy", 6);
  h.prefs().setInt("BulletStock", 40);
  h.step();
  EXPECT_EQ(bar.energyText->text, "6 / 7");
  EXPECT_TRUE(plus.activeSelf());
  EXPECT_EQ(stock.text->text, "40");
}

}  // namespace
}  // namespace wf::test
