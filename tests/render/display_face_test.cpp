// The display face: a Text asking for it is drawn in another font than the body's bold; figures
// in it keep one width per digit; and without a usable display font the text is drawn in bold,
// with one line saying why, never left out.
#include "engine/render/offscreen.h"
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace wf::test {
namespace {

constexpr float kBoxW = 520, kBoxH = 90;
constexpr Vec2 kLeft{320, 200}, kRight{960, 200}, kLowLeft{320, 500}, kLowRight{960, 500};

void label(SceneObject& canvas, const std::string& name, Vec2 at, const std::string& text,
           TextFace face) {
  SceneObject& o = engine().create(name, &canvas);
  o.transform().setLocalPosition(Vec3(at, 0));
  o.add<UiRect>(Vec2(kBoxW, kBoxH));
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = 56;
  t.bold = true;
  t.face = face;
}

// The same title in both faces on the top row; two clock readings in the display face below.
void facesScene(Engine& e) {
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  label(canvas, "Body", kLeft, "Wave passed!", TextFace::Body);
  label(canvas, "Display", kRight, "Wave passed!", TextFace::Display);
  label(canvas, "ClockOne", kLowLeft, "10:00", TextFace::Display);
  label(canvas, "ClockTwo", kLowRight, "00:00", TextFace::Display);
}

// Pixels that differ between the box at `a` and the box at `b` (from `fromX` of the box's
// width on), and how many pixels of the first are inked at all.
struct Compared {
  int differing = 0, inked = 0;
};
Compared compare(const Snapshot& s, Vec2 a, Vec2 b, float fromX = 0) {
  Compared c;
  for (int y = 0; y < kBoxH; ++y)
    for (int x = static_cast<int>(kBoxW * fromX); x < kBoxW; ++x) {
      Color pa = s.at(static_cast<int>(a.x - kBoxW / 2) + x, static_cast<int>(a.y - kBoxH / 2) + y);
      Color pb = s.at(static_cast<int>(b.x - kBoxW / 2) + x, static_cast<int>(b.y - kBoxH / 2) + y);
      c.differing += difference(pa, pb) > 0.05f;
      c.inked += pa.r + pa.g + pa.b > 2.4f;  // the text is white
    }
  return c;
}

std::unique_ptr<Harness> facesHarness() {
  HarnessOptions o;
  o.scene = "Faces";
  o.scenes = {{"Faces", facesScene}};
  auto h = std::make_unique<Harness>(o);
  h->step();
  return h;
}

// WF_DISPLAY_FONT would override what the test sets; it is put back afterwards.
class DisplayFace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("WF_DISPLAY_FONT")) saved_ = v, had_ = true;
    unsetenv("WF_DISPLAY_FONT");
  }
  void TearDown() override {
    if (had_) setenv("WF_DISPLAY_FONT", saved_.c_str(), 1);
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(DisplayFace, DrawsInItsOwnFontWithFiguresOnOneWidth) {
  auto h = facesHarness();
  render::Offscreen target(1280, 720);
  target.draw(h->engine());
  Snapshot s = Snapshot::of(target);
  Compared title = compare(s, kLeft, kRight);
  ASSERT_GT(title.inked, 500) << "the body title is not drawn";
  EXPECT_GT(title.differing, title.inked / 4) << "the display face draws as the bold body face";
  // "10:00" and "00:00" are as wide, so the minutes land on the same pixels.
  Compared minutes = compare(s, kLowLeft, kLowRight, 0.55f);
  ASSERT_GT(minutes.inked, 100);
  EXPECT_EQ(minutes.differing, 0) << "the clock's figures shift with its digits";
}

TEST_F(DisplayFace, WithoutAUsableFontTitlesAreSetInBoldAndOneLineSaysSo) {
  const std::string dir = makeTempFolder();
  const std::string notAFont = dir + "/face.otf";
  std::ofstream(notAFont) << "this is no font";
  struct Case {
    const char* name;
    std::string path;
  };
  for (const Case& c : {Case{"a missing file", dir + "/missing.otf"}, Case{"a file that is no font", notAFont}}) {
    SCOPED_TRACE(c.name);
    auto h = facesHarness();
    h->log().startCapture();
    render::RenderSettings settings;
    settings.displayFont = c.path;
    render::Offscreen target(1280, 720, settings);
    target.draw(h->engine());
    Compared title = compare(Snapshot::of(target), kLeft, kRight);
    ASSERT_GT(title.inked, 500);
    EXPECT_EQ(title.differing, 0) << "the fallback is not the bold body face";
    EXPECT_TRUE(h->logged("titles use the bold face"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wf::test
