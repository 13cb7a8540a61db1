// The world kept from the last frame on the software renderer: while nothing it is drawn from
// changes it is copied rather than drawn again, and it must look as the world drawn afresh
// does; any one change of what it is drawn from shows on the very next frame. A paused hunt
// stands still, so its world is the kept one.
#include "platform/media.h"
#include "screens/screen_manager.h"
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace wf::test {
namespace {

// The first drawn object with `mesh`; for models, the one nearest the middle of the view.
SceneObject* withMesh(Harness& h, const std::string& mesh) {
  const Transform& eye = mainCamera()->object().transform();
  SceneObject* best = nullptr;
  float bestDot = -2;
  for (MeshRenderer* mr : h.engine().findAll<MeshRenderer>()) {
    if (mr->mesh != mesh || !mr->enabled()) continue;
    const Vec3 to = mr->object().transform().position() - eye.position();
    const float d = glm::dot(glm::normalize(to), eye.forward());
    if (glm::length(to) < 80 && d > bestDot) {
      best = &mr->object();
      bestDot = d;
    }
  }
  return best;
}

TEST(KeptWorld, LooksAsAFreshWorldAndEveryChangeOfItsInputsShowsNextFrame) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> change;
  };
  const Case cases[] = {
      {"the camera turns",
       [](Harness&) {
         Transform& t = mainCamera()->object().transform();
         t.setRotation(t.rotation() * eulerDegrees(0, 4));
       }},
      {"a tree moves",
       [](Harness& h) {
         Transform& t = withMesh(h, "tree")->transform();
         t.setPosition(t.position() + Vec3(3, 0, 0));
       }},
      {"the terrain is tinted", [](Harness& h) { withMesh(h, "terrain")->get<MeshRenderer>()->color = kRed; }},
      {"a tree is switched off", [](Harness& h) { withMesh(h, "tree")->get<MeshRenderer>()->setEnabled(false); }},
      {"a tree becomes a rock", [](Harness& h) { withMesh(h, "tree")->get<MeshRenderer>()->mesh = "rock"; }},
      {"the terrain rises",
       [](Harness& h) {
         auto* t = withMesh(h, "terrain")->get<TerrainCollider>();
         for (float& y : t->heights) y += 1.5f;
       }},
      {"the water ripples on", [](Harness& h) { h.engine().clock().advance(0.1f); }},
      {"a duck glides",
       [](Harness& h) {
         for (SceneObject* d : h.engine().findAllWithTag("Duck"))
           if (auto* a = d->getInChildren<AnimationPlayer>(); a && d->visible()) a->play("glide");
       }},
      {"a line is drawn",
       [](Harness&) {
         SceneObject& eye = mainCamera()->object();
         const Transform& cam = eye.transform();
         auto& line = eye.add<LineRenderer>();
         line.points = {cam.position() + cam.forward() * 4.0f + Vec3(-1, 0, 0),
                        cam.position() + cam.forward() * 4.0f + Vec3(1, 0.5f, 0)};
         line.startWidth = line.endWidth = 0.1f;
       }},
      {"the pause menu dims it", [](Harness& h) { h.canvasChild("PausedPanel")->setActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(lakeHunt());
    h.step(5);
    render::Offscreen kept(960, 720);
    // The UI's layer is kept from the second frame, the world from the fourth.
    for (int i = 0; i < 4; ++i) kept.draw(h.engine());
    ASSERT_TRUE(kept.lastWorldKept());
    const Snapshot before = Snapshot::of(kept);
    EXPECT_LE(largestDifference(before, fresh(h, 960, 720)), 4);
    c.change(h);
    kept.draw(h.engine());
    EXPECT_FALSE(kept.lastWorldKept());
    const Snapshot after = Snapshot::of(kept);
    EXPECT_GT(largestDifference(after, before), 8) << "the change does not show at all";
    EXPECT_LE(largestDifference(after, fresh(h, 960, 720)), 4);
  }
}

// The menu's moving world is drawn every frame, but not under its opaque buttons: with them in
// place and with one of them gone, the frame is the frame drawn afresh.
TEST(KeptWorld, TheMenuWorldLeftUnfilledUnderOpaqueButtonsLooksAsAFreshFrame) {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"Played", "1"}};
  Harness h(o);
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::SplashShown; }, 10));
  h.run(0.5);
  if (h.shown("FirstSpinPopup")) h.press("FirstSpinPopup/LaterButton");
  h.run(0.5);
  SceneObject* start = h.findPath("Canvas/MainMenuPanel/StartButton");
  ASSERT_NE(start, nullptr);
  for (auto [w, hh] : {std::pair{1280, 720}, std::pair{1600, 720}, std::pair{960, 720}}) {
    SCOPED_TRACE(w);
    render::Offscreen kept(w, hh);
    for (int i = 0; i < 3; ++i) {
      h.step();
      kept.draw(h.engine());
    }
    EXPECT_LE(largestDifference(Snapshot::of(kept), fresh(h, w, hh)), 4);
    start->setActive(false);
    for (int i = 0; i < 2; ++i) {
      h.step();
      kept.draw(h.engine());
      EXPECT_LE(largestDifference(Snapshot::of(kept), fresh(h, w, hh)), 4) << "frame " << i;
    }
    start->setActive(true);
  }
}

TEST(KeptWorld, APausedHuntStandsStillAndMovesAgainOnResume) {
  Harness h(lakeHunt());
  h.step(60);  // ducks in the air
  ASSERT_EQ(h.press("HudPanel/PauseButton"), PressResult::Clicked);
  h.run(0.5);
  ASSERT_TRUE(h.shown("PausedPanel"));
  render::Offscreen frame(960, 720);
  for (int i = 0; i < 3; ++i) {
    frame.draw(h.engine());
    h.step();
  }
  const Snapshot paused = Snapshot::of(frame);
  for (int i = 0; i < 30; ++i) h.step();
  frame.draw(h.engine());
  EXPECT_TRUE(frame.lastWorldKept()) << "wings, water or something else moved behind the pause menu";
  EXPECT_EQ(largestDifference(Snapshot::of(frame), paused), 0);
  ASSERT_EQ(h.press("PausedPanel/ResumeButton"), PressResult::Clicked);
  h.run(0.5);
  ASSERT_TRUE(ScreenManager::Started);
  frame.draw(h.engine());
  const Snapshot resumed = Snapshot::of(frame);
  h.step();
  frame.draw(h.engine());
  EXPECT_FALSE(frame.lastWorldKept());
  EXPECT_GT(largestDifference(Snapshot::of(frame), resumed), 8) << "the resumed hunt stands still";
}

}  // namespace
}  // namespace wf::test
