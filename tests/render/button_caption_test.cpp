// A button's caption is one line on every window shape: a long one beside an icon is set
// smaller, never broken over the button ("Buy energy", "Get energy").
#include "screens/screen_manager.h"
#include "screens/button_commands.h"
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

SceneObject* findBelow(SceneObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (auto& c : root.children())
    if (SceneObject* f = findBelow(*c, name)) return f;
  return nullptr;
}

// Inked rows of the caption's box, as runs separated by blank rows: its lines of text.
int captionLines(Harness& h, SceneObject& caption, int w, int hgt) {
  render::Offscreen target(w, hgt);
  target.draw(h.engine());
  Snapshot with = Snapshot::of(target);
  caption.setActive(false);
  target.draw(h.engine());
  Snapshot without = Snapshot::of(target);
  caption.setActive(true);
  UiBox box = widgetBox(*caption.parentPtr(), w, hgt);  // the whole button
  int lines = 0;
  bool in = false;
  for (int y = static_cast<int>(box.centre.y - box.size.y / 2);
       y <= static_cast<int>(box.centre.y + box.size.y / 2); ++y) {
    int n = 0;
    for (int x = static_cast<int>(box.centre.x - box.size.x / 2);
         x <= static_cast<int>(box.centre.x + box.size.x / 2); ++x)
      n += difference(with.at(x, y), without.at(x, y)) > 0.05f;
    if (n > 0 && !in) ++lines;
    in = n > 0;
  }
  return lines;
}

TEST(ButtonCaption, EnergyButtonsKeepTheirCaptionOnOneLine) {
  HarnessOptions o;
  o.scene = "MainMenu";
  o.sets = {{"Claimed", "1"}, {"PlusBtn", "1"}, {"Energy", "3"}};
  Harness h(o);
  ASSERT_TRUE(h.runUntil([] { return ScreenManager::SplashShown; }, 10));
  h.run(0.5);
  struct Case {
    const char* screen;
    const char* button;
  } cases[] = {{"EnergyPanel", "EnergyBuyButton"}, {"NoMoreEnergyPopup", "GetEnergyButton"}};
  for (const Case& c : cases) {
    ButtonCommands::show(c.screen);
    h.step(2);
    SceneObject* screen = h.canvasChild(c.screen);
    ASSERT_NE(screen, nullptr) << c.screen;
    SceneObject* button = findBelow(*screen, c.button);
    SceneObject* caption = button ? button->findChild("Label") : nullptr;
    ASSERT_NE(caption, nullptr) << c.button;
    ASSERT_TRUE(caption->visible()) << c.button;
    for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{1600, 720}, std::pair{960, 720}})
      EXPECT_EQ(captionLines(h, *caption, w, hgt), 1) << c.button << " at " << w << "x" << hgt;
  }
}

}  // namespace
}  // namespace wf::test
