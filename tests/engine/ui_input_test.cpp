// Pointer routing to the UI: clicks, the dispatcher switch, labels on buttons, sliders,
// pointer handlers, world drags, and the scripted press results.
#include "platform/input.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// Sits on the same object as a Button in the handler test, so the counts show that pointer events
// reach other components too, not only the button.
class PointerLog : public Component {
 public:
  void onPointerDown(const PointerEvent&) override { ++downs; }
  void onPointerUp(const PointerEvent&) override { ++ups; }
  // Adds up the deltas, so the total is the net movement however many move events it came in.
  void onDrag(const PointerEvent& ev) override { dragged += ev.delta; }
  int downs = 0, ups = 0;
  Vec2 dragged{0};
};

// The scene holds one canvas with an enabled dispatcher and two buttons of 200 by 80 centred on
// their positions. OkButton covers x 540 to 740 and y 320 to 400, OtherButton the same x and y 460
// to 540, so a point never lies on both.
class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &e.create("Canvas");
    canvas->add<Canvas>();
    events = &e.create("EventSystem");
    dispatcher = &events->add<InputDispatcher>();
    ok = &makeButton("OkButton", {640, 360});
    other = &makeButton("OtherButton", {640, 500});
    e.step(0.02f);
  }
  SceneObject& makeButton(const std::string& name, Vec2 at) {
    auto& o = e.create(name, canvas);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.add<UiRect>(Vec2{200, 80});
    auto& b = o.add<Button>();
    // The name is captured by copy because the parameter is a reference that may name a temporary,
    // gone long before the click comes.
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
  // The release is a few units away from the press but still on OkButton: what counts is the
  // object under the pointer, not the exact point.
  uiInput().pointerUp({660, 365});
  EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"});
  EXPECT_FALSE(ok->get<Button>()->held);
}

TEST_F(Ui, ReleasingElsewhereDoesNotClick) {
  uiInput().pointerDown({640, 360});
  // This is the centre of OtherButton. It gets the release without the press and OkButton the
  // press without the release, so neither clicks.
  uiInput().pointerMove({640, 500});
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
  // Each case has one obstacle of its own, which ties the result to its cause. Only the first
  // reaches an onClick, hence the single entry in clicks after the loop.
  for (Case c : {Case{ok, PressResult::Clicked, "clicked"},
                 Case{nullptr, PressResult::NotFound, "no such object"},
                 Case{&hiddenBtn, PressResult::Hidden, "hidden"},
                 Case{other, PressResult::NotInteractable, "not interactable"},
                 Case{&label, PressResult::NoButton, "not a button"}}) {
    PressResult r = uiInput().click(c.target);
    EXPECT_EQ(r, c.expected) << c.text;
    EXPECT_STREQ(pressResultText(r), c.text);
  }
  EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"});
}

TEST_F(Ui, ASwitchedOffDispatcherBlocksEveryButton) {
  dispatcher->setEnabled(false);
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

// A scene without a dispatcher differs from one whose dispatcher is off: here presses go through,
// there they are refused.
TEST_F(Ui, NoDispatcherInTheSceneLetsInputThrough) {
  e.destroy(events);
  e.step(0.02f);
  EXPECT_EQ(uiInput().click(ok), PressResult::Clicked);
}

TEST_F(Ui, TheSwitchFollowsDispatchersMadeAndDestroyedLater) {
  EXPECT_EQ(uiInput().click(ok), PressResult::Clicked);
  e.destroy(events);
  e.step(0.02f);
  auto& late = e.create("LateEventSystem");
  // Switched off before any frame has run, so the very next click must already see the new
  // dispatcher and its state.
  late.add<InputDispatcher>().setEnabled(false);
  EXPECT_EQ(uiInput().click(ok), PressResult::DispatcherOff);
  // No frame follows, so the click has to disregard a dispatcher that is only marked for
  // destruction.
  e.destroy(&late);
  EXPECT_EQ(uiInput().click(ok), PressResult::Clicked) << "a dispatcher on its way out is none";
}

TEST_F(Ui, ALabelOnAButtonPassesThePressOn) {
  auto& label = e.create("Text", ok);
  label.add<UiRect>(Vec2{100, 30});
  label.add<Text>().text = "OK";
  // The label lies over the button's centre and takes the hit itself although it has no Button.
  // The press must therefore climb from the hit object to its parent.
  EXPECT_EQ(uiInput().hit({640, 360}), &label);
  uiInput().pointerDown({640, 360});
  uiInput().pointerUp({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"OkButton"});
}

TEST_F(Ui, TopmostWidgetTakesTheHit) {
  auto& popup = e.create("Popup", canvas);  // later sibling: drawn over the buttons
  popup.transform().setLocalPosition({640, 360, 0});
  // Centred at (640, 360), this size covers x 0 to 1280 and y 0 to 720, so the corner point (5, 5)
  // used below is on the popup as well.
  popup.add<UiRect>(Vec2{1280, 720});
  EXPECT_EQ(uiInput().hit({640, 360}), &popup);
  popup.get<UiRect>()->hitTarget = false;
  EXPECT_EQ(uiInput().hit({640, 360}), ok);
  popup.get<UiRect>()->hitTarget = true;
  auto& top = e.create("TopCanvas");
  // The higher order puts this canvas in front of the popup. Its button is only 10 by 10, so at
  // (5, 5) the hit falls through to the popup behind.
  top.add<Canvas>().order = 5;
  auto& topBtn = e.create("TopButton", &top);
  topBtn.transform().setLocalPosition({640, 360, 0});
  topBtn.add<UiRect>(Vec2{10, 10});
  EXPECT_EQ(uiInput().hit({640, 360}), &topBtn);
  EXPECT_EQ(uiInput().hit({5, 5}), &popup);
}

TEST_F(Ui, PointerHandlersGetDownDragAndUp) {
  auto& log = ok->add<PointerLog>();
  uiInput().pointerDown({640, 360});
  uiInput().pointerMove({650, 362});
  uiInput().pointerUp({650, 362});
  EXPECT_EQ(log.downs, 1);
  EXPECT_EQ(log.ups, 1);
  EXPECT_EQ(log.dragged, Vec2(10, 2));
  // Clicked here means that the scripted down was accepted: clicks still holds only the entry from
  // the pointer press above, and the second comes with the scripted up.
  EXPECT_EQ(uiInput().down(ok), PressResult::Clicked);
  EXPECT_TRUE(clicks.size() == 1);
  EXPECT_EQ(uiInput().up(ok), PressResult::Clicked);
  EXPECT_EQ(clicks.size(), 2u) << "a scripted down then up is a press";
  EXPECT_EQ(uiInput().drag(ok, {3, 4}), PressResult::Clicked);
  EXPECT_EQ(log.dragged, Vec2(13, 6));
}

TEST_F(Ui, DownOnNothingDragsTheWorld) {
  // The point is outside both buttons, so the press belongs to the world and the moves feed
  // worldDrag.
  uiInput().pointerDown({100, 100});
  uiInput().pointerMove({130, 90});
  uiInput().pointerMove({140, 95});
  e.step(0.02f);
  // Both moves fall in one frame and are summed: (30, -10) plus (10, 5) gives (40, -5).
  EXPECT_EQ(input().worldDrag(), Vec2(40, -5));
  e.step(0.02f);
  EXPECT_EQ(input().worldDrag(), Vec2(0, 0)) << "a drag counts in the frame after it moved";
  uiInput().pointerUp({140, 95});
  // The pointer is up by now, so even this long move must not count as a drag.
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
  // The slider spans x 440 to 840, so 540 gives (540 - 440) / 400 = 0.25. The move to 2000 is past
  // the right end and clamps to 1.
  uiInput().pointerDown({540, 100});  // a quarter across
  uiInput().pointerMove({2000, 100});
  uiInput().pointerUp({2000, 100});
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
  s.setValue(1.0f);
  EXPECT_EQ(seen.size(), 2u) << "no handler call without a change";
  s.setValue(-4);
  EXPECT_EQ(s.value, 0.0f);
}

}  // namespace
}  // namespace wf::test
