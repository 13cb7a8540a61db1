// Drawing rules on a small scene of the test's own: fill amounts, text fitting, sliders, the
// overlay under the UI, projection of models and clipping at the near plane.
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include "platform/physics.h"
#include "scenes/ui_build.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Draws a 64-pixel square about the overlay's centre, x 608 to 672 and y 328 to 392 on a 1280x720
// frame. The tint is set just before the texture, and white is set again after it so that the red
// does not stay as the overlay's colour.
class CrosshairPainter : public Component {
 public:
  Color tint = kRed;
  void onOverlay(Overlay& o) override {
    o.setColor(tint);
    o.drawTexture(o.width() / 2 - 32, o.height() / 2 - 32, 64, 64, Texture{"crosshair", 64, 64});
    o.setColor(kWhite);
  }
};

// Draws the scope as the gun does while zoomed: a square of 1.5 x the screen height, centred.
class ScopePainter : public Component {
 public:
  void onOverlay(Overlay& o) override {
    float h = o.height();
    // At a height of 720 the square is 1080 wide, running from x 100 to 1180 and from y -180 to
    // 900, so it spills over the top and bottom but leaves 100 columns free at each side.
    o.drawTexture(o.width() / 2 - 0.75f * h, h / 2 - 0.75f * h, 1.5f * h, 1.5f * h,
                  Texture{"scope", 1024, 1024});
  }
};

// Positions are centres, not corners: a widget at x 640 that is 400 wide starts at 440. The probe
// points in the tests below are worked out from these numbers, so moving a widget means moving its
// probes too.
SceneObject& widget(Engine& e, SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  SceneObject& o = e.create(name, &parent);
  o.transform().setLocalPosition(Vec3(centre.x, centre.y, 0));
  o.add<UiRect>(size);
  return o;
}

void probeScene(Engine& e) {
  SceneObject& cam = e.create("Camera");
  cam.transform().setPosition(Vec3(0, 1.7f, 0));
  cam.add<Camera>();
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  Image& bar = widget(e, canvas, "Bar", {640, 100}, {400, 40}).add<Image>();
  bar.sprite = {"bar"};
  bar.color = Color{0.9f, 0.1f, 0.1f, 1};
  bar.filled = true;
  // A quarter of 400 is 100, so the fill ends at x 540.
  bar.fillAmount = 0.25f;
  Text& t = widget(e, canvas, "Label", {200, 300}, {160, 40}).add<Text>();
  t.text = "A label far too long for its little box";
  Slider& s = widget(e, canvas, "Slider", {900, 300}, {300, 40}).add<Slider>();
  s.value = 0;
  // Covers x 630 to 650 only, so the crosshair's arms, which reach to 608 and 672, still show on
  // both sides of it.
  widget(e, canvas, "Cover", {640, 360}, {20, 20}).add<Image>().color = Color{0, 0, 1, 1};
  e.create("Overlay").add<CrosshairPainter>();
}

HarnessOptions probe() {
  HarnessOptions o;
  o.scene = "RenderProbe";
  o.scenes = {{"RenderProbe", probeScene}};
  return o;
}

// Keeps one 1280x720 target for a whole test; each draw returns its own Snapshot, so an earlier
// frame can still be compared after the target has been drawn over.
struct Frames {
  render::Offscreen target{1280, 720};
  Snapshot draw(Engine& e) {
    target.draw(e);
    return Snapshot::of(target);
  }
};

TEST(Widgets, FillAmountDrawsOnlyTheLeftPart) {
  Harness h(probe());
  Frames f;
  Snapshot with = f.draw(h.engine());
  // Hiding the widget and drawing again gives the bare background, so any difference between the
  // two snapshots is what the widget itself painted.
  h.canvasChild("Bar")->setActive(false);
  Snapshot without = f.draw(h.engine());
  EXPECT_GT(with.changedAround(without, 440 + 50, 100, 5), 100);   // inside the first quarter
  EXPECT_EQ(with.changedAround(without, 440 + 200, 100, 5), 0);    // past the fill
}

TEST(Widgets, TextTooLongForItsBoxIsSetSmallerNotSpilled) {
  Harness h(probe());
  Frames f;
  Snapshot with = f.draw(h.engine());
  h.canvasChild("Label")->setActive(false);
  Snapshot without = f.draw(h.engine());
  EXPECT_GT(with.changedAround(without, 200, 300, 20), 20);
  // The box spans x 120 to 280. The probes sit 12 pixels beyond each end and reach 6 to either
  // side, so they start clear of the edge and catch only text that has spilled.
  EXPECT_EQ(with.changedAround(without, 200 - 80 - 12, 300, 6), 0);
  EXPECT_EQ(with.changedAround(without, 200 + 80 + 12, 300, 6), 0);
}

// A caption beside an icon gets the room right of the icon, on narrow and wide buttons alike,
// so a long word never runs under the icon (the menu's "Mini-games" star did).
TEST(Widgets, ButtonCaptionsKeepClearOfTheirIcon) {
  Harness h(probe());
  SceneObject& canvas = *h.engine().find("Canvas");
  struct Case {
    Vec2 size;
    const char* caption;
  };
  // Gives the buttons distinct names, B0 to B3, since all four stay on the same canvas.
  int n = 0;
  for (Case c : {Case{{270, 70}, "Mini-games"}, Case{{380, 110}, "Start hunt"},
                 Case{{220, 56}, "Buy cartridges"}, Case{{300, 80}, "Watch & claim"}}) {
    SCOPED_TRACE(c.caption);
    SceneObject& b = scenes::commandButton(canvas, "B" + std::to_string(n++), "x", {400, 400},
                                           c.size, c.caption, "star");
    SceneObject* icon = b.findChild("Icon");
    SceneObject* label = b.findChild("Label");
    ASSERT_TRUE(icon && label);
    float iconRight = icon->transform().position().x + icon->get<UiRect>()->size.x / 2;
    float labelLeft = label->transform().position().x - label->get<UiRect>()->size.x / 2;
    float labelRight = label->transform().position().x + label->get<UiRect>()->size.x / 2;
    EXPECT_GE(labelLeft, iconRight);
    // The button is centred at x 400, so a 270-wide one ends at 535, and its caption must be wider
    // than 108.
    EXPECT_LE(labelRight, 400 + c.size.x / 2);
    EXPECT_GT(labelRight - labelLeft, c.size.x * 0.4f) << "room enough for the caption";
  }
}

TEST(Widgets, SliderKnobFollowsTheValue) {
  Harness h(probe());
  Frames f;
  Slider* s = h.get<Slider>("Slider");
  ASSERT_NE(s, nullptr);
  Snapshot low = f.draw(h.engine());
  s->value = 1;
  Snapshot high = f.draw(h.engine());
  // The slider runs from x 750 to 1050 and both probes sit 20 pixels inside an end. Going from 0
  // to 1 must change the left end, which the knob leaves, and the right end, where it arrives.
  EXPECT_GT(low.changedAround(high, 900 - 130, 300, 6), 20);
  EXPECT_GT(low.changedAround(high, 900 + 130, 300, 6), 20);
}

TEST(Overlay, CrosshairIsTintedAndTheUiStaysOnTop) {
  Harness h(probe());
  Frames f;
  Snapshot s = f.draw(h.engine());
  // The crosshair's right arm, in its red tint.
  Color arm = s.at(640 + 24, 360);
  EXPECT_GT(arm.r, 0.8f);
  EXPECT_LT(arm.g, 0.3f);
  // The blue UI square over the centre hides the crosshair's dot.
  Color centre = s.at(640, 360);
  EXPECT_GT(centre.b, 0.8f);
  EXPECT_LT(centre.r, 0.2f);
}

TEST(Overlay, ScopeMasksAllButItsLens) {
  Harness h(probe());
  // Takes the crosshair and the blue square out of the frame, so that the scope is the only thing
  // laid over the world.
  h.find("Overlay")->setActive(false);
  h.canvasChild("Cover")->setActive(false);
  h.engine().create("Scope").add<ScopePainter>();
  Frames f;
  Snapshot s = f.draw(h.engine());
  // All four points lie outside the scope texture's own x range of 100 to 1180, so the dark bands
  // beside the square are tested, not just its opaque corners.
  for (auto [x, y] : {std::pair{5, 5}, std::pair{1274, 5}, std::pair{5, 714}, std::pair{60, 360}}) {
    Color c = s.at(x, y);
    EXPECT_LT(c.r + c.g + c.b, 0.2f) << x << "," << y;
  }
  EXPECT_TRUE(skyLike(s.at(640 + 200, 200)));  // the lens shows the world
}

TEST(World, ModelsAppearWhereTheCameraProjectsThemAndNotBehindIt) {
  Harness h(probe());
  Frames f;
  // Taken before the rock exists, as the reference for every case.
  Snapshot empty = f.draw(h.engine());
  SceneObject& rock = h.engine().create("Rock");
  rock.add<MeshRenderer>("rock");
  const struct {
    Vec3 at;
    bool visible;
  } cases[] = {{{0, 1.7f, 12}, true}, {{6, 3, 20}, true}, {{0, 1.7f, -12}, false},
               {{0, 1.7f, -2.0f}, false}};
  Camera* cam = mainCamera();
  ASSERT_NE(cam, nullptr);
  for (const auto& c : cases) {
    rock.transform().setPosition(c.at);
    Snapshot s = f.draw(h.engine());
    // Aims slightly above the rock's position. The canvas coordinates serve directly as pixels
    // because the target is 1280x720.
    Vec3 p = cam->worldToCanvas(c.at + Vec3(0, 0.35f, 0));
    if (c.visible) {
      EXPECT_GT(s.changedAround(empty, static_cast<int>(p.x), static_cast<int>(p.y), 3), 10)
          << c.at.x << "," << c.at.y << "," << c.at.z;
    } else {
      // A point behind the camera has no place on screen to probe, and a careless divide by
      // negative depth could mirror the rock to anywhere. So the whole frame is sampled every 8
      // pixels, 160 by 90 points, and none may change.
      int changed = 0;
      for (int y = 0; y < 720; y += 8)
        for (int x = 0; x < 1280; x += 8) changed += difference(s.at(x, y), empty.at(x, y)) > 0.05f;
      EXPECT_EQ(changed, 0) << c.at.x << "," << c.at.y << "," << c.at.z;
    }
  }
}

TEST(World, GroundCrossingTheNearPlaneStillReachesTheScreenEdge) {
  Harness h(probe());
  SceneObject& ground = h.engine().create("Terrain");
  TerrainCollider& t = ground.add<TerrainCollider>();
  t.resolution = 9;
  t.size = 400;
  // One height per grid point, 9 x 9 = 81; this count must follow `resolution`. Nine points make
  // eight cells of 50 across the size of 400.
  t.heights.assign(81, 0.0f);
  ground.add<MeshRenderer>("terrain");
  h.find("Camera")->transform().setRotation(eulerDegrees(20, 0));  // looking down
  Frames f;
  Snapshot s = f.draw(h.engine());
  // 50 m cells are far larger than the eye height: only clipped triangles can fill the bottom.
  for (int x = 100; x < 1280; x += 200) EXPECT_FALSE(skyLike(s.at(x, 715))) << x;
  // Sky must remain at the top, or ground smeared over the whole frame would pass the check above.
  EXPECT_TRUE(skyLike(s.at(640, 5)));
}

TEST(World, UnknownModelIsReportedOnceAndSkipped) {
  Harness h(probe());
  // Capturing starts before the object is made, so a report counts whether it comes on creation or
  // on drawing. The second draw is what would expose a repeated one.
  h.log().startCapture();
  h.engine().create("Odd").add<MeshRenderer>("teapot");
  Frames f;
  f.draw(h.engine());
  f.draw(h.engine());
  int reports = 0;
  for (const std::string& line : h.log().captured()) reports += line.find("teapot") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace wf::test
