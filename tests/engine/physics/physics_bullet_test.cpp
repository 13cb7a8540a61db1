// The 3D world: falls onto the ground, fast bullets, triggers, disabled colliders, ray casts.
#include "engine/physics/physics_world.h"
#include "physics_probe.h"
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wf::test {
namespace {

constexpr float kStep = GameClock::kFixedStep;  // one frame of this length runs one fixed step

class Bullet3D : public ::testing::Test {
 protected:
  Engine e;
  eng::BulletPhysics world;

  void SetUp() override { eng::addStepper(&world); }
  void TearDown() override { eng::removeStepper(&world); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kStep);
  }

  SceneObject& ball(const std::string& name, Vec3 at, float r, bool body, bool gravity = true) {
    auto& o = e.create(name);
    o.setTag(name);
    o.transform().setPosition(at);
    o.add<SphereCollider>(r);
    if (body) o.add<RigidBody>().useGravity = gravity;
    o.add<Hits>();
    return o;
  }
  // A ramp rising 0.5 per cell along x, so a misplaced height field shows as a wrong rest height.
  SceneObject& terrain(Vec3 at) {
    auto& t = e.create("Ground");
    t.setTag("Terrain");
    t.transform().setPosition(at);
    auto& tc = t.add<TerrainCollider>();
    tc.resolution = 9;
    tc.size = 40;
    tc.heights.resize(81);
    for (int z = 0; z < 9; ++z)
      for (int x = 0; x < 9; ++x) tc.heights[z * 9 + x] = 0.5f * x;
    return t;
  }
  SceneObject& water(Vec3 at) {
    auto& w = e.create("Lake");
    w.setTag("Water");
    w.transform().setPosition(at);
    w.add<WaterCollider>().size = Vec2(30, 30);
    return w;
  }
};

TEST_F(Bullet3D, FallingBodyTouchesGroundOnceAndRestsOnIt) {
  // A fast fall covers 3 units per step, six times the radius: it must stop on the surface.
  struct Case {
    bool terrainGround;
    float startSpeed;
    const char* name;
  };
  for (Case c : {Case{true, 0, "Terrain"}, Case{false, 0, "Water"}, Case{true, -150, "Terrain"},
                 Case{false, -150, "Water"}}) {
    SCOPED_TRACE(std::string(c.name) + (c.startSpeed ? " fast" : ""));
    SceneObject* ground = c.terrainGround ? &terrain({0, 2, 0}) : &water({0, 2, 0});
    auto& b = ball("Duck", {3, 12, -2}, 0.5f, true);
    b.get<RigidBody>()->velocity.y = c.startSpeed;
    frames(150);
    auto* hits = b.get<Hits>();
    ASSERT_EQ(hits->contacts.size(), 1u);
    EXPECT_EQ(hits->contacts[0].otherTag, c.name);
    EXPECT_TRUE(hits->contacts[0].other == ground->ref());
    // On the ramp it rolls downhill: compare with the ground under where it is now.
    const Vec3 p = b.transform().position();
    float surface = c.terrainGround ? ground->get<TerrainCollider>()->heightAt(p.x, p.z) : 2.0f;
    EXPECT_NEAR(p.y, surface + 0.5f, 0.05f);
    EXPECT_NEAR(b.get<RigidBody>()->velocity.y, 0.0f, 0.3f) << "velocity is read back";
    e.destroy(&b);
    e.destroy(ground);
    frames(1);
  }
}

TEST_F(Bullet3D, BulletAt300UnitsPerSecondCannotPassADuck) {
  // Bullet centres at x = 0, 6, 12, 18...: never within 0.6 of the duck at x = 15.
  for (bool duckIsTrigger : {false, true}) {
    SCOPED_TRACE(duckIsTrigger ? "trigger duck" : "solid duck");
    auto& duck = ball("Duck", {15, 10, 0.3f}, 0.5f, true, false);
    duck.get<SphereCollider>()->isTrigger = duckIsTrigger;
    auto& bullet = ball("Bullet", {0, 10, 0}, 0.1f, true, false);
    bullet.get<RigidBody>()->isKinematic = true;
    for (int i = 0; i < 6; ++i) {
      bullet.transform().setPosition({6.0f * i, 10, 0});
      frames(1);
    }
    auto* d = duck.get<Hits>();
    auto* b = bullet.get<Hits>();
    auto& seen = duckIsTrigger ? d->triggers : d->contacts;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].otherTag, "Bullet");
    EXPECT_NEAR(seen[0].point.x, 15, 0.7f);
    EXPECT_EQ((duckIsTrigger ? b->triggers : b->contacts).size(), 1u);
    EXPECT_TRUE((duckIsTrigger ? d->contacts : d->triggers).empty());
    EXPECT_NEAR(duck.transform().position().x, 15, 0.01f) << "a kinematic mover does not shove";
    e.destroy(&duck);
    e.destroy(&bullet);
    frames(1);
  }
}

// The game puts a duck back at its start by code: the jump must not touch what lies between,
// while a bullet covering the same distance in one step does.
TEST_F(Bullet3D, OnlyFastCodeMoversOfKinematicKindAreSwept) {
  struct Case { bool kinematic; std::size_t contacts; };
  for (Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.kinematic ? "kinematic" : "dynamic");
    auto& post = ball("Post", {0, 0, 0}, 0.5f, false);
    auto& mover = ball("Mover", {-3, 0, 0}, 0.5f, true, false);
    mover.get<RigidBody>()->isKinematic = c.kinematic;
    frames(1);
    mover.transform().setPosition({3, 0, 0});
    frames(1);
    EXPECT_EQ(post.get<Hits>()->contacts.size(), c.contacts);
    e.destroy(&post);
    e.destroy(&mover);
    frames(1);
  }
}

TEST_F(Bullet3D, FastBulletReportsTheGroundItCrosses) {
  terrain({0, 0, 0});
  auto& bullet = ball("Bullet", {0, 5, 0}, 0.1f, true);
  bullet.get<RigidBody>()->isKinematic = true;
  for (int i = 0; i < 4; ++i) {
    bullet.transform().setPosition({0, 5 - 6.0f * i, 0});  // straight down through the ramp
    frames(1);
  }
  ASSERT_EQ(bullet.get<Hits>()->contacts.size(), 1u);
  EXPECT_EQ(bullet.get<Hits>()->contacts[0].otherTag, "Terrain");
}

TEST_F(Bullet3D, TriggerEntersOncePerOverlapAndPlainCollidersNeedABody) {
  auto& zone = ball("Zone", {0, 0, 0}, 1.0f, false);
  zone.get<SphereCollider>()->isTrigger = true;
  auto& a = ball("A", {1.5f, 0, 0}, 1.0f, false);     // overlaps the zone
  auto& b = ball("B", {1.5f, 1.5f, 0}, 1.0f, false);  // overlaps A, neither has a body
  auto& twin = ball("Twin", {20, 0, 0}, 1.0f, true);
  twin.add<SphereCollider>(0.5f).isTrigger = true;  // inside its own first sphere
  frames(5);
  EXPECT_EQ(zone.get<Hits>()->count(zone.get<Hits>()->triggers, "A"), 1);
  EXPECT_EQ(a.get<Hits>()->count(a.get<Hits>()->triggers, "Zone"), 1);
  EXPECT_TRUE(a.get<Hits>()->contacts.empty());
  EXPECT_TRUE(b.get<Hits>()->contacts.empty());
  EXPECT_TRUE(twin.get<Hits>()->triggers.empty()) << "an object's own colliders never meet";

  a.transform().setPosition({10, 0, 0});
  frames(2);
  a.transform().setPosition({1.5f, 0, 0});
  frames(2);
  EXPECT_EQ(a.get<Hits>()->count(a.get<Hits>()->triggers, "Zone"), 2)
      << "a new entry after leaving";
}

TEST_F(Bullet3D, DisabledOrHiddenColliderTakesNoPart) {
  auto& a = ball("A", {0, 0, 0}, 0.5f, true, false);
  auto& b = ball("B", {0.6f, 0, 0}, 0.5f, true, false);
  b.get<SphereCollider>()->setEnabled(false);
  frames(3);
  EXPECT_TRUE(a.get<Hits>()->contacts.empty());
  EXPECT_FALSE(world.raycast({5, 0, 0}, {-1, 0, 0}, 10)->object == b.ref());

  b.setActive(false);
  b.get<SphereCollider>()->setEnabled(true);
  frames(3);
  EXPECT_TRUE(a.get<Hits>()->contacts.empty());

  b.setActive(true);
  frames(1);
  EXPECT_EQ(a.get<Hits>()->count(a.get<Hits>()->contacts, "B"), 1);
  EXPECT_EQ(b.get<Hits>()->count(b.get<Hits>()->contacts, "A"), 1);
}

TEST_F(Bullet3D, RaycastReportsTheNearestColliderAndSeesMovesAtOnce) {
  terrain({0, -20, 0});
  auto& near = ball("Near", {5, 0, 0}, 0.5f, false);
  near.get<SphereCollider>()->isTrigger = true;
  ball("Far", {10, 0, 0}, 0.5f, true, false);
  frames(1);

  auto hit = world.raycast({0, 0, 0}, {2, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near") << "triggers are hit too";
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);

  EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 4.0f)) << "out of reach";
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 10.0f));

  near.transform().setPosition({0, 0, 7});  // no step in between
  hit = world.raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Far");

  hit = world.raycast({4, 5, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->tag(), "Terrain");
  EXPECT_NEAR(hit->point.y, -20 + 0.5f * (4 + 20) / 5.0f, 0.05f);
}

TEST_F(Bullet3D, BodiesFollowVelocityAndForceButKinematicOnesOnlyTheirTransform) {
  auto& free = ball("Free", {0, 0, 0}, 0.5f, true, false);
  free.get<RigidBody>()->velocity = {2, 0, 0};
  auto& pushed = ball("Pushed", {0, 0, 50}, 0.5f, true, false);
  pushed.get<RigidBody>()->addForce({50, 0, 0});  // one step: velocity += 50 / 1 * 0.02
  auto& held = ball("Held", {0, 0, 100}, 0.5f, true, false);
  held.get<RigidBody>()->isKinematic = true;
  held.get<RigidBody>()->velocity = {2, 0, 0};
  frames(50);
  EXPECT_NEAR(free.transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(pushed.get<RigidBody>()->velocity.x, 1.0f, 1e-3f);
  EXPECT_NEAR(pushed.transform().position().x, 1.0f, 0.05f);
  EXPECT_EQ(held.transform().position().x, 0.0f);

  // A shot crow: gravity on, collider off. It falls through everything, touching nothing.
  auto& crow = ball("Crow", {0, 30, -50}, 0.5f, true);
  crow.get<SphereCollider>()->setEnabled(false);
  frames(50);  // one second
  EXPECT_NEAR(crow.transform().position().y, 30 - 9.81f / 2, 0.2f);

  free.transform().setPosition({-30, 4, 0});  // moved by code: teleports
  frames(1);
  EXPECT_NEAR(free.transform().position().x, -30 + 2 * kStep, 1e-3f);
  EXPECT_NEAR(free.transform().position().y, 4, 1e-4f);
}

TEST_F(Bullet3D, HandlersMayHideDestroyOrDisableWhatTheyTouch) {
  auto& a = ball("A", {0, 0, 0}, 0.5f, true, false);
  auto& b = ball("B", {0.6f, 0, 0}, 0.5f, true, false);
  auto& c = ball("C", {-0.6f, 0, 0}, 0.5f, true, false);
  for (auto* o : {&a, &b, &c}) o->get<RigidBody>()->isKinematic = true;  // nobody is pushed apart
  // Whichever of A and B hears first hides the other, which then must not hear at all.
  a.get<Hits>()->onAny = [&](const Contact& hit) {
    if (hit.otherName == "B") b.setActive(false);
    if (hit.otherName == "C") {
      c.get<SphereCollider>()->setEnabled(false);
      e.destroy(&c);
    }
  };
  b.get<Hits>()->onAny = [&](const Contact&) { a.setActive(false); };
  frames(3);
  EXPECT_EQ(a.get<Hits>()->count(a.get<Hits>()->contacts, "B") + b.get<Hits>()->contacts.size(),
            1u);
  EXPECT_FALSE(c.ref().exists());
  a.get<Hits>()->onAny = b.get<Hits>()->onAny = nullptr;
  a.setActive(true);
  b.setActive(true);
  frames(1);
  const std::size_t before = b.get<Hits>()->contacts.size();
  world.sceneReplaced(e);  // drops everything; the next step rebuilds from the live colliders
  frames(2);
  EXPECT_EQ(b.get<Hits>()->contacts.size(), before + 1) << "a fresh world meets them anew";
}

TEST_F(Bullet3D, ScaledObjectsCollideWithScaledSpheresAndBadTerrainIsReported) {
  auto& parent = e.create("Flock");
  parent.transform().setLocalScale(Vec3(2));
  auto& duck = e.create("Duck", &parent);
  duck.transform().setPosition({10, 0, 0});
  duck.add<SphereCollider>(0.5f);  // 1 unit under the flock's scale
  auto& broken = e.create("Broken");
  broken.setTag("Terrain");
  broken.add<TerrainCollider>().heights = {1, 2, 3};  // far fewer than 65 × 65
  e.log().startCapture();
  frames(1);
  auto hit = world.raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9, 1e-3f);
  EXPECT_TRUE(e.log().contains("terrain 'Broken' has 3 heights for 4225 samples"));
  hit = world.raycast({-50, 10, -50}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit) << "the missing samples are flat ground";
  EXPECT_NEAR(hit->point.y, 0, 1e-3f);
}

// Held activation must not let the coming scene touch the current one; a collider that survives
// the load meets the new scene once it runs.
TEST_F(Bullet3D, ASceneLoadedInTheBackgroundCollidesOnlyOnceItIsActive) {
  e.registerScene("Next", 1, [](Engine& en) {
    auto& newcomer = en.create("Newcomer");
    newcomer.add<SphereCollider>(0.5f);
    newcomer.add<Hits>();
  });
  auto& keeper = ball("Keeper", {0, 0, 0}, 0.5f, true, false);
  e.keepAcrossLoads(keeper);
  auto load = e.loadSceneAsync("Next");
  load->setAllowActivation(false);
  frames(10);
  EXPECT_TRUE(keeper.get<Hits>()->contacts.empty()) << "the new scene has not started yet";
  load->setAllowActivation(true);
  frames(5);
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(keeper.get<Hits>()->count(keeper.get<Hits>()->contacts, "Newcomer"), 1);
}

}  // namespace
}  // namespace wf::test
