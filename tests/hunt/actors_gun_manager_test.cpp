/*
 * Checks how stored upgrade levels become gun values and how the manager chooses which gun is
 * shown. The upgrade test calls the load methods on a bare gun, while the others go through
 * GunManager, whose gunIndex decides the active gun, its HUD cover and what CurrentGun returns.
 * Levels and "WeaponIndex" have to be in the store before the guns are set up, since they are read
 * then.
 */
#include "tests/hunt/actors_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace wf::test {
namespace {

// One row: the levels put in the store and the values expected after loading. A level with no
// entry counts as the lowest, while one outside its table keeps the gun's starting value:
// Weapon1Range 4 leaves the range at 100, where no entry gives 20.
struct UpgradeCase {
  int gunIndex;
  std::map<std::string, int> levels;
  int chamber;
  float quickness, range, jerkPitch;
};

// Starting values of the gun before upgrades: chamber 6, quickness 0.3, range 100, jerk 10.
TEST(ActorsGunManager, UpgradeTablesIncludingLevelsOutsideThem) {
  const UpgradeCase cases[] = {
      {0, {}, 6, 0.25f, 20, 10},
      {0, {{"Weapon1Grip", 3}, {"Weapon1Range", 3}}, 6, 0.4f, 35, 10},
      {0, {{"Weapon1Grip", 7}, {"Weapon1Range", 2}}, 6, 0.3f, 30, 10},
      {0, {{"Weapon1Grip", -1}, {"Weapon1Range", 4}}, 6, 0.3f, 100, 10},
      {1, {}, 3, 0.25f, 20, 15},
      {1, {{"Weapon2Magazine", 2}, {"Weapon2Grip", 5}, {"Weapon2Range", 4}, {"Weapon2Recoil", 3}},
       9, 0.8f, 40, 3},
      {1, {{"Weapon2Magazine", 5}, {"Weapon2Grip", 4}, {"Weapon2Range", 5}, {"Weapon2Recoil", 4}},
       18, 0.5f, 50, 0},
      {1, {{"Weapon2Magazine", 6}, {"Weapon2Grip", 6}, {"Weapon2Range", -2}, {"Weapon2Recoil", 5}},
       6, 0.3f, 100, 10},
  };
  for (const UpgradeCase& c : cases) {
    // A new harness for each row keeps one row's levels out of the next.
    Harness h(actorOptions());
    for (auto& [key, level] : c.levels) h.prefs().setInt(key, level);
    SceneObject& o = h.engine().create("Gun");
    Gun& g = o.add<Gun>();
    if (c.gunIndex == 0) g.LoadWeapon1Upgrades();
    else g.LoadWeapon2Upgrades();
    std::string what = "gun " + std::to_string(c.gunIndex + 1);
    for (auto& [key, level] : c.levels) what += " " + key + "=" + std::to_string(level);
    EXPECT_EQ(g.chamber, c.chamber) << what;
    EXPECT_FLOAT_EQ(g.quickness, c.quickness) << what;
    EXPECT_FLOAT_EQ(g.range, c.range) << what;
    EXPECT_FLOAT_EQ(g.jerkPitch, c.jerkPitch) << what;
  }
}

TEST(ActorsGunManager, StartShowsTheChosenGunItsCoverAndItsUpgrades) {
  ActorHunt t;
  t.h.prefs().setInt("WeaponIndex", 1);
  // Level 1 gives a chamber of 6, between 3 without the upgrade and 9 at level 2.
  t.h.prefs().setInt("Weapon2Magazine", 1);
  GunManager& m = t.guns(6, 10);
  EXPECT_EQ(m.gunIndex, 1);
  EXPECT_FALSE(m.guns[0]->activeSelf());
  EXPECT_TRUE(m.guns[1]->activeSelf());
  EXPECT_FALSE(t.hud("Gun1Cover").activeSelf());
  EXPECT_TRUE(t.hud("Gun2Cover").activeSelf());
  ASSERT_NE(m.CurrentGun(), nullptr);
  EXPECT_EQ(m.CurrentGun()->chamber, 6);
  EXPECT_EQ(m.CurrentGun()->object().name(), "Gun2");
}

TEST(ActorsGunManager, NextWrapsAndSwitchGunPicks) {
  ActorHunt t;
  GunManager& m = t.guns(6, 10);
  EXPECT_EQ(m.gunIndex, 0);
  EXPECT_TRUE(t.hud("Gun1Cover").activeSelf());
  EXPECT_FALSE(t.hud("Gun2Cover").activeSelf());
  m.Next();
  EXPECT_EQ(m.gunIndex, 1);
  m.SwitchGun();  // from the last gun back to the first
  EXPECT_EQ(m.gunIndex, 0);
  EXPECT_TRUE(m.guns[0]->activeSelf());
  EXPECT_FALSE(m.guns[1]->activeSelf());
  // The animator is read only after a frame has run with the new gun active.
  t.h.step();
  EXPECT_EQ(m.CurrentGun()->anim->current(), "pick");
}

TEST(ActorsGunManager, EmptyManagerDoesNothing) {
  ActorHunt t;
  // The guns list stays empty, so even SwitchGun(1) must leave the index at 0.
  GunManager& m = t.h.engine().create("Empty").add<GunManager>();
  m.Next();
  m.SwitchGun(1);
  m.SwitchGun();
  m.checkgunupgrades();
  EXPECT_EQ(m.gunIndex, 0);
  EXPECT_EQ(m.CurrentGun(), nullptr);
}

}  // namespace
}  // namespace wf::test
