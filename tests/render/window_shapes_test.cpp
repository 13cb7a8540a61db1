// The hunt canvas on windows of every shape: full-screen layers cover the whole window, the
// pieces are drawn where placement puts them and a tap there lands on them, and the world
// projection agrees with the drawn frame.
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

struct Shape {
  int w, h;
};
// One 16:9 window, two wider ones, two 4:3 ones that are taller in proportion, and a very flat
// one, so spare room appears both at the sides and above and below.
const Shape kShapes[] = {{1280, 720}, {1600, 720}, {1560, 720}, {1024, 768}, {800, 600},
                         {1280, 400}};

// The weights add up to 1, so white gives 1 and black 0.
float luma(Color c) { return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f; }

// Points along every edge of the window, where a centred 16:9 box would leave bands.
std::vector<std::pair<int, int>> edgePoints(int w, int h) {
  // On 1600x720 a centred 16:9 box would cover x 160 to 1440, so x 2 and 1597 fall in the bands;
  // on 1024x768 it would cover y 96 to 672, so y 2 and 765 do.
  return {{2, h / 2}, {w - 3, h / 2}, {w / 2, 2}, {w / 2, h - 3}, {2, 2}, {w - 3, h - 3}};
}

TEST(WindowShapes, ThePauseDimAndTheLoadingBackdropCoverTheWholeWindow) {
  Harness h(lakeHunt());
  h.step(5);
  for (Shape s : kShapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    render::Offscreen frame(s.w, s.h);
    ASSERT_TRUE(frame.ok());
    frame.draw(h.engine());
    Snapshot open = Snapshot::of(frame);
    SceneObject* paused = h.canvasChild("PausedPanel");
    paused->setActive(true);
    frame.draw(h.engine());
    Snapshot dimmed = Snapshot::of(frame);
    // No step runs between the two draws, so the panel is their only difference. It is hidden
    // again here because the next shape's `open` frame needs the bare hunt.
    paused->setActive(false);
    for (auto [x, y] : edgePoints(s.w, s.h)) {
      float before = luma(open.at(x, y)), after = luma(dimmed.at(x, y));
      // Points that are almost black already are skipped, as a dim could hardly show there.
      // Elsewhere a brightness of 0.5 has to fall below 0.35.
      if (before > 0.08f) {
        EXPECT_LT(after, before * 0.7f) << "bright band at " << x << "," << y;
      }
    }
    SceneObject* loading = h.canvasChild("LoadingPanel");
    loading->setActive(true);
    frame.draw(h.engine());
    loading->setActive(false);
    // The bottom centre gives the reference colour; a strip of world left at another edge would
    // differ from it.
    Color backdrop = frame.pixel(s.w / 2, s.h - 3);
    for (auto [x, y] : edgePoints(s.w, s.h))
      EXPECT_LT(difference(frame.pixel(x, y), backdrop), 0.02f)
          << "the loading screen leaves the world showing at " << x << "," << y;
  }
}

TEST(WindowShapes, PiecesAreDrawnAtTheirEdgeAndTapsLandOnThem) {
  Harness h(lakeHunt());
  h.step(5);
  SceneObject* fire = h.canvasChild("HudPanel/FireButton");
  SceneObject* pause = h.canvasChild("HudPanel/PauseButton");
  SceneObject* clock = h.canvasChild("HudPanel/TimeBox");
  ASSERT_TRUE(fire && pause && clock);
  for (Shape s : kShapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    render::Offscreen frame(s.w, s.h);
    frame.draw(h.engine());
    Snapshot with = Snapshot::of(frame);
    const UiView view{static_cast<float>(s.w), static_cast<float>(s.h)};
    // Window pixels per canvas unit. A margin of 20 units at a scale of 0.5 must come out as 10
    // pixels, which is what the four corner checks compare.
    const float k = view.scale();
    // Corner pieces keep their reference distance to the window's edges, in window pixels.
    UiBox f = widgetBox(*fire, s.w, s.h), p = widgetBox(*pause, s.w, s.h);
    EXPECT_NEAR(s.w - f.max().x, (kCanvasWidth - fire->get<UiRect>()->max().x) * k, 0.5f);
    EXPECT_NEAR(s.h - f.max().y, (kCanvasHeight - fire->get<UiRect>()->max().y) * k, 0.5f);
    EXPECT_NEAR(p.min().x, pause->get<UiRect>()->min().x * k, 0.5f);
    EXPECT_NEAR(p.min().y, pause->get<UiRect>()->min().y * k, 0.5f);
    EXPECT_NEAR(widgetCentre(*clock, s.w, s.h).x, s.w * 0.5f, 0.5f);
    for (SceneObject* piece : {fire, pause}) {
      piece->setActive(false);
      frame.draw(h.engine());
      Snapshot without = Snapshot::of(frame);
      // Shown again before the hit test, which needs the piece in place, and before the next piece
      // is hidden, so that each comparison with `with` differs by one piece only.
      piece->setActive(true);
      Vec2 c = widgetCentre(*piece, s.w, s.h);
      EXPECT_GT(with.changedAround(without, static_cast<int>(c.x), static_cast<int>(c.y), 4), 40)
          << piece->name() << " is not drawn where it is placed";
      // The centre is in window pixels while hit() is given canvas coordinates, hence the
      // conversion.
      EXPECT_EQ(uiInput().hit(view.toCanvas(c)), piece) << piece->name() << " is not hit there";
    }
  }
}

TEST(WindowShapes, TheProjectionFollowsTheWorldOnTallWindows) {
  Harness h(lakeHunt());
  h.step(5);
  Camera* cam = mainCamera();
  ASSERT_NE(cam, nullptr);
  const Transform& t = cam->object().transform();
  // A point straight ahead and one at the top edge of the drawn view, on a 4:3 window.
  render::Offscreen frame(1024, 768);
  // worldToCanvas is given no window size, so the 1024x768 frame is drawn before it is asked.
  frame.draw(h.engine());
  // The field of view is the full vertical angle in degrees. Ten units ahead, the top edge of the
  // view lies 10 x tan(half) up: about 5.77 for 60 degrees.
  float tanHalf = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
  Vec3 top = cam->worldToCanvas(t.position() + t.forward() * 10.0f + t.up() * (10.0f * tanHalf));
  UiView view{1024, 768};
  EXPECT_NEAR(view.toWindow(Vec2(top.x, top.y)).y, 0, 1.0f) << "top of the view, top of the window";
  EXPECT_NEAR(view.toWindow(Vec2(top.x, top.y)).x, 512, 1.0f);
}

TEST(WindowShapes, TheFocusRingIsDrawnAroundTheFocusedButton) {
  Harness h(lakeHunt());
  h.step(5);
  h.canvasChild("HudPanel")->setActive(false);
  h.canvasChild("PausedPanel")->setActive(true);
  render::Offscreen frame(1600, 720);
  frame.draw(h.engine());
  // The unfocused frame has to be captured before moveFocus, which puts the focus on a button.
  Snapshot plain = Snapshot::of(frame);
  uiInput().moveFocus(UiInput::Direction::Down);
  SceneObject* focused = uiInput().focus();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->name(), "ResumeButton") << "the top button first";
  frame.draw(h.engine());
  Snapshot ringed = Snapshot::of(frame);
  UiBox b = widgetBox(*focused, 1600, 720);
  // Three pixels past the right edge with a reach of 2 looks just outside the button, where the
  // ring belongs; the centre is checked separately and must not change.
  int rightOfIt = static_cast<int>(b.max().x + 3), middle = static_cast<int>(b.centre.y);
  EXPECT_GT(plain.changedAround(ringed, rightOfIt, middle, 2), 10) << "no ring beside it";
  EXPECT_EQ(plain.changedAround(ringed, static_cast<int>(b.centre.x), middle, 3), 0)
      << "the button itself is drawn as before";
}

}  // namespace
}  // namespace wf::test
