// What a mouse and the keyboard's Space do, the way a PC player expects, in front of the same
// pointer router a finger uses:
//   - a left press on the world (no widget under it) fires at once during a hunt, and moving
//     while it is held turns the view; a press on a widget presses the widget, never fires;
//   - the right button held turns the view without firing;
//   - Space fires;
//   - M captures the pointer in a hunt (mouse-look: every movement turns the view, a left click
//     fires); Esc, or the hunt giving way to another screen, lets it go.
// Firing presses the hunt's on-screen FIRE button, so a shot goes off exactly when and as a tap
// would (never while paused, reloading or out of cartridges). The window feeds it events in
// canvas pixels; tests feed it the same way.
#pragma once

#include "platform/engine.h"

#include <functional>

namespace wf::program {

class MouseControls {
 public:
  enum class Button { Left, Right };
  explicit MouseControls(Engine& engine) : engine_(engine) {}

  // Turns the system's pointer capture on or off (SDL's relative mouse mode); absent in tests.
  std::function<void(bool)> onCapture;

  void buttonDown(Button b, Vec2 canvasPos);
  void buttonUp(Button b, Vec2 canvasPos);
  // The pointer is at `canvasPos`, having moved by `canvasDelta` (the only thing that counts
  // while captured, when the position stands still).
  void motion(Vec2 canvasPos, Vec2 canvasDelta);
  void space();
  void toggleCapture();
  // Esc went down: the capture ends (the back key itself is the caller's).
  void escape();
  // Once a frame: a capture outlives no hunt.
  void frame();
  // The pointer left the game (the window went to the background): nothing stays held.
  void cancel();

  bool captured() const { return captured_; }
  // A hunt is on screen and running (not paused, not over); its FIRE button may be away
  // for a reload.
  bool huntRunning() const;

 private:
  void fire();
  void setCaptured(bool on);

  Engine& engine_;
  bool held_ = false;      // a button is down and routed as pointer 0
  Button heldButton_ = Button::Left;
  bool captured_ = false;
};

}  // namespace wf::program
