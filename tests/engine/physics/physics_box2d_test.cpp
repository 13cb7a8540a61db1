// The 2D world: triggers touching every step, bodies moved by velocity, ray casts from inside.
#include "engine/physics/physics_world.h"
#include "physics_probe.h"
#include "platform/physics2d.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Runs the Box2D world as a stepper of a real engine and checks what it reports, moves and hits.
// Each test places objects with colliders, advances whole frames, then reads the contacts logged
// by the Hits probes or casts rays straight at the world. A frame of this length runs one fixed
// step, which is why frame counts can be compared directly with report counts.
constexpr float kStep = GameClock::kFixedStep;

class Box2D2D : public ::testing::Test {
 protected:
  Engine e;
  eng::Box2DPhysics world;

  void SetUp() override { eng::addStepper(&world); }
  // The stepper was registered by address, so it has to be taken out before the world member is
  // destroyed.
  void TearDown() override { eng::removeStepper(&world); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step(kStep);
  }
  SceneObject& thing(const std::string& name, Vec2 at) {
    auto& o = e.create(name);
    o.setTag(name);
    o.transform().setPosition(Vec3(at, 0));
    o.add<Hits>();
    return o;
  }
  SceneObject& circle(const std::string& name, Vec2 at, float r, bool trigger) {
    auto& o = thing(name, at);
    auto& c = o.add<CircleCollider2D>();
    c.radius = r;
    c.isTrigger = trigger;
    return o;
  }
  SceneObject& box(const std::string& name, Vec2 at, Vec2 size, bool trigger) {
    auto& o = thing(name, at);
    auto& b = o.add<BoxCollider2D>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  }
};

TEST_F(Box2D2D, TriggerTouchingReportsToBothEveryStep) {
  auto& marker = circle("Marker", {0, 0}, 0.5f, true);
  // Spans x 0.3 to 1.3 and so overlaps the marker, which reaches 0.5.
  auto& sector = box("7", {0.8f, 0}, {1, 1}, true);
  auto& plainA = box("PlainA", {5, 0}, {1, 1}, false);
  box("PlainB", {5.5f, 0}, {1, 1}, false);
  auto& self = circle("Self", {20, 0}, 0.5f, true);
  self.add<BoxCollider2D>();
  frames(10);
  EXPECT_EQ(marker.get<Hits>()->count(marker.get<Hits>()->stays, "7"), 10);
  EXPECT_EQ(sector.get<Hits>()->count(sector.get<Hits>()->stays, "Marker"), 10);
  EXPECT_TRUE(plainA.get<Hits>()->stays.empty()) << "two plain colliders report nothing";
  EXPECT_TRUE(self.get<Hits>()->stays.empty()) << "an object's own colliders never meet";

  sector.transform().setPosition({3, 0, 0});
  frames(3);
  EXPECT_EQ(marker.get<Hits>()->stays.size(), 10u) << "apart: no more reports";

  // Back in the overlapping place, so only the disabled collider can explain the silence.
  sector.transform().setPosition({0.8f, 0, 0});
  sector.get<BoxCollider2D>()->setEnabled(false);
  frames(2);
  EXPECT_EQ(marker.get<Hits>()->stays.size(), 10u) << "a disabled collider takes no part";
}

TEST_F(Box2D2D, WheelChildrenFollowTheirTurningParent) {
  auto& marker = circle("Marker", {0, 1}, 0.1f, true);
  auto& wheel = e.create("Wheel");
  auto& top = e.create("1", &wheel);
  top.transform().setLocalPosition({0, 1, 0});
  top.add<BoxCollider2D>().size = {0.4f, 0.4f};
  auto& bottom = e.create("2", &wheel);
  bottom.transform().setLocalPosition({0, -1, 0});
  bottom.add<BoxCollider2D>().size = {0.4f, 0.4f};
  frames(1);
  ASSERT_FALSE(marker.get<Hits>()->stays.empty());
  EXPECT_EQ(marker.get<Hits>()->stays.back().otherName, "1");
  // Half a turn about Z swaps the children: "2" comes up to (0, 1), where the marker sits, and "1"
  // goes down. Only the parent is changed, so the world must take collider poses through the
  // hierarchy.
  wheel.transform().rotate({0, 0, 1}, 180);
  frames(1);
  EXPECT_EQ(marker.get<Hits>()->stays.back().otherName, "2");
}

TEST_F(Box2D2D, BodyVelocityMovesItsObject) {
  auto& o = circle("Balloon", {0, -3}, 0.5f, false);
  o.add<RigidBody2D>().velocity = {0, 2};
  o.add<BoxCollider2D>();  // a second collider must not move it twice
  // Fifty steps of 0.02 s at speed 2 cover 2 units, from -3 to -1; moving once per collider would
  // end at 1.
  frames(50);
  EXPECT_NEAR(o.transform().position().y, -1.0f, 1e-3f);
  EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-6f);
}

TEST_F(Box2D2D, RaycastReportsAColliderHoldingTheOriginFirst) {
  box("Board", {0, 0}, {4, 4}, false);
  // Its area is about 0.79 against the board's 16, and both contain the first ray's origin.
  circle("10", {0.5f, 0}, 0.5f, false);  // a small area drawn on the board
  auto& far = box("Far", {10, 0}, {1, 1}, true);
  frames(1);

  auto hit = world.raycast({0.5f, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "10") << "the smallest collider holding the origin";
  EXPECT_TRUE(hit->startsInside);
  EXPECT_EQ(hit->distance, 0);

  // Inside the board but left of the circle, which begins at x = 0.
  hit = world.raycast({-1.5f, 0}, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Board");

  // Starts outside everything and meets the near edge of Far at 10 - 0.5 = 9.5, which is 4.5 away.
  // Far is a trigger, so rays hit those too.
  hit = world.raycast({5, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Far");
  EXPECT_FALSE(hit->startsInside);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 9.5f, 1e-3f);

  // The board's right edge is at x = 2, 3 units from the origin.
  EXPECT_FALSE(world.raycast({5, 0}, {-1, 0}, 2.5f)) << "the board is beyond reach";
  far.get<BoxCollider2D>()->setEnabled(false);  // no step in between
  EXPECT_FALSE(world.raycast({5, 0}, {1, 0}, 10));
}

TEST_F(Box2D2D, PolygonsHitAndBadOnesAreRefusedWithALine) {
  auto& tri = thing("Tri", {0, 0});
  tri.add<PolygonCollider2D>().points = {{-1, -1}, {1, -1}, {0, 1}};
  auto& flat = thing("Flat", {5, 0});
  // Three points on one line enclose no area, so no shape can be made from them.
  flat.add<PolygonCollider2D>().points = {{0, 0}, {1, 0}, {2, 0}};
  // Capturing starts before the first frame so that the refusal line is not missed.
  e.log().startCapture();
  frames(1);
  auto hit = world.raycast({0, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Tri");
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
  EXPECT_TRUE(e.log().contains("polygon collider on 'Flat'"));
  // x = 6 lies in the middle of the flat outline, so this ray would cross it if it existed.
  EXPECT_FALSE(world.raycast({6, 5}, {0, -1}, 10)) << "the refused polygon is not there";
}

}  // namespace
}  // namespace wf::test
