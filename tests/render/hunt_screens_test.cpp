// The hunt canvases as a player reads them: every button says what it does (a caption or an
// icon), and the heads-up screen's pieces never sit on one another.
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

bool hasFace(SceneObject& button) {
  for (auto& c : button.children()) {
    if (Text* t = c->get<Text>(); t && !t->text.empty()) return true;
    if (Image* i = c->get<Image>(); i && i->sprite.name.rfind("icon_", 0) == 0) return true;
  }
  return false;
}

void collectButtons(SceneObject& o, std::vector<SceneObject*>& out) {
  if (o.get<Button>()) out.push_back(&o);
  for (auto& c : o.children()) collectButtons(*c, out);
}

struct Box {
  float x0, y0, x1, y1;
  bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

Box boxOf(SceneObject& o) {
  Vec3 p = o.transform().position();
  Vec2 s = o.get<UiRect>()->size;
  return {p.x - s.x / 2, p.y - s.y / 2, p.x + s.x / 2, p.y + s.y / 2};
}

class HuntScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(HuntScreens, EveryButtonHasACaptionOrAnIcon) {
  Harness h(GetParam());
  h.step();
  std::vector<SceneObject*> buttons;
  collectButtons(*h.findPath("Canvas"), buttons);
  ASSERT_GT(buttons.size(), 10u);
  for (SceneObject* b : buttons) EXPECT_TRUE(hasFace(*b)) << b->name() << " has no caption or icon";
}

TEST_P(HuntScreens, HeadsUpPiecesDoNotOverlap) {
  Harness h(GetParam());
  h.step();
  SceneObject* hud = h.canvasChild("HudPanel");
  ASSERT_NE(hud, nullptr);
  std::vector<SceneObject*> pieces;
  for (auto& c : hud->children())
    // A cover shares its place with another piece and shows only while that one is away or
    // stands on it (the gun covers on the gun box, the reload cover under the fire button).
    // Feedback that shows for a moment over the view (the hit marker, a kill's coins, a hint)
    // floats above the fixed pieces and is left out.
    if (c->get<UiRect>() && c->name().find("Cover") == std::string::npos &&
        c->name() != "HitMarker" && c->name().rfind("KillCoins", 0) != 0 && c->name() != "HintCard")
      pieces.push_back(c.get());
  ASSERT_GE(pieces.size(), 8u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    Box a = boxOf(*pieces[i]);
    EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= kCanvasWidth && a.y1 <= kCanvasHeight)
        << pieces[i]->name() << " leaves the screen";
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(a.overlaps(boxOf(*pieces[j])))
          << pieces[i]->name() << " overlaps " << pieces[j]->name();
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, HuntScreens, ::testing::Values("WaveMode", "InfinityMode"));

}  // namespace
}  // namespace wf::test
