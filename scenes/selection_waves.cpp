// The wave and state choice, in the menu (choose, then hunt) and inside the hunt scenes
// (the choice is set up at once; the hunt button plays it).
#include "hunt/hunt_controller.h"
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "profile/profile_keys.h"
#include "progression/bag_manager.h"
#include "progression/unlocking.h"
#include "scenes/hunt_scene.h"
#include "scenes/selection_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"
#include "screens/button_transition.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"

#include <string>

namespace wf::scenes::selection {

namespace {

const Vec2 kHuntButtonSize(300, 74);
// Short enough that the window's foot clears the menu's ad banner along the bottom edge.
const Vec2 kChoiceWindow(900, 616);

// Back: to the bag in the menu; inside a hunt the round button leaves for the menu.
void choiceBack(SceneObject& box, Vec2 size, bool hunt) {
  if (hunt) {
    screenOf(box).add<BackTarget>().goBackPanel = ScreenList::HUD_PANEL;
    windowBackButton(box, size);
  } else {
    backButton(box, size, ScreenList::BAG_CONFIRM_PANEL);
  }
}

// The hunt button and the energy it costs, at the window's foot.
void huntRow(SceneObject& box, Vec2 size, float y) {
  keyReadout(box, "Energy", Vec2(kCentre.x - size.x / 2 + 130, y), 190, key::Energy.name, "energy",
             " / 7");
  // Inside a hunt its slide leads straight back into the scene's heads-up screen. The loading
  // slide is built after the selection screens: the command finds it when pressed.
  commandButton(box, "HuntButton", "HuntButton", Vec2(kCentre.x + size.x / 2 - 190, y),
                kHuntButtonSize, "Hunt!", "energy");
}

// Inside a hunt, the bag beside the hunt button: a bag left short by the last hunt is filled
// from the stock in one press before the next, instead of stopping that hunt halfway. Shown
// while the bag has room; greyed with an empty stock, when the press offers cartridges instead.
void bagRow(SceneObject& box, Vec2 readoutAt, Vec2 fillAt) {
  // What the bag holds against what it can: the next hunt's shots before the gun runs dry.
  textReadout(box, "BagRoom", readoutAt, 170, "bullet", [] {
    return std::to_string(key::BagCartridges.get()) + " / " + std::to_string(key::BagCapacity.get());
  });
  SceneObject& fill = directButton(box, "ChoiceFillBagButton", fillAt, Vec2(100, 50), "Fill",
                                   "FillBag", [] {
                                     SceneObject* bag = engine().findPath(
                                         std::string("Canvas/") + ScreenList::BAG_CONFIRM_PANEL);
                                     if (BagManager* m = bag ? bag->get<BagManager>() : nullptr)
                                       m->FillBag();
                                   });
  showWhile(box, fill, [] { return key::BagCartridges.get() < key::BagCapacity.get(); });
  greyWhile(fill, [] { return key::CartridgeStock.get() <= 0; });
}

// The choice screen's window with its way back, the coins and the hunt row.
SceneObject& choiceScreen(SceneObject& canvas, const std::string& name, Vec2 size,
                          const char* title, bool hunt) {
  SceneObject& box = dialogScreen(canvas, name, size, title);
  choiceBack(box, size, hunt);
  coinReadout(box, size);
  huntRow(box, size, kCentre.y + 238);
  return box;
}

// A choice button with its highlight frame under it and its screen as dependency 0. A wave's
// highlight is on the button; a state's on its number, its child "Name".
SceneObject& choiceButton(SceneObject& box, const std::string& name, const std::string& id,
                          Vec2 at, Vec2 size, int number, bool state) {
  SceneObject& frame = highlightFrame(box, at, size);
  SceneObject& b = commandButton(box, name, id, at, size, std::to_string(number));
  b.get<ButtonTransition>()->dependencies = {screenOf(box).ref()};
  SceneObject* owner = &b;
  if (state) {
    owner = b.findChild("Label");
    owner->setName("Name");
    // A hidden (locked) state hides its frame too.
    showWhile(box, frame, [ref = b.ref()] { return ref && ref->activeSelf(); });
  }
  addHighlight(*owner, frame);
  return b;
}

// The chosen wave's goal, under the grid: what the player signs up for.
class WaveGoalText : public Component {
 public:
  CompRef<Text> text;
  void update() override {
    if (!text) return;
    const int wave = key::SelectedWave.index() + 1;
    const WaveGoal goal = waveGoal(wave);
    std::string line = goal.target == 0 ? "" :
        "Wave " + std::to_string(wave) + ": " + std::to_string(goal.target) + " ducks in " +
        std::to_string(static_cast<int>(goal.seconds)) + " seconds";
    if (text->text != line) text->text = line;
  }
};

// The chosen state's goal, in the hint's place under the grid.
class StateGoalText : public Component {
 public:
  CompRef<Text> text;
  void update() override {
    if (!text) return;
    const int state = key::SelectedState.get();
    const WaveGoal goal = stateGoal(state);
    const int s = static_cast<int>(goal.seconds);
    std::string line = goal.target == 0 ? "Every kill adds time. Pass a state to open the next." :
        "State " + std::to_string(state) + ": " + std::to_string(goal.target) + " ducks, " +
        std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) +
        " on the clock, +5 s a kill";
    if (text->text != line) text->text = line;
  }
};

}  // namespace

void buildWaveChoice(SceneObject& canvas, bool hunt) {
  SceneObject& box =
      choiceScreen(canvas, ScreenList::SELECT_WAVE_PANEL, kChoiceWindow, "Choose a wave", hunt);
  SceneObject& panel = screenOf(box);
  // From the lake's own choice, over to the jungle's state choice in the menu (or its location
  // choice while the jungle is closed).
  // Greyed while the jungle is closed: the press still leads to where it can be opened.
  if (hunt)
    greyWhile(commandButton(box, "JungleSeasonButton", "JungleSeasonButton",
                            Vec2(kCentre.x - 55, kCentre.y + 238), Vec2(230, 64), "Jungle",
                            "jungle"),
              [] { return key::JungleOpen.get() == 0; });
  auto& unlocking = panel.add<WaveUnlocking>();
  for (int n = 1; n <= 12; ++n) {
    int col = (n - 1) % 4, row = (n - 1) / 4;
    Vec2 at(kCentre.x - 270 + col * 180, kCentre.y - 160 + row * 120);
    const std::string num = std::to_string(n);
    unlocking.buttons.push_back(
        choiceButton(box, "Wave" + num, hunt ? num : "Wave " + num, at, Vec2(150, 95), n, false)
            .ref());
  }
  // Inside a hunt the goal shares its line with the bag.
  const Vec2 goalAt = hunt ? Vec2(kCentre.x - 130, kCentre.y + 162) : Vec2(kCentre.x, kCentre.y + 178);
  SceneObject& goal = note(box, "WaveGoal", goalAt, Vec2(hunt ? 520 : 640, 40), "", 28, kWhite);
  if (hunt) bagRow(box, Vec2(kCentre.x + 225, goalAt.y), Vec2(kCentre.x + 370, goalAt.y));
  box.add<WaveGoalText>().text = goal.getRef<Text>();
  // Over the grid's foot, in the goal's place while it shows.
  SceneObject& locked = timedMessage(panel, "LockedWaveMessage", "Pass the waves before it first",
                                     tuning::kLockedWaveMessageLife, kLockedRed, kCentre.y + 178,
                                     Vec2(640, 60));
  showWhile(box, goal, [ref = locked.ref()] { return ref && !ref->activeSelf(); });
}

void buildStateChoice(SceneObject& canvas, bool hunt) {
  SceneObject& box = choiceScreen(canvas, ScreenList::SELECT_INFINITY_PANEL,
                                  Vec2(1060, kChoiceWindow.y), "Choose a state", hunt);
  auto& unlocking = screenOf(box).add<InfinityUnlocking>();
  const Vec2 button(115, 80);
  for (int n = 1; n <= 26; ++n) {
    int col = (n - 1) % 7, row = (n - 1) / 7;
    // The short last row is centred under the full ones.
    int inRow = row < 3 ? 7 : 26 - 21;
    float x0 = kCentre.x - (inRow - 1) * 135 / 2.0f;
    Vec2 at(x0 + col * 135, kCentre.y - 178 + row * 100);
    const std::string num = std::to_string(n);
    // The slot of a state not yet open: the button, once shown, covers it.
    SceneObject& slot = picture(box, "Slot" + num, at, button, "bar", Color{0.12f, 0.13f, 0.15f, 0.9f});
    picture(slot, "Lock", at, Vec2(36, 36), "icon_lock", Color{0.5f, 0.52f, 0.56f, 1});
    SceneObject& b =
        choiceButton(box, "State" + num, (hunt ? "GState " : "State ") + num, at, button, n, true);
    // Its target under the number; the clock is the same for every state.
    if (SceneObject* name = b.findChild("Name")) name->transform().setPosition(Vec3(at.x, at.y - 10, 0));
    SceneObject& target = label(b, "Target", Vec2(at.x, at.y + 24), Vec2(button.x - 10, 24),
                                std::to_string(stateGoal(n).target) + " ducks", 18, kWhite);
    target.get<UiRect>()->hitTarget = false;
    unlocking.buttons.push_back(b.ref());
  }
  SceneObject& goal = note(box, "Hint", Vec2(kCentre.x, kCentre.y + 184), Vec2(900, 32), "", 24);
  box.add<StateGoalText>().text = goal.getRef<Text>();
  if (hunt) bagRow(box, Vec2(kCentre.x - 60, kCentre.y + 238), Vec2(kCentre.x + 80, kCentre.y + 238));
}

}  // namespace wf::scenes::selection
