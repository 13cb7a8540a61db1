// Projection to the reference canvas and the choice of main camera.
#include "platform/render.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Checks where a camera puts world points on the canvas and which camera mainCamera picks.
// Projection returns the depth along the view in z, negative behind the camera, and maps the view
// axis to (640, 360). mainCamera takes no engine argument, and its answer follows later changes to
// depth, enable flag, visibility and parent.
TEST(CameraTest, ProjectsOntoTheReferenceCanvas) {
  Engine e;
  auto& o = e.create("Main Camera");
  o.transform().setPosition({0, 1, 0});
  auto& cam = o.add<Camera>();
  cam.fieldOfView = 90;  // the canvas edge is where x or y equals the depth (scaled by aspect)
  Vec3 ahead = cam.worldToCanvas({0, 1, 10});
  EXPECT_NEAR(ahead.x, 640, 1e-3);
  EXPECT_NEAR(ahead.y, 360, 1e-3);
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  // The camera stands at y = 1, so this point is 10 up at depth 10, exactly the 45 degree half
  // angle.
  Vec3 topEdge = cam.worldToCanvas({0, 11, 10});
  EXPECT_NEAR(topEdge.y, 0, 1e-3) << "up on the world is up on the canvas (y down)";
  Vec3 right = cam.worldToCanvas({10 * 1280.0f / 720.0f, 1, 10});
  EXPECT_NEAR(right.x, 1280, 1e-2);
  EXPECT_LT(cam.worldToCanvas({0, 1, -5}).z, 0) << "behind the camera";
  o.transform().setRotation(eulerDegrees(0, 90, 0));  // now facing +X
  EXPECT_NEAR(cam.worldToCanvas({10, 1, 0}).x, 640, 1e-3);
}

TEST(CameraTest, MainCameraIsTheDeepestVisibleEnabledOne) {
  Engine e;
  auto& a = e.create("A").add<Camera>();
  auto& b = e.create("B").add<Camera>();
  b.depth = 3;
  EXPECT_EQ(mainCamera(), &b);
  b.object().setActive(false);
  EXPECT_EQ(mainCamera(), &a);
  a.setEnabled(false);
  EXPECT_EQ(mainCamera(), nullptr);
}

TEST(CameraTest, MainCameraFollowsCamerasMadeMovedAndDestroyedLater) {
  Engine e;
  auto& a = e.create("A").add<Camera>();
  EXPECT_EQ(mainCamera(), &a);
  auto& b = e.create("B").add<Camera>();
  b.depth = 2;
  EXPECT_EQ(mainCamera(), &b) << "a camera made after the last question";
  a.depth = 5;
  EXPECT_EQ(mainCamera(), &a) << "depth is read on every question";
  auto& hidden = e.create("Hidden");
  hidden.setActive(false);
  // a is still active itself and has the greater depth, 5; only the hidden parent rules it out.
  a.object().setParent(&hidden);
  EXPECT_EQ(mainCamera(), &b) << "moved under a hidden parent";
  e.destroy(&b.object());
  e.step(0.02f);
  EXPECT_EQ(mainCamera(), nullptr);
  hidden.setActive(true);
  EXPECT_EQ(mainCamera(), &a);
}

}  // namespace
}  // namespace wf::test
