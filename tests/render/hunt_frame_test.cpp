// A hunt frame drawn offscreen, checked the way a player would look at it: sky above, the lake,
// ducks where the camera says they are, the fire button where the UI model puts it.
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include "platform/physics.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

bool underUi(Vec2 canvas) { return uiInput().hit(canvas) != nullptr; }

// The first visible duck whose centre projects onto open screen, with the camera facing it.
SceneObject* duckOnScreen() {
  Camera* cam = mainCamera();
  if (!cam) return nullptr;
  for (SceneObject* d : engine().findAllWithTag("Duck")) {
    Vec3 c = cam->worldToCanvas(d->transform().position());
    if (c.z > 1 && c.x > 40 && c.x < 1240 && c.y > 40 && c.y < 680 && !underUi({c.x, c.y}))
      return d;
  }
  return nullptr;
}

TEST(HuntFrame, PlayerSeesSkyLakeDucksAndTheFireButton) {
  Harness h(lakeHunt());
  ASSERT_TRUE(h.runUntil([] { return duckOnScreen() != nullptr; }, 20)) << "no duck came into view";
  render::Offscreen frame(1280, 720);
  ASSERT_TRUE(frame.ok());
  frame.draw(h.engine());
  Snapshot full = Snapshot::of(frame);

  // Sky: the open part of the top rows is the sky gradient.
  int open = 0, sky = 0;
  for (int x = 0; x < 1280; x += 16) {
    if (underUi({static_cast<float>(x), 4})) continue;
    ++open;
    sky += skyLike(full.at(x, 4));
  }
  ASSERT_GT(open, 20);
  EXPECT_GT(sky, open / 2) << sky << " of " << open << " open top pixels look like sky";

  // Water: points of the lake surface that project onto open screen are mostly water-blue
  // (reeds and ducks may stand in front of a few).
  Camera* cam = mainCamera();
  auto* lake = h.engine().findWithTag("Water");
  ASSERT_NE(lake, nullptr);
  const WaterCollider* wc = lake->get<WaterCollider>();
  ASSERT_NE(wc, nullptr);
  Vec3 o = lake->transform().position();
  int seen = 0, blue = 0;
  for (float fx = -0.45f; fx <= 0.45f; fx += 0.05f)
    for (float fz = -0.45f; fz <= 0.45f; fz += 0.05f) {
      Vec3 c = cam->worldToCanvas(o + Vec3(fx * wc->size.x, 0, fz * wc->size.y));
      if (c.z < 1 || c.x < 0 || c.x >= 1280 || c.y < 0 || c.y >= 720 || underUi({c.x, c.y})) continue;
      ++seen;
      blue += waterLike(full.at(static_cast<int>(c.x), static_cast<int>(c.y)));
    }
  ASSERT_GT(seen, 10) << "the lake is not in view";
  EXPECT_GT(blue, seen * 6 / 10) << blue << " of " << seen << " lake points look like water";

  // Duck: drawn where the camera projects it (the pixels there change when it is hidden).
  SceneObject* duck = duckOnScreen();
  ASSERT_NE(duck, nullptr);
  Vec3 dc = cam->worldToCanvas(duck->transform().position());
  duck->get<MeshRenderer>()->setEnabled(false);
  frame.draw(h.engine());
  Snapshot noDuck = Snapshot::of(frame);
  duck->get<MeshRenderer>()->setEnabled(true);
  EXPECT_GT(full.changedAround(noDuck, static_cast<int>(dc.x), static_cast<int>(dc.y), 4), 3);

  // Fire button: where the UI model puts it, and nowhere else.
  SceneObject* fire = h.canvasChild("HudPanel/FireButton");
  ASSERT_NE(fire, nullptr);
  ASSERT_TRUE(fire->visible());
  Vec2 fc = widgetCentre(*fire, 1280, 720);
  Vec2 size = fire->get<UiRect>()->size;
  fire->setActive(false);
  frame.draw(h.engine());
  Snapshot noFire = Snapshot::of(frame);
  fire->setActive(true);
  EXPECT_GT(full.changedAround(noFire, static_cast<int>(fc.x), static_cast<int>(fc.y), 10), 300);
  int beside = static_cast<int>(size.x * 0.5f) + 12;
  EXPECT_EQ(full.changedAround(noFire, static_cast<int>(fc.x) - beside - 6,
                               static_cast<int>(fc.y), 5), 0);
}

TEST(HuntFrame, HeldFireButtonLooksPressed) {
  Harness h(lakeHunt());
  h.step(5);
  SceneObject* fire = h.canvasChild("HudPanel/FireButton");
  ASSERT_NE(fire, nullptr);
  Button* b = fire->get<Button>();
  ASSERT_NE(b, nullptr);
  render::Offscreen frame(1280, 720);
  frame.draw(h.engine());
  Snapshot up = Snapshot::of(frame);
  b->held = true;
  frame.draw(h.engine());
  Snapshot held = Snapshot::of(frame);
  b->held = false;
  b->interactable = false;
  frame.draw(h.engine());
  Snapshot locked = Snapshot::of(frame);
  Vec2 c = widgetCentre(*fire, 1280, 720);
  EXPECT_GT(up.changedAround(held, static_cast<int>(c.x), static_cast<int>(c.y), 20), 100);
  EXPECT_GT(up.changedAround(locked, static_cast<int>(c.x), static_cast<int>(c.y), 20), 100);
}

TEST(HuntFrame, CanvasScalesUniformlyIntoOtherWindowShapes) {
  Harness h(lakeHunt());
  h.step(5);
  SceneObject* fire = h.canvasChild("HudPanel/FireButton");
  ASSERT_NE(fire, nullptr);
  // Wider, taller and smaller than the reference: the button stays where the model says.
  for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{640, 360}}) {
    render::Offscreen frame(w, hgt);
    ASSERT_TRUE(frame.ok());
    frame.draw(h.engine());
    Snapshot with = Snapshot::of(frame);
    fire->setActive(false);
    frame.draw(h.engine());
    Snapshot without = Snapshot::of(frame);
    fire->setActive(true);
    Vec2 c = widgetCentre(*fire, w, hgt);
    EXPECT_GT(with.changedAround(without, static_cast<int>(c.x), static_cast<int>(c.y), 4), 40)
        << w << "x" << hgt;
  }
}

}  // namespace
}  // namespace wf::test
