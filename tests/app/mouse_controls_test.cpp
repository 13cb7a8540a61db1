// The desktop's mouse and Space, through the controls the window feeds its SDL events to and
// the real pointer router behind them, on a running wave-1 hunt.
#include "app/mouse_controls.h"
#include "commands/back_key.h"
#include "tests/hunt/scenario_fixture.h"

#include "platform/input.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

using program::MouseControls;
using B = MouseControls::Button;

// Open sky above the lake: no widget there.
const Vec2 kWorld{640, 250};

struct Hunt {
  std::unique_ptr<Harness> h = huntHarness("WaveMode", 1, plentyOfCartridges());
  MouseControls mouse{h->engine()};
  std::vector<bool> captures;  // what the system's pointer capture was told, in order
  Hunt() {
    mouse.onCapture = [this](bool on) { captures.push_back(on); };
    h->run(0.6);  // the fresh gun's fire delay
  }
  LookController* look() { return player()->object().get<LookController>(); }
  SceneObject* at(const std::string& path) { return h->canvasChild(path); }
  Vec2 centreOf(const std::string& path) {
    return uiPlacement(*at(path)).centre;
  }
  void click(B b, Vec2 pos) {
    mouse.buttonDown(b, pos);
    h->step();
    mouse.buttonUp(b, pos);
    h->step();
  }
};

TEST(MouseControls, ALeftClickOnTheWorldFiresAndOnAButtonPressesOnlyTheButton) {
  Hunt t;
  ASSERT_EQ(uiInput().hit(kWorld), nullptr);
  EXPECT_EQ(input().pointing(), Pointing::Touch) << "a phone's finger until a mouse is used";
  t.click(B::Left, kWorld);
  EXPECT_EQ(Gun::bulletcount, 1);
  EXPECT_EQ(input().pointing(), Pointing::Mouse) << "the hints now speak of the mouse";
  t.h->run(0.6);
  t.click(B::Right, kWorld);
  EXPECT_EQ(Gun::bulletcount, 1) << "the right button aims, it does not fire";
  t.click(B::Left, t.centreOf("HudPanel/PauseButton"));
  t.h->run(0.5);
  EXPECT_EQ(Gun::bulletcount, 1) << "a click on a button is no shot";
  EXPECT_TRUE(t.h->shown("PausedPanel")) << "the pause button was pressed";
  EXPECT_FALSE(t.mouse.huntRunning());
  t.click(B::Left, kWorld);
  EXPECT_EQ(Gun::bulletcount, 1) << "no shot while paused";
}

TEST(MouseControls, MovingWithEitherButtonHeldTurnsTheViewAndNothingTurnsItWithout) {
  for (B b : {B::Left, B::Right}) {
    Hunt t;
    t.mouse.motion(kWorld + Vec2(80, 0), Vec2(80, 0));
    t.h->step();
    EXPECT_FLOAT_EQ(t.look()->yaw, 0) << "a free pointer only points";
    t.mouse.buttonDown(b, kWorld);
    t.mouse.motion(kWorld + Vec2(100, -40), Vec2(100, -40));
    t.h->step();
    t.mouse.buttonUp(b, kWorld + Vec2(100, -40));
    t.h->step();
    EXPECT_GT(t.look()->yaw, 5) << (b == B::Left ? "left" : "right");
    EXPECT_GT(t.look()->pitch, 2);
  }
}

TEST(MouseControls, SpaceFiresInAHuntOnly) {
  Hunt t;
  t.mouse.space();
  t.h->step();
  EXPECT_EQ(Gun::bulletcount, 1);
  t.h->run(0.6);
  t.mouse.space();
  t.h->step();
  EXPECT_EQ(Gun::bulletcount, 2);
  ASSERT_EQ(t.h->press("HudPanel/PauseButton"), PressResult::Clicked);
  t.h->run(0.6);
  ASSERT_TRUE(t.h->shown("PausedPanel"));
  t.mouse.space();
  t.h->step();
  EXPECT_EQ(Gun::bulletcount, 2) << "paused";
}

TEST(MouseControls, SpaceInADeveloperRunsHuntFiresAndLeavesTheCoins) {
  auto h = huntHarness("WaveMode", 1, {{"TOTAL_COIN_KEY", "500"}, {"Bag", "20"}, {"Ammo", "5"}}, 1,
                       true);
  program::MouseControls mouse(h->engine());
  h->run(0.6);
  // As the window does with a Space press: the controls, then the developer keys.
  mouse.space();
  h->key(Key::Space);
  EXPECT_EQ(Gun::bulletcount, 1);
  EXPECT_EQ(h->prefs().getInt("TOTAL_COIN_KEY"), 500);
}

TEST(MouseControls, TheCapturedPointerTurnsTheViewAndFiresUntilEscFreesItAndPauses) {
  Hunt t;
  t.mouse.toggleCapture();
  ASSERT_TRUE(t.mouse.captured());
  EXPECT_EQ(t.captures, std::vector<bool>{true});
  // Captured, the position stands still and only the movement counts.
  t.mouse.motion(kWorld, Vec2(-120, 0));
  t.h->step();
  EXPECT_LT(t.look()->yaw, -10);
  // No cursor: a click anywhere, over a button too, is a shot.
  t.click(B::Left, t.centreOf("HudPanel/PauseButton"));
  t.h->run(0.5);
  EXPECT_EQ(Gun::bulletcount, 1);
  EXPECT_FALSE(t.h->shown("PausedPanel"));
  // Esc: the window frees the pointer, then presses the back key.
  t.mouse.escape();
  EXPECT_EQ(pressBackKey(), BackKeyResult::Paused);
  t.h->run(0.5);
  ASSERT_TRUE(t.h->shown("PausedPanel"));
  EXPECT_FALSE(t.mouse.captured());
  EXPECT_EQ(t.captures, (std::vector<bool>{true, false}));
  const float yaw = t.look()->yaw;
  t.mouse.motion(kWorld, Vec2(-120, 0));
  t.h->step();
  EXPECT_FLOAT_EQ(t.look()->yaw, yaw) << "freed, the pointer only points";
  t.mouse.toggleCapture();
  EXPECT_FALSE(t.mouse.captured()) << "no capture over the pause screen";
}

TEST(MouseControls, ACaptureEndsWhenTheHuntGivesWayToAnotherScreen) {
  Hunt t;
  t.mouse.toggleCapture();
  ASSERT_TRUE(t.mouse.captured());
  ASSERT_EQ(t.h->press("HudPanel/PauseButton"), PressResult::Clicked);
  t.h->run(0.5);
  t.mouse.frame();
  EXPECT_FALSE(t.mouse.captured());
  EXPECT_EQ(t.captures, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace wf::test
