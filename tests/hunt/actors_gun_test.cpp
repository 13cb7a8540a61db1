/*
 * Checks the gun's cartridge accounting and timing, then the bullet it fires. Each gun test seeds
 * the store with ammo and bag, lets the gun read them, and then fires or reloads while simulated
 * time passes. Cartridges move from bag to chamber when a reload clip or load phase ends, not when
 * it starts, so many checks come in pairs just before and just after that moment. The gun's
 * fields, the stored values and the HUD buttons must agree afterwards. The bullet tests feed
 * contacts in by hand, then fire one real shot at a duck.
 */
#include "tests/hunt/actors_fixture.h"

#include "hunt/bullet.h"
#include "platform/media.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wf::test {
namespace {

// Counts matching entries in the whole sound log, so a caller takes the count beforehand and
// compares the difference.
int soundsNamed(const std::string& clip) {
  auto& log = soundLog();
  return static_cast<int>(std::count_if(log.begin(), log.end(),
                                        [&](const SoundEvent& e) { return e.clip == clip; }));
}

TEST(ActorsGun, FireDelayBetweenShotsAndAttemptsDuringReloadRestartIt) {
  ActorHunt t;
  Gun& g = t.gun(5, 10);
  g.Fire();
  EXPECT_EQ(Gun::bulletcount, 0) << "a fresh gun waits its fire delay";
  // The delay is 0.5 s: still closed at 0.45 s, open at 0.55 s.
  t.h.run(0.45);
  EXPECT_FALSE(g.canFire);
  t.h.run(0.1);
  ASSERT_TRUE(g.canFire);
  g.Fire();
  g.Fire();  // the second press within 0.5 s
  EXPECT_EQ(Gun::bulletcount, 1);
  EXPECT_EQ(g.ammo, 4);
  EXPECT_EQ(t.pref("Ammo"), 4);
  EXPECT_NE(t.h.find("Bullet"), nullptr);
  EXPECT_TRUE(t.player().jerk) << "each shot kicks the view";

  t.ready(g);
  // The clip is played directly, without a real reload, so the refused shot can be due only to the
  // clip and not to missing cartridges.
  g.anim->play("reload");
  g.Fire();
  EXPECT_EQ(Gun::bulletcount, 1) << "no shot while the reload clip plays";
  EXPECT_FALSE(g.canFire);
  t.h.run(0.45);
  EXPECT_FALSE(g.canFire) << "the attempt restarted the delay";
}

TEST(ActorsGun, BulletFliesItsRangeThenIsGone) {
  ActorHunt t;
  Gun& g = t.gun(5, 10);
  g.range = 20;  // 20 units at 200 units/s: a tenth of a second
  t.ready(g);
  g.Fire();
  SceneObject* b = t.h.find("Bullet");
  ASSERT_NE(b, nullptr);
  ObjectRef bullet = b->ref();
  // At 0.05 s the bullet has covered about 10 of its 20 units; at 0.15 s it would be at 30, so it
  // must be gone.
  t.h.run(0.05);
  EXPECT_TRUE(bullet.exists());
  t.h.run(0.1);
  EXPECT_FALSE(bullet.exists());
}

TEST(ActorsGun, ChamberOfThreeFromABagOfTenReloadsAfterTheLastShot) {
  ActorHunt t;
  Gun& g = t.gun(3, 10, 3);
  for (int i = 0; i < 3; ++i) {
    t.ready(g);
    g.Fire();
  }
  EXPECT_EQ(g.ammo, 0);
  EXPECT_FALSE(t.hud("FireButton").activeSelf());
  EXPECT_FALSE(t.hud("PauseButton").activeSelf()) << "pause goes with fire while reloading";
  t.h.run(0.3 + 1.0 + 0.95);  // fire clip + 1 s, then most of the reload clip
  EXPECT_EQ(g.ammo, 0);
  EXPECT_EQ(g.anim->current(), "reload");
  // This crosses the end of the 1 s reload clip. Three cartridges move at once, taking the chamber
  // from 0 to 3 and the bag from 10 to 7.
  t.h.run(0.1);
  EXPECT_EQ(g.ammo, 3);
  EXPECT_EQ(g.bag, 7);
  EXPECT_EQ(t.pref("Ammo"), 3);
  EXPECT_EQ(t.pref("Bag"), 7);
  EXPECT_TRUE(t.hud("FireButton").activeSelf());
  EXPECT_TRUE(t.hud("PauseButton").activeSelf());
  EXPECT_EQ(Gun::bulletcount, 3);
}

TEST(ActorsGun, AnEmptyChamberAtStartLoadsWhatTheBagHas) {
  ActorHunt t;
  Gun& g = t.gun(0, 4, 6);
  // The chamber has room for 6 but the bag holds 4, so all 4 are loaded and the bag ends at 0.
  t.h.run(1.05);
  EXPECT_EQ(g.ammo, 4);
  EXPECT_EQ(g.bag, 0);
  // IsBagEmpty is not a plain test for a bag of 0: the bag is empty here, but the gun still has
  // cartridges to fire.
  EXPECT_FALSE(g.IsBagEmpty());
}

TEST(ActorsGun, LastCartridgeWithAnEmptyBagLeavesTheGunEmpty) {
  ActorHunt t;
  Gun& g = t.gun(1, 0);
  t.ready(g);
  g.Fire();
  EXPECT_FALSE(t.hud("FireButton").activeSelf());
  EXPECT_FALSE(g.IsBagEmpty());
  // Covers the 0.3 s fire clip and the 1 s wait after it. Only then does the gun report that it
  // has run out, although chamber and bag were both at 0 right after the shot.
  t.h.run(1.35);
  EXPECT_TRUE(g.IsBagEmpty());
  t.h.run(2);
  EXPECT_FALSE(t.hud("FireButton").activeSelf()) << "nothing came to load";
  t.ready(g);
  g.Fire();
  EXPECT_EQ(Gun::bulletcount, 1);
}

TEST(ActorsGun, OneByOneReloadLoadsWhatTheBagHoldsOnePerClip) {
  ActorHunt t;
  Gun& g = t.gun(1, 2, 6);
  int before = soundsNamed("reload");
  g.MultipleReload();
  EXPECT_EQ(soundsNamed("reload"), before + 1);
  t.h.run(0.95);
  EXPECT_EQ(g.ammo, 1);
  t.h.run(0.1);
  EXPECT_EQ(g.ammo, 2);
  EXPECT_EQ(t.pref("Ammo"), 2);
  EXPECT_EQ(t.pref("Bag"), 1);
  t.h.run(1.0);
  EXPECT_EQ(g.ammo, 3);
  EXPECT_EQ(g.bag, 0);
  EXPECT_EQ(t.pref("Bag"), 0);
  // There is room for three more, but the bag is empty, so no further clip may start and the sound
  // count stays at two.
  t.h.run(4);
  EXPECT_EQ(g.ammo, 3);
  EXPECT_EQ(soundsNamed("reload"), before + 2);
}

TEST(ActorsGun, ThreePhaseReloadLoadsThenShowsTheButtons) {
  ActorHunt t;
  Gun& g = t.gun(1, 3, 6);
  // Hidden by hand so that its return at the end can come only from the reload.
  t.hud("FireButton").setActive(false);
  g.BeginReload();
  EXPECT_EQ(g.anim->current(), "ReloadStart");
  // The opening clip takes 0.4 s and each cartridge 0.5 s, so loads fall at 0.9, 1.4 and 1.9 s. At
  // 1.45 s two are in, 1 + 2 = 3, and the third arrives during the next run.
  t.h.run(0.4 + 2 * 0.5 + 0.05);
  EXPECT_EQ(g.ammo, 3);
  EXPECT_FALSE(t.hud("FireButton").activeSelf());
  t.h.run(0.5);
  EXPECT_EQ(g.ammo, 4);
  EXPECT_EQ(g.bag, 0);
  EXPECT_EQ(t.pref("Bag"), 0);
  EXPECT_EQ(g.anim->current(), "ReloadEnd");
  EXPECT_TRUE(t.hud("FireButton").activeSelf());
}

TEST(ActorsGun, SingleLoadsBeyondTheBagKeepTheChamber) {
  ActorHunt t;
  Gun& g = t.gun(3, 1, 6);
  g.MultipleReload();
  g.MultipleReload();  // pressed twice: two loads scheduled for one cartridge
  // Long enough for both 1 s loads. The first takes the only cartridge, 3 + 1 = 4, and the second
  // finds the bag empty and must leave ammo and bag unchanged.
  t.h.run(2.1);
  EXPECT_EQ(g.ammo, 4);
  EXPECT_EQ(g.bag, 0);
  EXPECT_EQ(t.pref("Ammo"), 4);
}

TEST(ActorsGun, ResetValuesRereadsTheStore) {
  ActorHunt t;
  Gun& g = t.gun(2, 5);
  // Set away from zero so the last check shows that resetvalues clears the shared shot count along
  // with rereading the store.
  Gun::bulletcount = 9;
  t.h.prefs().setInt("Ammo", 6);
  t.h.prefs().setInt("Bag", 30);
  t.h.prefs().setInt("BagCapacity", 50);
  g.resetvalues();
  EXPECT_EQ(g.ammo, 6);
  EXPECT_EQ(g.bag, 30);
  EXPECT_EQ(g.bagCapacity, 50);
  EXPECT_EQ(Gun::bulletcount, 0);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST(ActorsBullet, HitEffectsOnGroundAndWaterOnlyAndTheBulletFliesOn) {
  ActorHunt t;
  SceneObject& b = t.h.engine().spawn(prefabs::primaryBullet(), Vec3(0, 5, 0));
  t.h.step();
  Bullet* bullet = b.get<Bullet>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(b.tag(), "Bullet");
  EXPECT_TRUE(b.get<RigidBody>()->isKinematic);
  struct Case {
    const char* tag;
    const char* effect;
  };
  for (Case c : {Case{"Terrain", "GroundHit"}, Case{"Water", "WaterHit"}}) {
    Contact contact;
    contact.otherTag = c.tag;
    // The contact is handed over directly, with the bullet in mid-air, so the effect depends on
    // the tag alone.
    bullet->onContact(contact);
    EXPECT_NE(t.h.find(c.effect), nullptr) << c.tag;
  }
  Contact duck;
  duck.otherTag = "Duck";
  // Comparing the number of root objects would reveal a new one under whatever name, where a
  // search by name would not.
  std::size_t before = t.h.engine().roots().size();
  bullet->onContact(duck);
  EXPECT_EQ(t.h.engine().roots().size(), before);
  Vec3 at = b.transform().position();
  t.h.step();
  EXPECT_GT(b.transform().position().z, at.z) << "a contact does not stop the bullet";
  t.h.run(1.1);
  EXPECT_EQ(t.h.find("GroundHit"), nullptr) << "effects clean up after themselves";
  EXPECT_EQ(t.h.find("WaterHit"), nullptr);
}

TEST(ActorsBullet, AShotAtADuckUnderTheCrosshairKillsIt) {
  ActorHunt t;
  Gun& g = t.gun(6, 10);
  // The duck has speed 0 and sits at the gun's x, almost at its height, so the shot needs no
  // aiming; 15 units at 200 units/s take under a tenth of the second allowed below.
  Duck& duck = t.waveDuck(Vec3(0.2f, 1.5f, 15), {}, 0);
  t.ready(g);
  g.Fire();
  ASSERT_TRUE(t.h.runUntil([&] { return !duck.IsAlive(); }, 1.0));
  EXPECT_EQ(KillCounters::Killed, 1);
  EXPECT_EQ(t.pref("CURRENT_COINS_KEY"), 15);
}

}  // namespace
}  // namespace wf::test
