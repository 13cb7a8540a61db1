// A player spends every unit of energy on hunts, is refused, waits for the refill clock and
// hunts again; and one who comes back after a long absence finds the bar full.
#include "economy_fixture.h"

#include "platform/prefs.h"

namespace wf::test {
namespace {

class HuntEnergy : public EconomyTest {
 protected:
  // Pause and restart the hunt; whether a new hunt scene came up.
  bool restart() {
    press("HudPanel/PauseButton");
    press("PausedPanel/RestartButton");
    if (h->currentScreen() == "PausedPanel") return false;
    return h->runUntil([&] { return h->currentScreen() == "GamePlay"; }, 20);
  }
};

TEST_F(HuntEnergy, SpentEnergyRefillsWithTheWallClockAndTheHuntStartsAgain) {
  open({{"Energy", "2"}, {"Bag", "100"}, {"BagCapacity", "100"}, {"Ammo", "5"}}, {}, "", "WaveMode");
  h->run(1.0);
  ASSERT_EQ(h->currentScreen(), "GamePlay");
  ASSERT_TRUE(restart());
  EXPECT_EQ(key("Energy"), 1);
  ASSERT_TRUE(restart());
  EXPECT_EQ(key("Energy"), 0);
  EXPECT_FALSE(restart());  // refused: no energy left
  EXPECT_EQ(key("Energy"), 0);
  EXPECT_TRUE(h->logged("NoMoreEnergyPopup"));
  press("NoMoreEnergyPopup/OkButton");
  later(299);
  EXPECT_EQ(key("Energy"), 0);
  later(2);
  EXPECT_EQ(key("Energy"), 1);
  press("PausedPanel/RestartButton");
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "GamePlay"; }, 20));
  EXPECT_EQ(key("Energy"), 0);
}

TEST_F(HuntEnergy, EnergyBoughtFromTheRefusalReturnsToThePauseMenu) {
  open({{"Energy", "0"}, {"TOTAL_COIN_KEY", "60"}, {"Bag", "100"}, {"BagCapacity", "100"}, {"Ammo", "5"}},
       {}, "", "WaveMode");
  h->run(1.0);
  EXPECT_FALSE(restart());
  ASSERT_TRUE(h->shown("NoMoreEnergyPopup"));
  press("NoMoreEnergyPopup/GetEnergyButton");
  ASSERT_EQ(h->currentScreen(), "EnergyConfirmPanel");
  press("EnergyConfirmPanel/EnergyUpButton");
  press("EnergyConfirmPanel/EnergyConfirmButton");
  EXPECT_EQ(key("Energy"), 1);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 10);
  ASSERT_EQ(h->currentScreen(), "PausedPanel");
  press("PausedPanel/RestartButton");
  ASSERT_TRUE(h->runUntil([&] { return h->currentScreen() == "GamePlay"; }, 20));
  EXPECT_EQ(key("Energy"), 0);
}

TEST_F(HuntEnergy, ALongAbsenceFillsTheBarAtStart) {
  open(menuProfile({{"Energy", "0"}}), [&](Harness& hh) {
    hh.prefs().setString("Time", timeKey(clock.now(), 3 * 86400.0));
  });
  EXPECT_EQ(key("Energy"), 7);
  EXPECT_EQ(text("MainMenuPanel/TopBar/EnergyBox/EnergyText"), "7 / 7");
}

}  // namespace
}  // namespace wf::test
