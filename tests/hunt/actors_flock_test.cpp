/*
 * Drives a spawner through whole flock lifetimes in simulated seconds and checks what each stage
 * leaves behind. The spawn timer counts up to a delay of 4 s, after which a flock tagged "Group"
 * appears and the static DuckManager::initialize goes false. While it is false no further flock
 * comes. It turns true again once the flock is gone, whether it flew past the player after a
 * whistle or lost its ducks to shots, or when the manager is reset. Flocks are looked up by tag,
 * so a test runs past the delay before asking for one.
 */
#include "tests/hunt/actors_fixture.h"

#include "hunt/duck_group.h"
#include "hunt/route.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace wf::test {
namespace {

// A spawner whose flocks start 60 units ahead and fly towards a point beside the player; the
// lake point lies behind the player, so a whistled flock passes it.
struct FlockPlace {
  explicit FlockPlace(ActorHunt& t, std::vector<Prefab> templates = {prefabs::flock(prefabs::FlockShape::Pair)})
      : t(t) {
    auto pts = t.points({{0, 4, 60}, {40, 4, 0}, {0, 4, -60}});
    SceneObject& o = t.h.engine().create("DuckManager");
    manager = &o.add<DuckManager>();
    manager->duckGroup = std::move(templates);
    manager->routes = {pts[0], pts[1]};
    manager->lake = pts[2];
    manager->spawnDelay = 4.0f;
    manager->whistleButton = t.hud("WhistleButton").ref();
    t.h.step();
  }
  // Finds the flock by its tag at the moment of the call and gives null when none is out, so the
  // same call proves both a spawn and its absence.
  DuckGroup* flock() {
    SceneObject* f = t.h.engine().findWithTag("Group");
    return f ? f->get<DuckGroup>() : nullptr;
  }
  ActorHunt& t;
  DuckManager* manager;
};

TEST(ActorsFlock, FirstFlockAfterFourRunningSecondsWithMessageAndWhistle) {
  ActorHunt t;
  FlockPlace place(t);
  ScreenManager::Menu();
  // 5 s is longer than the 4 s delay, so a timer that also ran in the menu would have spawned a
  // flock by now.
  t.h.run(5);
  EXPECT_EQ(place.flock(), nullptr) << "the spawn timer runs only while the hunt runs";
  ScreenManager::GamePlay();
  // 3.9 s stays just short of the delay and the next 0.2 s crosses it, which pins the spawn to
  // about 4 s of running time.
  t.h.run(3.9);
  EXPECT_EQ(place.flock(), nullptr);
  t.h.run(0.2);
  DuckGroup* g = place.flock();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(DuckManager::initialize);
  EXPECT_EQ(g->routeIndex, 1);
  EXPECT_TRUE(g->updating);
  EXPECT_EQ(g->destination, place.manager->routes[1]);
  EXPECT_TRUE(t.h.shown("DucksApproachingMessage"));
  EXPECT_TRUE(t.hud("WhistleButton").activeSelf());
  EXPECT_TRUE(t.hud("WhistleButton").get<Button>()->interactable);
  t.h.run(8);
  EXPECT_EQ(t.h.engine().findAllWithTag("Group").size(), 1u) << "one flock at a time";
}

TEST(ActorsFlock, WhistledFlockTurnsGraduallyPassesThePlayerAndIsRemovedWithItsDucks) {
  ActorHunt t;
  FlockPlace place(t);
  t.h.run(4.1);
  DuckGroup* g = place.flock();
  ASSERT_NE(g, nullptr);
  // These references can still be asked exists() after the removal, when the plain pointer g must
  // no longer be used.
  ObjectRef flock = g->object().ref();
  ObjectRef aDuck = g->object().child(0).ref();
  Vec3 headingBefore = g->object().transform().forward();
  g->Whistle();
  EXPECT_TRUE(g->whistled);
  t.h.step();
  Vec3 headingAfter = g->object().transform().forward();
  // A dot product above 0.99 allows a turn of about 8 degrees at most, and the length check below
  // proves there was some turn at all.
  EXPECT_GT(glm::dot(headingBefore, headingAfter), 0.99f) << "one frame turns only a little";
  EXPECT_GT(glm::length(headingAfter - headingBefore), 1e-4f);

  // The existence test comes first so that g is not read once its flock has been removed.
  ASSERT_TRUE(t.h.runUntil([&] { return !flock.exists() || g->calculation; }, 20));
  ASSERT_TRUE(flock.exists());
  EXPECT_FALSE(g->whistled);
  ASSERT_TRUE(t.h.runUntil([&] { return !flock.exists(); }, 20));
  EXPECT_FALSE(aDuck.exists());
  EXPECT_TRUE(DuckManager::initialize);
  EXPECT_TRUE(t.hud("WhistleButton").activeSelf()) << "the button stays until the next spawn";
  t.h.run(4.1);
  EXPECT_NE(place.flock(), nullptr) << "the next flock follows at the next timer expiry";
}

TEST(ActorsFlock, FlockShotEmptyIsRemovedInTheNextRunningFrame) {
  ActorHunt t;
  FlockPlace place(t);
  t.h.run(4.1);
  DuckGroup* g = place.flock();
  ASSERT_NE(g, nullptr);
  ObjectRef flock = g->object().ref();
  std::vector<Duck*> ducks;
  // The ducks are gathered before any dies: Die takes a duck out of its flock, so killing inside
  // this loop would shift the child indices and skip some.
  for (std::size_t i = 0; i < g->object().childCount(); ++i)
    ducks.push_back(g->object().child(i).get<Duck>());
  for (Duck* d : ducks) d->Die();
  EXPECT_EQ(KillCounters::Killed, static_cast<int>(ducks.size()));
  for (Duck* d : ducks) EXPECT_EQ(d->object().parentPtr(), nullptr) << "a dead duck leaves its flock";
  t.h.step();
  t.h.step();
  EXPECT_FALSE(flock.exists());
  EXPECT_TRUE(DuckManager::initialize);
}

TEST(ActorsFlock, UnwhistledFlockFliesOnAndBlocksTheNext) {
  ActorHunt t;
  FlockPlace place(t);
  t.h.run(4.1);
  ObjectRef flock = place.flock()->object().ref();
  // 20 s is five spawn delays, yet the count stays at one because nothing has freed the spawner.
  t.h.run(20);
  EXPECT_TRUE(flock.exists());
  EXPECT_EQ(t.h.engine().findAllWithTag("Group").size(), 1u);
}

TEST(ActorsFlock, ResetFreesTheSpawnerAndHidesTheWhistle) {
  ActorHunt t;
  FlockPlace place(t);
  t.h.run(4.1);
  ASSERT_FALSE(DuckManager::initialize);
  // A part-run timer makes the zero below meaningful, since Reset must clear the time as well as
  // the flag.
  place.manager->time = 3;
  place.manager->Reset();
  EXPECT_TRUE(DuckManager::initialize);
  EXPECT_FLOAT_EQ(place.manager->time, 0);
  EXPECT_FALSE(t.hud("WhistleButton").activeSelf());
}

TEST(ActorsFlock, EveryTemplateIsATaggedFlockOfUntouchingFlockDucks) {
  ActorHunt t;
  for (const Prefab& p : prefabs::flockTemplates()) {
    SceneObject& f = t.h.engine().spawn(p, Vec3(0, 20, 50));
    EXPECT_EQ(f.tag(), "Group");
    ASSERT_NE(f.get<DuckGroup>(), nullptr);
    // At least two ducks are required, otherwise the spacing check below would pass without
    // comparing anything.
    ASSERT_GE(f.childCount(), 2u);
    for (std::size_t i = 0; i < f.childCount(); ++i) {
      Duck* d = f.child(i).get<Duck>();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(f.child(i).tag(), "Duck");
      EXPECT_FALSE(d->updating);
      EXPECT_TRUE(d->detachToWorld);
      // Each pair is compared once, for three ducks (1,0), (2,0) and (2,1), in local positions, so
      // where the flock was spawned does not matter.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GT(glm::length(f.child(i).transform().localPosition() -
                              f.child(j).transform().localPosition()),
                  1.0f);
    }
    t.h.engine().destroy(&f);
  }
}

}  // namespace
}  // namespace wf::test
