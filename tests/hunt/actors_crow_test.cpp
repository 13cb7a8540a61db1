/*
 * Tests the crow that patrols between two points and the warning counter raised by shooting it.
 * CrowLine sets the ends 300 units apart and steps one frame, so the crow is already under way
 * when a test reads it. Hits are made-up contacts passed straight to onContact, which leaves guns
 * and collision timing out of the result.
 */
#include "tests/hunt/actors_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace wf::test {
namespace {

Contact bullet() {
  Contact c;
  c.otherTag = "Bullet";
  c.otherName = "Bullet";
  return c;
}

// Keeps a reference to the hunt and a raw pointer to a crow the engine holds, so declare it after
// the ActorHunt and do not let it outlive that.
struct CrowLine {
  explicit CrowLine(ActorHunt& t, float z = 80) : t(t) {
    auto pts = t.points({{-150, 30, z}, {150, 30, z}});
    a = pts[0];
    b = pts[1];
    SceneObject& o = t.h.engine().spawn(prefabs::crow(a, b), Vec3(0));
    c = o.get<ActivityCrow>();
    t.h.step();
  }
  float x() const { return c->object().transform().position().x; }
  ActorHunt& t;
  ObjectRef a, b;
  ActivityCrow* c;
};

TEST(ActorsCrow, TurnsBackSeventyFiveUnitsBeforeEachEndEveryThreeSeconds) {
  ActorHunt t;
  CrowLine line(t);
  EXPECT_EQ(line.c->target, line.b);
  // 220 units in 4.4 s is 50 units a second. The turn falls at x = 75, 225 units from A, at 4.5 s,
  // and the next at x = -75, 150 units and 3 s later; each pair of runs straddles one turn.
  t.h.run(4.4);  // 220 units from A: not yet within 75 of B
  EXPECT_EQ(line.c->target, line.b);
  t.h.run(0.15);
  EXPECT_EQ(line.c->target, line.a);
  EXPECT_NEAR(line.x(), 75, 6);
  t.h.run(2.9);
  EXPECT_EQ(line.c->target, line.a);
  t.h.run(0.15);
  EXPECT_EQ(line.c->target, line.b) << "the 150-unit leg back takes 3 s";
  EXPECT_NEAR(line.x(), -75, 6);
}

TEST(ActorsCrow, StandsStillWhileTheHuntIsStopped) {
  ActorHunt t;
  CrowLine line(t);
  ScreenManager::Menu();
  float x = line.x();
  t.h.run(1);
  EXPECT_FLOAT_EQ(line.x(), x);
}

TEST(ActorsCrow, TheSameCrowShotTwiceCountsOnceAndComesBackImmune) {
  ActorHunt t;
  CrowLine line(t);
  t.h.run(1);
  line.c->onContact(bullet());
  // The crow is already dead, so this contact must not raise the counter again.
  line.c->onContact(bullet());
  EXPECT_EQ(ActivityCrow::WarningCounter, 1);
  EXPECT_FALSE(line.c->IsAlive);
  EXPECT_TRUE(line.c->object().get<RigidBody>()->useGravity);
  EXPECT_FALSE(line.c->object().get<SphereCollider>()->enabled());
  EXPECT_TRUE(t.h.shown("WarningMessage"));
  t.h.run(5.1);
  EXPECT_FALSE(line.c->object().activeSelf());
  EXPECT_TRUE(line.c->IsAlive);
  EXPECT_FLOAT_EQ(line.x(), -150);
  line.c->Activate();
  EXPECT_TRUE(line.c->object().activeSelf());
  // The crow is alive and active again, yet this hit neither counts nor kills it.
  line.c->onContact(bullet());
  EXPECT_EQ(ActivityCrow::WarningCounter, 1);
  EXPECT_TRUE(line.c->IsAlive);
}

TEST(ActorsCrow, ThreeHitsWarnAndTheFourthDoesNotEvenAcrossHunts) {
  for (int hit = 1; hit <= 4; ++hit) {
    ActorHunt t;
    // Hit 3 starts from 2 and still shows the message; hit 4 starts from 3, raises the counter to
    // 4 and shows nothing.
    ActivityCrow::WarningCounter = hit - 1;  // the counter outlives hunts and scenes
    CrowLine line(t);
    line.c->onContact(bullet());
    EXPECT_EQ(ActivityCrow::WarningCounter, hit);
    EXPECT_EQ(t.h.shown("WarningMessage"), hit <= 3) << "hit " << hit;
  }
}

TEST(ActorsCrow, OnlyBulletsCount) {
  ActorHunt t;
  CrowLine line(t);
  Contact c;
  c.otherTag = "Duck";
  line.c->onContact(c);
  EXPECT_EQ(ActivityCrow::WarningCounter, 0);
  EXPECT_TRUE(line.c->IsAlive);
}

}  // namespace
}  // namespace wf::test
