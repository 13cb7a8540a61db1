// The heads-up controls around the last cartridge: fire and pause go while the gun reloads,
// the fire button giving way to a disc that says why (a reload, or nothing left), and both come
// back with the loaded chamber.
#include "tests/hunt/scenario_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

TEST(HuntHud, TheLastCartridgeHidesFireAndPauseAndSaysWhy) {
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
    EXPECT_FALSE(h->shown("HudPanel/PauseButton")) << "bag " << c.bag << ": pause while reloading";
    ASSERT_TRUE(h->shown("HudPanel/ReloadCover")) << c.bag;
    EXPECT_EQ(h->get<Text>("HudPanel/ReloadCover/Label")->text, c.says) << "bag " << c.bag;
    // A loaded chamber brings both back; an empty bag stops the hunt with its offer instead.
    h->run(3);
    const bool reloaded = std::string(c.bag) != "0";
    EXPECT_EQ(gun->ammo > 0, reloaded) << c.bag;
    EXPECT_EQ(h->shown("HudPanel/PauseButton"), reloaded) << c.bag;
    EXPECT_EQ(h->shown("HudPanel/FireButton"), reloaded) << c.bag;
    EXPECT_EQ(h->shown("NoCartridgePopup"), !reloaded) << c.bag;
  }
}

}  // namespace
}  // namespace wf::test
