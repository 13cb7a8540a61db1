// The wave and state choice, in the menu (choose, then hunt) and inside the hunt scenes
// (the choice is set up at once; the hunt button plays it).
#include "progression/unlocking.h"
#include "scenes/hunt_scene.h"
#include "scenes/selection_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"
#include "screens/button_transition.h"
#include "screens/escape.h"

#include <string>

namespace wf::scenes::selection {

namespace {

const Vec2 kHuntButtonSize(300, 74);

// Back: to the bag in the menu; inside a hunt the round button leaves for the menu.
void choiceBack(SceneObject& box, Vec2 size, bool hunt) {
  if (hunt) {
    screenOf(box).add<Escape>().goBackPanel = "HudPanel";
    windowBackButton(box, size);
  } else {
    backButton(box, size, "BagConfirmPanel");
  }
}

// The hunt button and the energy it costs, at the window's foot.
void huntRow(SceneObject& box, Vec2 size, float y, bool hunt) {
  keyReadout(box, "Energy", Vec2(kCentre.x - size.x / 2 + 130, y), 190, "Energy", "energy", " / 7");
  const char* id = hunt ? "GamePlayHuntButton" : "HuntButton";
  SceneObject& b = commandButton(box, id, id, Vec2(kCentre.x + size.x / 2 - 190, y),
                                 kHuntButtonSize, "Hunt!", "energy");
  // In the menu the slide is the main menu panel's third child; when that panel is built after
  // this screen the command finds the slide when it is pressed.
  if (!hunt)
    if (SceneObject* menu = box.engine().findPath("Canvas/MainMenuPanel"))
      if (menu->childCount() > 2) b.get<ButtonTransition>()->dependencies = {menu->child(2).ref()};
}

}  // namespace

void buildWaveChoice(SceneObject& canvas, bool hunt) {
  const Vec2 size(900, 640);
  SceneObject& box = dialogScreen(canvas, "SelectWavePanel", size, "Choose a wave");
  SceneObject& panel = screenOf(box);
  choiceBack(box, size, hunt);
  coinReadout(box, size);
  auto& unlocking = panel.add<WaveUnlocking>();
  const Vec2 button(150, 95);
  for (int n = 1; n <= 12; ++n) {
    int col = (n - 1) % 4, row = (n - 1) / 4;
    Vec2 at(kCentre.x - 270 + col * 180, kCentre.y - 160 + row * 120);
    const std::string num = std::to_string(n);
    SceneObject& frame = highlightFrame(box, at, button);
    SceneObject& b = commandButton(box, "Wave" + num, hunt ? num : "Wave " + num, at, button, num);
    b.get<ButtonTransition>()->dependencies = {panel.ref()};
    addHighlight(b, frame);
    unlocking.buttons.push_back(b.ref());
  }
  huntRow(box, size, kCentre.y + 250, hunt);
  // Over the grid's foot, under the buttons' row of the window.
  timedMessage(panel, "LockedWaveMessage", "Pass the waves before it first",
               tuning::kLockedWaveMessageLife, kLockedRed, kCentre.y + 178, Vec2(640, 60));
}

void buildStateChoice(SceneObject& canvas, bool hunt) {
  const Vec2 size(1060, 640);
  SceneObject& box = dialogScreen(canvas, "SelectInfinityPanel", size, "Choose a state");
  SceneObject& panel = screenOf(box);
  choiceBack(box, size, hunt);
  coinReadout(box, size);
  auto& unlocking = panel.add<InfinityUnlocking>();
  const Vec2 button(115, 80);
  for (int n = 1; n <= 26; ++n) {
    int col = (n - 1) % 7, row = (n - 1) / 7;
    // The short last row is centred under the full ones.
    int inRow = row < 3 ? 7 : 26 - 21;
    float x0 = kCentre.x - (inRow - 1) * 135 / 2.0f;
    Vec2 at(x0 + col * 135, kCentre.y - 170 + row * 100);
    const std::string num = std::to_string(n);
    // The slot of a state not yet open: the button, once shown, covers it.
    SceneObject& slot = picture(box, "Slot" + num, at, button, "bar", Color{0.12f, 0.13f, 0.15f, 0.9f});
    picture(slot, "Lock", at, Vec2(36, 36), "icon_lock", Color{0.5f, 0.52f, 0.56f, 1});
    SceneObject& frame = highlightFrame(box, at, button);
    SceneObject& b = commandButton(box, "State" + num, (hunt ? "GState " : "State ") + num, at,
                                   button, num);
    b.get<ButtonTransition>()->dependencies = {panel.ref()};
    // The number is the state's "Name", which carries the highlight.
    SceneObject* name = b.findChild("Label");
    name->setName("Name");
    addHighlight(*name, frame);
    // A hidden (locked) state hides its frame too.
    showWhile(box, frame, [ref = b.ref()] { return ref && ref->activeSelf(); });
    unlocking.buttons.push_back(b.ref());
  }
  note(box, "Hint", Vec2(kCentre.x, kCentre.y + 190), Vec2(900, 32),
       "Every kill adds time. Pass a state to open the next.", 24);
  huntRow(box, size, kCentre.y + 250, hunt);
}

}  // namespace wf::scenes::selection
