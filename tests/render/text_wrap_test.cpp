// Popup messages: a sentence too wide for a box with room for several lines is broken into
// lines inside the box, not shrunk to a sliver or spilled past its edges.
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

constexpr const char* kSentence = "Your bag is empty. Fill it from your stock or buy cartridges.";

void label(Engine& e, SceneObject& canvas, const std::string& name, Vec2 centre, Vec2 size,
           const std::string& text) {
  SceneObject& o = e.create(name, &canvas);
  o.transform().setLocalPosition(Vec3(centre.x, centre.y, 0));
  o.add<UiRect>(size);
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = 32;
}

void wrapScene(Engine& e) {
  SceneObject& canvas = e.create("Canvas");
  canvas.add<Canvas>();
  label(e, canvas, "Tall", {320, 200}, {400, 130}, kSentence);
  label(e, canvas, "Flat", {320, 500}, {400, 40}, kSentence);
  label(e, canvas, "OneWord", {960, 200}, {120, 130}, "Supercalifragilistic");
}

// Changed pixels per canvas row of the box around `centre` when the label is hidden.
std::vector<int> inkRows(Harness& h, const std::string& name, Vec2 centre, Vec2 size) {
  render::Offscreen target(1280, 720);
  target.draw(h.engine());
  Snapshot with = Snapshot::of(target);
  h.canvasChild(name)->setActive(false);
  target.draw(h.engine());
  Snapshot without = Snapshot::of(target);
  h.canvasChild(name)->setActive(true);
  std::vector<int> rows;
  int x0 = static_cast<int>(centre.x - size.x / 2) - 20, x1 = static_cast<int>(centre.x + size.x / 2) + 20;
  for (int y = static_cast<int>(centre.y - size.y / 2) - 20; y <= centre.y + size.y / 2 + 20; ++y) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += difference(with.at(x, y), without.at(x, y)) > 0.05f;
    rows.push_back(n);
  }
  return rows;
}

// Runs of inked rows separated by blank ones: the lines of text.
int lineCount(const std::vector<int>& rows) {
  int lines = 0;
  bool in = false;
  for (int n : rows) {
    if (n > 0 && !in) ++lines;
    in = n > 0;
  }
  return lines;
}

int inkOutside(Harness& h, const std::string& name, Vec2 centre, Vec2 size) {
  render::Offscreen target(1280, 720);
  target.draw(h.engine());
  Snapshot with = Snapshot::of(target);
  h.canvasChild(name)->setActive(false);
  target.draw(h.engine());
  Snapshot without = Snapshot::of(target);
  h.canvasChild(name)->setActive(true);
  int left = static_cast<int>(centre.x - size.x / 2) - 8, right = static_cast<int>(centre.x + size.x / 2) + 8;
  return with.changedAround(without, left - 5, static_cast<int>(centre.y), 5) +
         with.changedAround(without, right + 5, static_cast<int>(centre.y), 5);
}

TEST(TextWrap, LongTextBreaksIntoLinesWhereTheBoxHasRoom) {
  HarnessOptions o;
  o.scene = "Wrap";
  o.scenes = {{"Wrap", wrapScene}};
  Harness h(o);
  h.step();

  std::vector<int> tall = inkRows(h, "Tall", {320, 200}, {400, 130});
  EXPECT_GE(lineCount(tall), 2) << "a box with room for lines keeps the text on one line";
  // Every inked row lies inside the box (20 rows of margin were scanned above and below).
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tall[i] + tall[tall.size() - 1 - i], 0);
  EXPECT_EQ(inkOutside(h, "Tall", {320, 200}, {400, 130}), 0);

  // A box one line high keeps one line, set smaller to fit.
  EXPECT_EQ(lineCount(inkRows(h, "Flat", {320, 500}, {400, 40})), 1);
  EXPECT_EQ(inkOutside(h, "Flat", {320, 500}, {400, 40}), 0);

  // A single word wider than the box cannot be broken: it is set smaller instead of spilling.
  EXPECT_EQ(lineCount(inkRows(h, "OneWord", {960, 200}, {120, 130})), 1);
  EXPECT_EQ(inkOutside(h, "OneWord", {960, 200}, {120, 130}), 0);
}

}  // namespace
}  // namespace wf::test
