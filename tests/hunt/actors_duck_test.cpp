/*
 * Takes ducks through hits, crashes, touches and kills and checks what each pays, counts and
 * leaves behind. No bullet flies: a test hands the duck a made-up contact or calls Die() itself,
 * then runs frames past the animations and delays that follow. Coins, score and mini-game plays
 * are read from the preferences, kills from static counters, and each hunt is expected to begin
 * with these at zero.
 */
#include "tests/hunt/actors_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Only the tag and the name are filled in; the other fields keep their defaults. That is enough
// here because the tests tell a bullet, the ground, water and another duck apart by tag.
Contact touching(const std::string& tag, const std::string& name = "other") {
  Contact c;
  c.otherTag = tag;
  c.otherName = name;
  return c;
}

TEST(ActorsDuck, BulletHitPaysDiesGlidesFallsLandsAndStaysDown) {
  ActorHunt t;
  Duck& duck = t.waveDuck(Vec3(0, 8, 20));
  EXPECT_EQ(duck.coin, 15);
  duck.onContact(touching("Bullet"));
  EXPECT_TRUE(duck.object().get<RigidBody>()->isKinematic);
  t.h.run(0.1);
  EXPECT_TRUE(duck.IsAlive());  // hangs still for 0.15 s first
  t.h.run(0.1);
  EXPECT_FALSE(duck.IsAlive());
  EXPECT_FALSE(duck.object().get<RigidBody>()->isKinematic);
  EXPECT_EQ(t.pref("CURRENT_COINS_KEY"), 15);
  EXPECT_EQ(t.pref("CURRENT_SCORE_KEY"), 7);
  EXPECT_EQ(KillCounters::Killed, 1);
  EXPECT_EQ(duck.anim->current(), "death");
  t.h.run(duck.deathAnim.length);
  EXPECT_EQ(duck.anim->current(), "glide");
  t.h.run(duck.glideAnim.length);
  // Gravity comes on only after the death and glide animations have both run out; until then the
  // duck is not falling.
  EXPECT_TRUE(duck.object().get<RigidBody>()->useGravity);

  // The time of the fall depends on the height, so the test waits for the landing, which sets
  // freeze, instead of running a fixed time.
  ASSERT_TRUE(t.h.runUntil([&] { return duck.freeze; }, 5.0)) << "the duck never landed";
  EXPECT_EQ(duck.anim->current(), "fallen");
  EXPECT_FALSE(duck.object().get<SphereCollider>()->enabled());
  EXPECT_NE(t.h.find("DuckLandedGround"), nullptr);
  EXPECT_EQ(KillCounters::Killed, 1) << "a shot duck's landing is no second kill";

  t.h.run(duck.fallenAnim.length + 2.1);
  EXPECT_FALSE(duck.object().activeSelf());
  // Far longer than the return delay of a crashed duck, about 4 s after its fallen animation, so a
  // shot duck that wrongly came back would be seen.
  t.h.run(10);
  EXPECT_FALSE(duck.object().activeSelf()) << "a killed wave duck waits for the next wave";
  EXPECT_TRUE(duck.IsAlive()) << "reset while it waits";
  EXPECT_EQ(t.pref("CURRENT_COINS_KEY"), 15);
}

TEST(ActorsDuck, SecondDuckOfOneShotPaysTheBonusOnce) {
  ActorHunt t;
  std::vector<Duck*> ducks;
  for (int i = 0; i < 5; ++i) ducks.push_back(&t.waveDuck(Vec3(i * 3.0f, 10, 30)));
  ducks[0]->Die();
  EXPECT_EQ(t.pref("BONUS_COINS"), 0);
  // The bonus of 10 is paid at the second kill of a shot. The third kill adds nothing, and neither
  // does the repeated Die().
  ducks[1]->Die();
  EXPECT_EQ(t.pref("BONUS_COINS"), 10);
  ducks[2]->Die();
  ducks[1]->Die();  // a second call on a dead duck does nothing
  EXPECT_EQ(t.pref("BONUS_COINS"), 10);
  EXPECT_EQ(KillCounters::Killed, 3);
  // This static count holds the kills of the current shot. Zeroing it lets the fourth and fifth
  // ducks earn a second bonus, 20 in total.
  Gun::oneshootcount = 0;  // the next shot
  ducks[3]->Die();
  ducks[4]->Die();
  EXPECT_EQ(t.pref("BONUS_COINS"), 20);
  // Five ducks at 15 coins each; the bonus is kept under its own key and is not part of this sum.
  EXPECT_EQ(t.pref("CURRENT_COINS_KEY"), 75);
}

TEST(ActorsDuck, LiveCrashCountsAsKillWithoutPayAndFliesAgainFromItsStart) {
  ActorHunt t;
  auto route = t.points({{0, 10, 30}, {10, 10, 30}, {10, 10, 40}});
  Duck& duck = t.waveDuck(Vec3(-5, 10, 30), route, 6.0f);
  // The route overrides the spawn position: the duck starts at the first point and heads for point
  // 1. The tolerance allows for a frame or two of flight, 0.1 units each at speed 6.
  EXPECT_LT(glm::length(duck.object().transform().position() - Vec3(0, 10, 30)), 0.2f);
  EXPECT_EQ(duck.next, 1);
  t.h.run(1.0);
  duck.onContact(touching("Terrain", "Terrain"));
  EXPECT_EQ(KillCounters::Killed, 1);
  EXPECT_EQ(t.pref("CURRENT_COINS_KEY"), 0);
  EXPECT_EQ(t.pref("CURRENT_SCORE_KEY"), 0);
  EXPECT_FALSE(duck.object().activeSelf());
  EXPECT_NE(t.h.find("DuckLandedGround"), nullptr);
  // Together with the next run this brackets the return: still hidden 3.9 s after the fallen
  // animation's length, back at 4.1 s.
  t.h.run(duck.fallenAnim.length + 3.9);
  EXPECT_FALSE(duck.object().activeSelf());
  t.h.run(0.2);
  ASSERT_TRUE(duck.object().activeSelf());
  EXPECT_TRUE(duck.IsAlive());
  EXPECT_FALSE(duck.freeze);
  EXPECT_EQ(duck.next, 1);
  // The duck may already have flown for up to 0.2 s, or 1.2 units at speed 6, hence the wider
  // tolerance.
  EXPECT_LT(glm::length(duck.object().transform().position() - Vec3(0, 10, 30)), 1.5f);
}

TEST(ActorsDuck, CrashInInfinityModeIsNoKillAndAFlockDuckIsDestroyed) {
  ActorHunt t;
  t.player().isWaveMode = false;
  SceneObject& d = t.h.engine().spawn(prefabs::flockDuck(10), Vec3(0, 5, 20));
  t.h.step();
  d.get<Duck>()->onContact(touching("Water", "Water"));
  EXPECT_NE(t.h.find("DuckLandedWater"), nullptr);
  // The destroyed duck leaves the scene in the course of this frame, so the lookup by name comes
  // after it.
  t.h.step();
  EXPECT_EQ(KillCounters::Killed, 0);
  EXPECT_EQ(t.h.find("FlockDuck"), nullptr);
}

TEST(ActorsDuck, TouchingDucksPassThroughEachOtherForSevenTenths) {
  ActorHunt t;
  Duck& duck = t.waveDuck(Vec3(0, 10, 30));
  auto* body = duck.object().get<RigidBody>();
  // Given a motion first, so that the zero velocities below show that the touch stopped the body.
  body->velocity = Vec3(1, 2, 3);
  body->angularVelocity = Vec3(1, 0, 0);
  duck.onContact(touching("Duck"));
  EXPECT_TRUE(duck.object().get<SphereCollider>()->isTrigger);
  EXPECT_EQ(body->velocity, Vec3(0));
  EXPECT_EQ(body->angularVelocity, Vec3(0));
  // Checks at 0.65 s and 0.75 s bracket the 0.7 s during which the collider is only a trigger and
  // the ducks do not push each other.
  t.h.run(0.65);
  EXPECT_TRUE(duck.object().get<SphereCollider>()->isTrigger);
  t.h.run(0.1);
  EXPECT_FALSE(duck.object().get<SphereCollider>()->isTrigger);
  EXPECT_TRUE(duck.IsAlive());
}

TEST(ActorsDuck, WaveKillReleasesTheNextQueuedDuck) {
  ActorHunt t;
  Duck& flying = t.waveDuck(Vec3(0, 10, 30));
  Duck& queued = t.waveDuck(Vec3(5, 10, 30));
  // Hidden and put in the player's list, as a duck waiting for its turn. A kill must both show it
  // and take it off the list, or it would be released twice.
  queued.object().setActive(false);
  t.player().ducklist.push_back(queued.object().ref());
  flying.Die();
  EXPECT_TRUE(queued.object().activeSelf());
  EXPECT_TRUE(t.player().ducklist.empty());
}

TEST(ActorsDuck, InfinityKillAddsFiveSecondsAndSpecialDucksAddNothing) {
  ActorHunt t;
  t.h.prefs().setString("SceneName", "InfinityMode");
  t.player().isWaveMode = false;
  t.player().timeLeft = 100;
  t.waveDuck(Vec3(0, 10, 30)).Die();
  EXPECT_FLOAT_EQ(t.player().timeLeft, 105);
  EXPECT_TRUE(t.h.logged("level 2"));
  EXPECT_EQ(KillCounters::Killed, 1);

  auto route = t.points({{0, 10, 30}, {5, 10, 30}});
  SceneObject& board = t.h.engine().spawn(prefabs::boardDuck(route, 0), Vec3(0));
  t.h.step();
  // The board duck leaves time, kills and coins as the first duck set them; its only gain is one
  // play of its mini-game.
  board.get<Duck>()->Die();
  EXPECT_FLOAT_EQ(t.player().timeLeft, 105);
  EXPECT_EQ(KillCounters::Killed, 1);
  EXPECT_EQ(t.pref("BoardGame"), 1);
  EXPECT_EQ(t.pref("CURRENT_COINS_KEY"), 15);
}

// A special duck shot before the target is reached offers the mini-game and stops the hunt;
// after the target it pays its play and shows nothing.
TEST(ActorsDuck, SpecialDuckOfferDependsOnTheTarget) {
  struct Case {
    int killed;
    bool offered;
  };
  // With a target of 5, two kills fall short, so the popup shows and the hunt stops; five have
  // reached it, so the hunt goes on. Each case gets a hunt of its own, so the play count is 1 both
  // times.
  for (Case c : {Case{2, true}, Case{5, false}}) {
    ActorHunt t;
    KillCounters::Target = 5;
    KillCounters::Killed = c.killed;
    auto route = t.points({{0, 10, 30}, {5, 10, 30}});
    SceneObject& d = t.h.engine().spawn(prefabs::balloonDuck(route, 0), Vec3(0));
    t.h.step();
    d.get<Duck>()->Die();
    t.h.step();
    EXPECT_EQ(t.pref("BalloonGame"), 1);
    EXPECT_EQ(t.h.shown("RewardedGame Popup"), c.offered) << "killed " << c.killed;
    EXPECT_EQ(ScreenManager::Started, !c.offered) << "killed " << c.killed;
  }
}

TEST(ActorsDuck, SpecialDuckHitInsideItsTriggerPaysOncePerDuck) {
  ActorHunt t;
  auto route = t.points({{0, 10, 30}, {5, 10, 30}});
  SceneObject& d = t.h.engine().spawn(prefabs::boardDuck(route, 0), Vec3(0));
  t.h.step();
  Duck* duck = d.get<Duck>();
  duck->onTriggerEnter(touching("Bullet"));
  // The second hit on the same duck must add no second play.
  duck->onTriggerEnter(touching("Bullet"));
  EXPECT_TRUE(t.h.logged("speical hunt"));
  EXPECT_EQ(t.pref("BoardGame"), 1);
  EXPECT_EQ(KillCounters::Killed, 0);
  t.h.run(3.1);
  EXPECT_EQ(t.h.find("BoardDuck"), nullptr);
}

TEST(ActorsDuck, FrozenDuckHoldsStillAndMovesOnlyWhileTheHuntRuns) {
  ActorHunt t;
  auto route = t.points({{0, 10, 30}, {0, 10, 60}});
  Duck& duck = t.waveDuck(Vec3(0), route, 6.0f);
  Vec3 start = duck.object().transform().position();
  t.h.run(1.0);
  Vec3 moved = duck.object().transform().position();
  // One second at speed 6 covers 6 units; the tolerance is three frames of flight.
  EXPECT_NEAR(glm::length(moved - start), 6.0f, 0.3f);
  duck.Freeze();
  t.h.run(0.5);
  EXPECT_EQ(duck.object().transform().position(), moved);
  // Released before the menu opens, so the stillness that follows comes from the stopped hunt and
  // not from the freeze.
  duck.UnFreeze();
  ScreenManager::Menu();
  t.h.run(0.5);
  EXPECT_EQ(duck.object().transform().position(), moved);
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST(ActorsDuck, ADuckHiddenFromTheStartKeepsItsPlacedPoseWhenFirstActivated) {
  ActorHunt t;
  SceneObject& wave = t.h.engine().create("Wave");
  // The parent is hidden before the duck is spawned, so the duck has not been active for a single
  // frame when it is activated.
  wave.setActive(false);
  auto route = t.points({{0, 10, 30}, {0, 10, 60}});
  SceneObject& d = t.h.engine().spawn(prefabs::waveDuck(route, 0, 7, true), Vec3(4, 9, 25),
                                      Quat(1, 0, 0, 0), &wave);
  t.h.step();
  Duck* duck = d.get<Duck>();
  // Called while the parent is still hidden. The duck must appear where it was placed, at (4, 9,
  // 25), and not at the origin or at the route's first point (0, 10, 30).
  duck->Activate();
  wave.setActive(true);
  t.h.step();
  EXPECT_LT(glm::length(d.transform().position() - Vec3(4, 9, 25)), 1e-4f);
}

}  // namespace
}  // namespace wf::test
