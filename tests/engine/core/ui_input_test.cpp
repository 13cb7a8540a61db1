// Pointer routing to the UI: clicks, the dispatcher switch, labels on buttons, sliders,
// pointer handlers, world drags, and the scripted press results.
#include "platform/input.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

class PointerLog : public Component {
 public:
  void onPointerDown(const PointerEvent&) override { ++downs; }
  void onPointerUp(const PointerEvent&) override { ++ups; }
  // Adds up the movement of each event, so several moves in one drag give the total distance.
  void onDrag(const PointerEvent& ev) override { dragged += ev.delta; }
  int downs = 0, ups = 0;
  Vec2 dragged{0};
};

class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &e.create("Canvas");
    canvas->add<Canvas>();
    events = &e.create("EventSystem");
    dispatcher = &events->add<InputDispatcher>();
    // The buttons are 200 by 80, so this one covers x 540 to 740 and y 320 to 400. The other
    // covers y 460 to 540, and the two do not overlap.
    ok = &makeButton("OkButton", {640, 360});
    other = &makeButton("OtherButton", {640, 500});
    e.step(0.02f);
  }
  SceneObject& makeButton(const std::string& name, Vec2 at) {
    auto& o = e.create(name, canvas);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.add<UiRect>(Vec2{200, 80});
    auto& b = o.add<Button>();
    // The name is captured by value, because the parameter is gone by the time the button is
    // clicked.
    b.onClick = [this, name] { clicks.push_back(name); };
    return o;
  }
  Engine e;
  SceneObject *canvas, *events, *ok, *other;
  InputDispatcher* dispatcher;
  std::vector<std::string> clicks;
};

TEST_F(Ui, DownAndUpOnTheSameButtonClicks) {
  uiInput().pointerDown({650, 370});
  EXPECT_TRUE(ok->get<Button>()->held);
  // The pointer has moved by (10, -5) but is still on the same button. A click needs the same
  // button at both ends, not the same point.
  uiInput().pointerUp({660, 365});
  EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"});
  EXPECT_FALSE(ok->get<Button>()->held);
}

TEST_F(Ui, ReleasingElsewhereDoesNotClick) {
  uiInput().pointerDown({640, 360});
  uiInput().pointerMove({640, 500});
  // The release is over OtherButton, which was never pressed, so neither button clicks. The
  // pressed one must still drop its held state.
  uiInput().pointerUp({640, 500});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(ok->get<Button>()->held);
}

TEST_F(Ui, ScriptedPressesReportWhyTheyFailed) {
  auto& label = e.create("Label", canvas);
  auto& hiddenBtn = makeButton("Hidden", {100, 100});
  hiddenBtn.setActive(false);
  struct Case {
    SceneObject* target;
    PressResult expected;
    const char* text;
  };
  other->get<Button>()->interactable = false;
  for (Case c : {Case{ok, PressResult::Clicked, "clicked"},
                 Case{nullptr, PressResult::NotFound, "no such object"},
                 Case{&hiddenBtn, PressResult::Hidden, "hidden"},
                 Case{other, PressResult::NotInteractable, "not interactable"},
                 Case{&label, PressResult::NoButton, "not a button"}}) {
    PressResult r = uiInput().click(c.target);
    EXPECT_EQ(r, c.expected) << c.text;
    EXPECT_STREQ(pressResultText(r), c.text);
  }
  // Of the five presses only the first reached a handler; the refused ones had no side effect.
  EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"});
}

TEST_F(Ui, ASwitchedOffDispatcherBlocksEveryButton) {
  dispatcher->setEnabled(false);
  // The switch stops scripted presses as well as the pointer events below, so a script cannot get
  // past a state that would block a player.
  EXPECT_EQ(uiInput().click(ok), PressResult::DispatcherOff);
  EXPECT_STREQ(pressResultText(PressResult::DispatcherOff), "input disabled");
  uiInput().pointerDown({640, 360});
  uiInput().pointerUp({640, 360});
  EXPECT_TRUE(clicks.empty());
  dispatcher->setEnabled(true);
  EXPECT_EQ(uiInput().click(ok), PressResult::Clicked);
  events->setActive(false);  // a hidden dispatcher is no dispatcher at work either
  EXPECT_EQ(uiInput().click(ok), PressResult::DispatcherOff);
}

TEST_F(Ui, NoDispatcherInTheSceneLetsInputThrough) {
  e.destroy(events);
  // destroy() is carried out at the end of a frame, so the step is what actually empties the scene
  // of dispatchers.
  e.step(0.02f);
  EXPECT_EQ(uiInput().click(ok), PressResult::Clicked);
}

TEST_F(Ui, TheSwitchFollowsDispatchersMadeAndDestroyedLater) {
  // Input works before the first dispatcher goes. The later checks then show that the switch is
  // worked out from the dispatchers present now, not remembered from the start.
  EXPECT_EQ(uiInput().click(ok), PressResult::Clicked);
  e.destroy(events);
  e.step(0.02f);
  auto& late = e.create("LateEventSystem");
  late.add<InputDispatcher>().setEnabled(false);
  EXPECT_EQ(uiInput().click(ok), PressResult::DispatcherOff);
  e.destroy(&late);
  // No step has run since destroy(), so the object still exists here, yet its switched-off
  // dispatcher has already stopped counting.
  EXPECT_EQ(uiInput().click(ok), PressResult::Clicked) << "a dispatcher on its way out is none";
}

TEST_F(Ui, ALabelOnAButtonPassesThePressOn) {
  auto& label = e.create("Text", ok);
  label.add<UiRect>(Vec2{100, 30});
  label.add<Text>().text = "OK";
  // hit() reports the topmost rectangle even when it has no button. It is the press that then goes
  // up to the parent that has one.
  EXPECT_EQ(uiInput().hit({640, 360}), &label);
  uiInput().pointerDown({640, 360});
  uiInput().pointerUp({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"});
}

TEST_F(Ui, TopmostWidgetTakesTheHit) {
  auto& popup = e.create("Popup", canvas);  // later sibling: drawn over the buttons
  popup.transform().setLocalPosition({640, 360, 0});
  popup.add<UiRect>(Vec2{1280, 720});
  EXPECT_EQ(uiInput().hit({640, 360}), &popup);
  // With hitTarget off the popup keeps its place but no longer takes hits, so the button
  // underneath is found again.
  popup.get<UiRect>()->hitTarget = false;
  EXPECT_EQ(uiInput().hit({640, 360}), ok);
  popup.get<UiRect>()->hitTarget = true;
  auto& top = e.create("TopCanvas");
  // Canvas order outranks position among siblings: the popup is the last child of its own canvas,
  // but this whole canvas lies above it.
  top.add<Canvas>().order = 5;
  auto& topBtn = e.create("TopButton", &top);
  topBtn.transform().setLocalPosition({640, 360, 0});
  topBtn.add<UiRect>(Vec2{10, 10});
  EXPECT_EQ(uiInput().hit({640, 360}), &topBtn);
  // TopButton covers just x 635 to 645 and y 355 to 365. Elsewhere the higher canvas is empty, and
  // the hit falls through to the popup.
  EXPECT_EQ(uiInput().hit({5, 5}), &popup);
}

TEST_F(Ui, PointerHandlersGetDownDragAndUp) {
  // The log sits beside a Button on the same object, and each of them reacts to the same press.
  auto& log = ok->add<PointerLog>();
  uiInput().pointerDown({640, 360});
  uiInput().pointerMove({650, 362});
  uiInput().pointerUp({650, 362});
  EXPECT_EQ(log.downs, 1);
  EXPECT_EQ(log.ups, 1);
  EXPECT_EQ(log.dragged, Vec2(10, 2));
  EXPECT_EQ(uiInput().down(ok), PressResult::Clicked);
  // The one click so far is from the pointer release above. A scripted down alone does not add
  // another.
  EXPECT_TRUE(clicks.size() == 1);
  EXPECT_EQ(uiInput().up(ok), PressResult::Clicked);
  EXPECT_EQ(clicks.size(), 2u) << "a scripted down then up is a press";
  EXPECT_EQ(uiInput().drag(ok, {3, 4}), PressResult::Clicked);
  // The scripted drag adds (3, 4) to the (10, 2) of the pointer move.
  EXPECT_EQ(log.dragged, Vec2(13, 6));
}

TEST_F(Ui, DownOnNothingDragsTheWorld) {
  // No widget covers (100, 100), so the press belongs to the world and the moves that follow turn
  // the view.
  uiInput().pointerDown({100, 100});
  uiInput().pointerMove({130, 90});
  uiInput().pointerMove({140, 95});
  e.step(0.02f);
  // The two moves of (30, -10) and (10, 5) fall in the same frame and are added together.
  EXPECT_EQ(input().worldDrag(), Vec2(40, -5));
  e.step(0.02f);
  EXPECT_EQ(input().worldDrag(), Vec2(0, 0)) << "a drag counts in the frame after it moved";
  uiInput().pointerUp({140, 95});
  // With the pointer up a move is not a drag, however far it goes.
  uiInput().pointerMove({400, 400});
  e.step(0.02f);
  EXPECT_EQ(input().worldDrag(), Vec2(0, 0));
}

TEST_F(Ui, SlidersFollowThePointer) {
  auto& o = e.create("SoundSlider", canvas);
  o.transform().setLocalPosition({640, 100, 0});
  o.add<UiRect>(Vec2{400, 40});
  auto& s = o.add<Slider>();
  s.value = 0.5f;
  std::vector<float> seen;
  s.onValueChanged = [&](float v) { seen.push_back(v); };
  // The slider spans x 440 to 840, so x 540 is 100 of 400 pixels along, which gives 0.25.
  uiInput().pointerDown({540, 100});  // a quarter across
  // The pointer is far past the right end, but the slider it pressed keeps following it and the
  // value stops at 1.
  uiInput().pointerMove({2000, 100});
  uiInput().pointerUp({2000, 100});
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  s.setValue(1.0f);
  EXPECT_EQ(seen.size(), 2u) << "no handler call without a change";
  // Values below the range are clamped just like those above it.
  s.setValue(-4);
  EXPECT_EQ(s.value, 0.0f);
}


// Placement on windows of other shapes: the same canvas on 16:9, 19.5:9, 20:9 and 4:3. Drawing
// uses the same placement (tests/render check the pixels); here the taps must land on it.
class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &e.create("Canvas");
    canvas->add<Canvas>();
    // Positions and sizes here are in the 1280 by 720 reference box. A piece goes to an edge
    // according to the third of the box its centre lies in, unless its anchor, its parent or a
    // neighbour decides otherwise.
    screen = &piece(*canvas, "Screen", {640, 360}, {1280, 720});
    pause = &piece(*screen, "Pause", {60, 55}, {80, 80});
    fire = &piece(*screen, "Fire", {1150, 590}, {170, 170});
    clock = &piece(*screen, "Clock", {640, 48}, {190, 66});
    window = &piece(*screen, "Window", {640, 360}, {720, 520});
    window->get<UiRect>()->hitTarget = false;
    // In the left third, but drawn on the window: it goes where the window goes.
    onWindow = &piece(*screen, "OnWindow", {415, 555}, {210, 70});
    pinned = &piece(*screen, "Pinned", {640, 650}, {120, 60});
    // At x 640 the piece would keep to the middle. The anchor moves it to the right edge, while
    // the vertical axis is still chosen from its place in the lower third.
    pinned->get<UiRect>()->anchor.x = Anchor::End;
    // A left column of buttons crossing into the lower third stays one column.
    column = &piece(*screen, "Column", {150, 500}, {200, 60});
    icon = &piece(*pause, "Icon", {60, 55}, {40, 40});
    // piece() gives the icon a Button too. If it took hits, it would catch the taps meant for
    // Pause, which has the same centre.
    icon->get<UiRect>()->hitTarget = false;
    // A direct child of the canvas, to show that the rules do not depend on a full-window parent.
    notice = &piece(*canvas, "Notice", {640, 200}, {600, 80});
    e.step(0.02f);
  }
  SceneObject& piece(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    auto& o = e.create(name, &parent);
    // A world position, so a nested piece such as Icon is given in reference coordinates and not
    // relative to its parent.
    o.transform().setPosition({at.x, at.y, 0});
    o.add<UiRect>(size);
    o.add<Button>().onClick = [this, name] { clicks.push_back(name); };
    return o;
  }
  // The rectangle in the reference box, before any placement; uiPlacement() gives where it really
  // goes.
  static Vec2 refMin(SceneObject& o) { return o.get<UiRect>()->min(); }
  static Vec2 refMax(SceneObject& o) { return o.get<UiRect>()->max(); }
  Engine e;
  SceneObject *canvas, *screen, *pause, *fire, *clock, *window, *onWindow, *pinned, *column, *icon,
      *notice;
  std::vector<std::string> clicks;
};

constexpr float kEps = 0.01f;

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
}

TEST_F(Placement, PiecesKeepToTheirEdgeAndTapsLandOnWhatIsPlaced) {
  struct Shape {
    const char* name;
    float w, h;
    Vec2 margin;  // canvas pixels the window reaches past the reference box per side
  };
  for (Shape s : {Shape{"16:9", 1280, 720, {0, 0}}, Shape{"16:9 small", 640, 360, {0, 0}},
                  Shape{"19.5:9", 1560, 720, {140, 0}}, Shape{"20:9", 1600, 720, {160, 0}},
                  Shape{"4:3", 1024, 768, {0, 120}}}) {
    SCOPED_TRACE(s.name);
    UiView view{s.w, s.h};
    uiInput().setView(view);
    Vec2 m = s.margin;
    // The canvas is scaled to fit and the spare room is split between two sides. A 1024 by 768
    // window has scale 0.8, so it is 960 canvas pixels high, and the 240 beyond 720 leave 120
    // above and below.
    expectNear(view.margin(), m, "margin");
    // The screen covers the whole window, the reference box sits in its middle.
    expectNear(uiPlacement(*screen).min(), -m, "screen");
    expectNear(uiPlacement(*screen).max(), Vec2(kCanvasWidth, kCanvasHeight) + m, "screen");
    expectNear(view.toWindow(uiPlacement(*screen).max()), Vec2(s.w, s.h), "screen in pixels");
    // At 20:9 the corner at (20, 15) moves to (-140, 15). Negative canvas coordinates are normal
    // there, as the window reaches past the reference box.
    expectNear(uiPlacement(*pause).min(), refMin(*pause) - m, "top left");
    expectNear(uiPlacement(*fire).max(), refMax(*fire) + m, "bottom right");
    expectNear(uiPlacement(*clock).centre, Vec2(640, 48 - m.y), "top centre");
    expectNear(uiPlacement(*window).centre, Vec2(640, 360), "window");
    expectNear(uiPlacement(*onWindow).centre, Vec2(415, 555), "on the window");
    expectNear(uiPlacement(*pinned).centre, Vec2(640 + m.x, 650 + m.y), "explicit right");
    expectNear(uiPlacement(*column).centre, Vec2(150 - m.x, 500), "column");
    // The icon takes its parent's shift and does not choose an edge for itself, so it stays
    // centred on the button.
    expectNear(uiPlacement(*icon).centre, uiPlacement(*pause).centre, "with its parent");
    expectNear(uiPlacement(*notice).centre, Vec2(640, 200 - m.y), "canvas child");
    expectNear(uiPlacement(*pause).size, Vec2(80, 80), "sizes stay");
    // Window and Icon are left out because their hitTarget is off.
    for (SceneObject* b : {pause, fire, clock, onWindow, pinned, column, notice}) {
      Vec2 at = uiPlacement(*b).centre;
      EXPECT_EQ(uiInput().hit(at), b) << b->name();
      // A real tap: window pixels back to the canvas, as the window does.
      clicks.clear();
      // The offset is in window pixels. In the 640 by 360 window it becomes (6, -4) on the canvas,
      // still well inside the smallest piece.
      Vec2 tap = view.toCanvas(view.toWindow(at) + Vec2(3, -2));
      uiInput().pointerDown(tap);
      uiInput().pointerUp(tap);
      EXPECT_EQ(clicks, std::vector<std::string>{b->name()});
    }
    if (m.x > 0) {
      // At 19.5:9 this point is (91, 55), inside Pause's reference box of x 20 to 100 but outside
      // its placed box of x -120 to -40.
      EXPECT_NE(uiInput().hit(refMin(*pause) + Vec2(m.x / 2 + 1, 40)), pause)
          << "nothing is left where the reference box had it";
    }
  }
}

// A notch's insets: the pieces anchored to an edge move in by them (those stacked on a corner
// piece with it), the screen stretched over the window still covers all of it, and the
// centre stays where it was.
TEST_F(Placement, EdgePiecesKeepOutOfTheInsetsAndBackgroundsStillFillTheWindow) {
  // Its centre is in the middle third vertically, but it stands right above Fire and so belongs to
  // that corner.
  SceneObject* zoomOut = &piece(*screen, "ZoomOut", {1200, 440}, {80, 80});
  e.step(0.02f);
  UiView plain{1600, 720};
  UiView notched = plain;
  // The insets are in window pixels. This window has scale 1, so they are the same number of
  // canvas pixels in the checks below.
  notched.insetLeft = 90;
  notched.insetRight = 60;
  uiInput().setView(plain);
  // Taken as copies under the plain view, because each later setView changes what uiPlacement()
  // returns.
  const Vec2 pauseAt = uiPlacement(*pause).centre, fireAt = uiPlacement(*fire).centre,
             zoomAt = uiPlacement(*zoomOut).centre, clockAt = uiPlacement(*clock).centre,
             columnAt = uiPlacement(*column).centre;
  uiInput().setView(notched);
  expectNear(uiPlacement(*pause).centre, pauseAt + Vec2(90, 0), "left edge");
  expectNear(uiPlacement(*column).centre, columnAt + Vec2(90, 0), "left column");
  expectNear(uiPlacement(*fire).centre, fireAt - Vec2(60, 0), "right edge");
  expectNear(uiPlacement(*zoomOut).centre, zoomAt - Vec2(60, 0), "stacked on the corner piece");
  expectNear(uiPlacement(*clock).centre, clockAt, "centre");
  // The margin of a 1600 wide window is 160 per side, so the screen runs from -160 to 1440 with or
  // without insets.
  expectNear(uiPlacement(*screen).min(), Vec2(-160, 0), "the screen still fills the window");
  expectNear(uiPlacement(*screen).max(), Vec2(1440, 720), "the screen still fills the window");
  EXPECT_EQ(uiInput().hit(uiPlacement(*pause).centre), pause);
  // With no insets nothing moves (the desktop's picture).
  uiInput().setView(plain);
  expectNear(uiPlacement(*pause).centre, pauseAt, "no insets");
}

// A finger's least size: a small button takes taps in a grown box around it, but only where
// no other button is drawn, and never through a piece drawn over the place.
TEST_F(Placement, SmallButtonsTakeTapsOverAFingersWidthWhereNothingElseIsDrawn) {
  SceneObject* small = &piece(*screen, "Small", {900, 360}, {20, 20});
  SceneObject* beside = &piece(*screen, "Beside", {940, 360}, {40, 40});
  // If the screen took hits, it would count as something drawn under each tap and the grown box
  // would never be used.
  screen->get<UiRect>()->hitTarget = false;  // a backdrop, as a hunt's screen is
  e.step(0.02f);
  UiView view{1280, 720};
  // At scale 1 the 20 by 20 button grows to 60 by 60, covering x 870 to 930 and y 330 to 390. So y
  // 385 still hits and y 395 does not.
  view.minTapPixels = 60;
  uiInput().setView(view);
  EXPECT_EQ(uiInput().hit({900, 385}), small) << "in the grown box, on nothing drawn";
  // Beside is drawn from x 920, so the two claims overlap at x 921, and the drawn box goes ahead
  // of the grown one.
  EXPECT_EQ(uiInput().hit({921, 360}), beside) << "the neighbour as drawn wins";
  EXPECT_EQ(uiInput().hit({900, 395}), nullptr) << "past the grown box";
  clicks.clear();
  uiInput().pointerDown({880, 345});
  uiInput().pointerUp({880, 345});
  EXPECT_EQ(clicks, std::vector<std::string>{"Small"});
  // A popup over the place keeps the tap for itself.
  auto& popup = e.create("Popup", canvas);
  // The popup covers y 380 to 420 and has no button, yet it still keeps the tap from reaching
  // Small's grown box.
  popup.transform().setPosition({900, 400, 0});
  popup.add<UiRect>(Vec2{200, 40});
  e.step(0.02f);
  EXPECT_EQ(uiInput().hit({900, 385}), &popup);
  // Without a least size (the desktop) the drawn box is the hit box.
  uiInput().setView(UiView{1280, 720});
  // The point lies 5 pixels below Small's drawn edge at y 370 and 5 above the popup, so with no
  // least size nothing is there.
  EXPECT_EQ(uiInput().hit({900, 375}), nullptr);
}

// Buttons stacked over a corner button (the hunt's zoom buttons over its fire button) reach
// into the middle third, yet must stay with the corner on a tall or wide window; a piece
// further up the same edge, or one not over the corner piece, keeps to the middle.
TEST_F(Placement, PiecesStackedOnACornerPieceMoveWithIt) {
  // This spans x 1060 to 1140 and Fire spans 1065 to 1235, so they overlap sideways and count as a
  // stack.
  SceneObject* zoomIn = &piece(*screen, "ZoomIn", {1100, 440}, {80, 80});
  SceneObject* zoomOut = &piece(*screen, "ZoomOut", {1200, 440}, {80, 80});
  SceneObject* farUp = &piece(*screen, "FarUp", {1150, 300}, {80, 80});
  // It ends at x 1055, ten pixels short of Fire, so it is not above it even though it has the same
  // height as the zoom buttons.
  SceneObject* aside = &piece(*screen, "Aside", {1035, 440}, {40, 40});
  e.step(0.02f);
  for (UiView view : {UiView{1024, 768}, UiView{1600, 720}, UiView{2340, 1080}}) {
    uiInput().setView(view);
    Vec2 m = view.margin();
    // One of the two margins is 0 in each of these views, so the sum is enough to tell them apart
    // in a failure message.
    SCOPED_TRACE(m.x + m.y);
    expectNear(uiPlacement(*zoomIn).centre, Vec2(1100 + m.x, 440 + m.y), "zoom in");
    expectNear(uiPlacement(*zoomOut).centre, Vec2(1200 + m.x, 440 + m.y), "zoom out");
    // ZoomIn ends at y 480 and Fire begins at 505. On the 4:3 window Fire moves down by 120, and
    // the 25 between them survive only if the button moves down too.
    float gap = uiPlacement(*fire).min().y - uiPlacement(*zoomIn).max().y;
    EXPECT_NEAR(gap, 25, kEps) << "the stack keeps its spacing";
    expectNear(uiPlacement(*farUp).centre, Vec2(1150 + m.x, 300), "far above");
    expectNear(uiPlacement(*aside).centre, Vec2(1035 + m.x, 440), "not over the corner piece");
    for (SceneObject* b : {zoomIn, zoomOut}) EXPECT_EQ(uiInput().hit(uiPlacement(*b).centre), b);
  }
}

TEST_F(Placement, ScriptedPressesAndSlidersUseThePlacedRectangle) {
  uiInput().setView(UiView{1600, 720});
  auto& log = fire->add<PointerLog>();
  EXPECT_EQ(uiInput().click(fire), PressResult::Clicked);
  EXPECT_EQ(clicks, std::vector<std::string>{"Fire"});
  auto& bar = e.create("Volume", screen);
  bar.transform().setPosition({1100, 300, 0});  // right third: 160 further right at 20:9
  bar.add<UiRect>(Vec2{200, 40});
  auto& s = bar.add<Slider>();
  // The placed slider is centred on x 1260 and spans 1160 to 1360, so 1210 is 50 of 200 pixels
  // along. Its reference box ends at 1200 and would not be touched at all.
  uiInput().pointerDown({1260 - 50, 300});  // a quarter across the placed slider
  uiInput().pointerUp({1260 - 50, 300});
  EXPECT_FLOAT_EQ(s.value, 0.25f);
  // The one down comes from the scripted click on Fire. The slider press did not reach it.
  EXPECT_EQ(log.downs, 1);
}

TEST_F(Placement, TheAnchorFieldOverridesTheChoiceOnEachAxis) {
  uiInput().setView(UiView{1600, 720});
  // Changing the anchor takes effect in the next uiPlacement() call, with no step needed in
  // between.
  pause->get<UiRect>()->anchor = kAnchorCenter;
  expectNear(uiPlacement(*pause).centre, Vec2(60, 55), "centre keeps the reference place");
  expectNear(uiPlacement(*icon).centre, Vec2(60, 55), "and the child follows");
  // Stretch scales the width by 1600 / 1280, from 170 to 212.5. The other axis stays on Auto, so
  // the height does not change.
  fire->get<UiRect>()->anchor = UiAnchor{Anchor::Stretch, Anchor::Auto};
  expectNear(uiPlacement(*fire).size, Vec2(170 * 1600 / 1280.0f, 170), "stretched across");
}

// The gamepad's focus: the d-pad walks the visible, interactable buttons of the topmost screen.
class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &e.create("Canvas");
    canvas->add<Canvas>();
    menu = &layer("Menu");
    // A and B form the top row and C and D the bottom one, with Off directly between A and C.
    for (auto [name, at] : {std::pair{"A", Vec2{440, 300}}, std::pair{"B", Vec2{840, 300}},
                            std::pair{"C", Vec2{440, 500}}, std::pair{"D", Vec2{840, 500}},
                            std::pair{"Off", Vec2{440, 400}}})
      button(*menu, name, at);
    menu->findChild("Off")->get<Button>()->interactable = false;
    // Made after the menu and so on top of it, but hidden until a test shows it.
    popup = &layer("Popup");
    button(*popup, "Yes", {540, 420});
    button(*popup, "No", {740, 420});
    popup->setActive(false);
    e.step(0.02f);
  }
  SceneObject& layer(const std::string& name) {
    auto& o = e.create(name, canvas);
    o.transform().setPosition({640, 360, 0});
    // The layer has a rectangle of full canvas size and no button, so when active it covers
    // whatever is behind it.
    o.add<UiRect>(Vec2{1280, 720});
    return o;
  }
  void button(SceneObject& parent, const std::string& name, Vec2 at) {
    auto& o = e.create(name, &parent);
    o.transform().setPosition({at.x, at.y, 0});
    o.add<UiRect>(Vec2{200, 80});
    o.add<Button>().onClick = [this, name] { clicks.push_back(name); };
  }
  std::string focused() {
    SceneObject* f = uiInput().focus();
    return f ? f->name() : "none";
  }
  Engine e;
  SceneObject *canvas, *menu, *popup;
  std::vector<std::string> clicks;
};

TEST_F(Focus, TheDpadWalksTheButtonsAndAPressesTheFocusedOne) {
  using D = UiInput::Direction;
  EXPECT_EQ(focused(), "none") << "no ring before the pad is used";
  EXPECT_EQ(uiInput().pressFocus(), PressResult::NotFound);
  // The direction of this move is not used; it just makes the focus visible.
  uiInput().moveFocus(D::Down);
  EXPECT_EQ(focused(), "A") << "the first move shows the focus on the top left button";
  struct Step {
    D way;
    const char* lands;
  };
  // From B, Right has nowhere to go and the focus stays, as does Up from A. There is no wrapping
  // round to the other side.
  for (Step s : {Step{D::Right, "B"}, Step{D::Right, "B"}, Step{D::Down, "D"}, Step{D::Left, "C"},
                 Step{D::Up, "A"}, Step{D::Up, "A"}}) {
    uiInput().moveFocus(s.way);
    EXPECT_EQ(focused(), s.lands);
  }
  uiInput().moveFocus(D::Down);
  EXPECT_EQ(focused(), "C") << "the disabled button on the way is passed over";
  EXPECT_EQ(uiInput().pressFocus(), PressResult::Clicked);
  EXPECT_EQ(clicks, std::vector<std::string>{"C"});
}

TEST_F(Focus, ThePopupOnTopTakesTheFocusAndABlockingLayerHoldsIt) {
  using D = UiInput::Direction;
  uiInput().moveFocus(D::Right);
  popup->setActive(true);
  // No move was made after the popup appeared. focus() checks the visible layers when it is asked,
  // so a focus left on a covered button is not returned.
  EXPECT_EQ(focused(), "Yes") << "the buttons below the popup are out of reach";
  uiInput().moveFocus(D::Right);
  EXPECT_EQ(focused(), "No");
  uiInput().moveFocus(D::Down);
  EXPECT_EQ(focused(), "No");
  popup->findChild("Yes")->setActive(false);
  popup->findChild("No")->setActive(false);
  EXPECT_EQ(focused(), "none") << "a full-screen layer without buttons still covers the menu";
  popup->setActive(false);
  // The menu gets back the button it had focused before the popup came up.
  EXPECT_EQ(focused(), "A");
}

TEST_F(Focus, APointerPressHidesTheRingUntilTheNextMove) {
  using D = UiInput::Direction;
  uiInput().moveFocus(D::Right);
  uiInput().moveFocus(D::Right);
  EXPECT_EQ(focused(), "B");
  // The press lands on the menu's background and not on a button. Using the pointer at all is what
  // hides the ring.
  uiInput().pointerDown({10, 10});
  uiInput().pointerUp({10, 10});
  EXPECT_EQ(focused(), "none");
  EXPECT_EQ(uiInput().pressFocus(), PressResult::NotFound);
  // Unlike the very first move, this one already steps: from the remembered B down to D.
  uiInput().moveFocus(D::Down);
  EXPECT_EQ(focused(), "D") << "the focus comes back where it was and moves on";
}

TEST_F(Focus, ABannerStripAboveTheMenuJoinsItsButtons) {
  using D = UiInput::Direction;
  auto& ads = e.create("AdsCanvas");
  // The higher order puts the strip above the menu, but it covers only the bottom 60 pixels, so
  // the menu's buttons stay within reach.
  ads.add<Canvas>().order = 10;
  auto& strip = e.create("Banner", &ads);
  strip.transform().setPosition({640, 690, 0});
  strip.add<UiRect>(Vec2{728, 60});
  strip.add<Button>().onClick = [this] { clicks.push_back("Banner"); };
  uiInput().moveFocus(D::Down);
  EXPECT_EQ(focused(), "A") << "the menu, not the strip on the canvas above it";
  // The first of these goes from A to C and the second crosses to the strip on the other canvas.
  uiInput().moveFocus(D::Down);
  uiInput().moveFocus(D::Down);
  EXPECT_EQ(focused(), "Banner");
  uiInput().moveFocus(D::Up);
  // C and D are equally far from the strip's centre at x 640, and the tie goes to C.
  EXPECT_EQ(focused(), "C");
}

TEST(GamepadStick, TurnsTheViewLikeADragPastTheDeadZone) {
  Engine e;
  // This tilt has a length of about 0.18 and falls inside the dead zone, even with a whole second
  // of time.
  input().addStickLook({0.15f, -0.1f}, 1.0f);
  e.step(0.02f);
  EXPECT_EQ(input().worldDrag(), Vec2(0, 0)) << "a pad at rest drifts a little: no turn";
  input().addStickLook({1, 0}, 0.5f);
  e.step(0.02f);
  // Full tilt for half a second gives half of the per-second rate, so the turn depends on time and
  // not on the number of frames.
  EXPECT_NEAR(input().worldDrag().x, Input::kStickDragPerSecond * 0.5f, 1e-3);
  input().addStickLook({0, -0.6f}, 1.0f);
  e.step(0.02f);
  EXPECT_LT(input().worldDrag().y, 0) << "stick up looks up, as a drag upwards does";
  // A tilt of 0.6 stays under 30 percent of the full rate, where a linear response would give
  // about 60.
  EXPECT_LT(-input().worldDrag().y, Input::kStickDragPerSecond * 0.3f) << "small tilts aim finely";
}
}  // namespace
}  // namespace wf::test
