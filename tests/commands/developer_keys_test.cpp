// The developer keys: only in a --dev run, fired on the frame a key goes down, in a fixed order,
// and a full wipe after which the menu installs a first run's values again.
#include "tests/profile/economy_fixture.h"

#include "hunt/gun.h"
#include "platform/input.h"
#include "platform/prefs.h"

#include <algorithm>

namespace wf::test {
namespace {

class DeveloperKeys : public EconomyTest {
 protected:
  Harness& openDev(bool dev, Sets sets) {
    HarnessOptions o;
    o.scene = "MainMenu";
    o.sets = menuProfile(std::move(sets));
    o.dev = dev;
    h = std::make_unique<Harness>(o);
    h->step();
    h->run(4.5);
    return *h;
  }
  void together(std::initializer_list<Key> keys) {
    for (Key k : keys) input().press(k);
    h->step();
    for (Key k : keys) input().release(k);
    h->step();
  }
};

TEST_F(DeveloperKeys, NothingWithoutTheDeveloperFlag) {
  openDev(false, {{"TOTAL_COIN_KEY", "10"}, {"Energy", "3"}});
  for (Key k : {Key::F1, Key::F2, Key::I, Key::Delete, Key::Space}) h->key(k);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 10);
  EXPECT_EQ(key("Energy"), 3);
  EXPECT_TRUE(h->prefs().hasKey("Claimed"));
}

TEST_F(DeveloperKeys, EachKeyChangesItsValueOncePerPress) {
  openDev(true, {{"TOTAL_COIN_KEY", "10"}, {"Energy", "2"}, {"LastLevelUnlocked", "3"},
                 {"LastStateUnlocked", "2"}});
  h->key(Key::F1);
  h->key(Key::F1);
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 10010);
  // Held down for many frames: still one step.
  input().press(Key::F2);
  h->step(30);
  input().release(Key::F2);
  h->step();
  EXPECT_EQ(key("Energy"), 1);
  h->key(Key::F2);
  h->key(Key::F2);
  EXPECT_EQ(key("Energy"), -1) << "F2 has no lower bound";
  h->key(Key::I);
  h->key(Key::P);
  h->key(Key::O);
  h->key(Key::O);
  EXPECT_EQ(key("LastLevelUnlocked"), 2);
  EXPECT_EQ(key("LastStateUnlocked"), 3);
  together({Key::F1, Key::Space});  // Space is tested last
  EXPECT_EQ(key("TOTAL_COIN_KEY"), 0);
}

TEST_F(DeveloperKeys, DeleteWipesTheProfileAndTheMenuStartsAsOnAFirstRun) {
  openDev(true, {{"Energy", "2"}, {"TOTAL_COIN_KEY", "500"}});
  h->key(Key::Delete);
  EXPECT_TRUE(h->logged("Memory Card Cleared!"));
  EXPECT_FALSE(h->prefs().hasKey("Claimed"));
  EXPECT_FALSE(h->prefs().hasKey("TOTAL_COIN_KEY"));
  h->load("MainMenu");
  h->step(2);
  EXPECT_EQ(key("Energy"), 7);
  EXPECT_EQ(h->prefs().getFloat("Music"), 1.0f);
}

// In a hunt the gun holds the bag it read; the game starts over from the menu on the wiped
// profile, so no object is left to write the old bag back over it.
TEST_F(DeveloperKeys, DeleteInAHuntLeavesNoObjectWithTheOldProfile) {
  HarnessOptions o;
  o.scene = "WaveMode";
  o.sets = {{"Bag", "95"}, {"BagCapacity", "100"}, {"Ammo", "2"}};
  o.dev = true;
  h = std::make_unique<Harness>(o);
  h->run(2);
  auto mostInAGun = [this] {
    int bag = -1;
    h->engine().forEachObject([&](SceneObject& obj) {
      if (auto* g = obj.get<Gun>()) bag = std::max(bag, g->bag);
    });
    return bag;
  };
  ASSERT_EQ(mostInAGun(), 95);
  h->key(Key::Delete);
  h->run(2);
  EXPECT_TRUE(h->logged("Memory Card Cleared!"));
  EXPECT_LT(mostInAGun(), 95);
  EXPECT_LE(key("Bag"), 7);
}

}  // namespace
}  // namespace wf::test
