// The look controller: base orientation of a stand, drag turning, limits, and recoil that
// does not accumulate.
#include "platform/input.h"
#include "platform/look.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

Vec3 fwd(const SceneObject& o) { return o.transform().forward(); }

class Look : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &e.create("Player");
    look = &player->add<LookController>();
    e.step(0.02f);
  }
  Engine e;
  SceneObject* player;
  LookController* look;
};

TEST_F(Look, TakingAStandFacesTheBaseAndResetsTheTurn) {
  look->turn({100, 0});
  look->setBaseRotation(lookRotation({1, 0, 0}));
  EXPECT_EQ(look->yaw, 0.0f);
  EXPECT_NEAR(fwd(*player).x, 1.0f, 1e-5);
  e.step(0.02f);
  EXPECT_NEAR(fwd(*player).x, 1.0f, 1e-5);
}

TEST_F(Look, DragRightTurnsRightDragUpLooksUpWithinLimits) {
  look->turn({600, 0});  // 90 degrees at 0.15 per pixel
  e.step(0.02f);
  EXPECT_NEAR(fwd(*player).x, 1.0f, 1e-4) << "right of +Z is +X";
  look->turn({0, -100});  // upwards on the canvas
  e.step(0.02f);
  EXPECT_GT(fwd(*player).y, 0.2f);
  look->turn({10000, -10000});
  EXPECT_EQ(look->yaw, look->yawLimit);
  EXPECT_EQ(look->pitch, look->maxPitch);
}

TEST_F(Look, WorldDragReachesItAndOtherRotationsDoNotAccumulate) {
  uiInput().pointerDown({100, 100});
  uiInput().pointerMove({200, 100});
  e.step(0.02f);
  EXPECT_NEAR(look->yaw, 15.0f, 1e-4);
  Quat settled = player->transform().rotation();
  player->transform().rotate({1, 0, 0}, -5);  // a recoil kick after the look ran
  e.step(0.02f);
  Quat again = player->transform().rotation();
  EXPECT_NEAR(std::abs(glm::dot(settled, again)), 1.0f, 1e-6);
  uiInput().pointerUp({200, 100});
}

}  // namespace
}  // namespace wf::test
