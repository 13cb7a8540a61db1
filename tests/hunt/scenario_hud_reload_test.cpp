// The heads-up controls around the last cartridge: the fire button gives way to a disc that
// says why (a reload, or nothing left), and the pause button stays all along.
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

TEST(HuntHud, TheLastCartridgeLeavesThePauseButtonAndSaysWhyFireIsGone) {
  struct Case {
    const char* bag;
    const char* says;
  } cases[] = {{"5", "Reloading"}, {"0", "Empty"}};
  for (const Case& c : cases) {
    auto h = huntHarness("WaveMode", 1, {{"Bag", c.bag}, {"BagCapacity", "7"}, {"Ammo", "1"}});
    Gun* gun = nullptr;
    ASSERT_TRUE(h->runUntil([&] { return (gun = currentGun()) && gun->canFire; }, 3));
    ASSERT_EQ(h->press("HudPanel/FireButton"), PressResult::Clicked);
    ASSERT_TRUE(h->runUntil([&] { return gun->ammo == 0; }, 2));
    h->step();
    EXPECT_FALSE(h->shown("HudPanel/FireButton")) << c.bag;
    EXPECT_TRUE(h->shown("HudPanel/PauseButton")) << "bag " << c.bag << ": pause hidden";
    ASSERT_TRUE(h->shown("HudPanel/ReloadCover")) << c.bag;
    EXPECT_EQ(h->get<Text>("HudPanel/ReloadCover/Label")->text, c.says) << "bag " << c.bag;
    // Through the reload (or the empty bag's stop) the pause button never goes.
    for (int i = 0; i < 150; ++i) {
      h->step();
      if (ScreenManager::Started) {
        EXPECT_TRUE(h->shown("HudPanel/PauseButton")) << "frame " << i;
      }
    }
  }
}

}  // namespace
}  // namespace wf::test
