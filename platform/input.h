// Keyboard tests and the raw pointer state. Keyboard keys reach the game only when the program
// runs with --dev (developer keys); the front end feeds them with `press`.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf {

enum class Key {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Space, Delete, Insert, Escape, Return, Left, Right, Up, Down, Count
};
// "F1", "Space", "T", ... ; Key::None when unknown (names are case-insensitive).
Key keyFromName(const std::string& name);

// What the player points with, as the front end last saw it: what the hints tell him to do
// with his hands. A phone's finger until a mouse moves.
enum class Pointing { Touch, Mouse };
const char* keyName(Key k);

class Input {
 public:
  // The key went down in this frame (not while held).
  bool keyDown(Key k) const;
  bool keyHeld(Key k) const;
  // Movement of the world drag (a pointer held down outside every widget) during this frame,
  // in canvas pixels; the look controller turns the view by it.
  Vec2 worldDrag() const { return drag_; }

  // Front end / script side. Key events are dropped unless developer keys are on.
  void setDeveloperKeys(bool on) { dev_ = on; }
  bool developerKeys() const { return dev_; }
  void press(Key k);    // down now; counts as "down" in the next frame's steps
  void release(Key k);
  void addWorldDrag(Vec2 d) { pendingDrag_ += d; }
  // A gamepad's look stick held at `stick` (-1..1 per axis, y down as pads report it) for
  // `seconds` of real time: turns the view as a drag would, through the world drag, at up to
  // kStickDragPerSecond canvas pixels a second. Inside the dead zone it does nothing; past it
  // the response is squared, so small tilts aim finely.
  void addStickLook(Vec2 stick, float seconds);
  static constexpr float kStickDeadZone = 0.2f;
  static constexpr float kStickDragPerSecond = 900.0f;
  Pointing pointing() const { return pointing_; }
  void setPointing(Pointing p) { pointing_ = p; }
  // Engine: called once at the start of each frame.
  void beginFrame();

 private:
  bool dev_ = false;
  bool held_[static_cast<int>(Key::Count)] = {};
  bool down_[static_cast<int>(Key::Count)] = {};
  bool pendingDown_[static_cast<int>(Key::Count)] = {};
  Vec2 drag_{0}, pendingDrag_{0};
  Pointing pointing_ = Pointing::Touch;
};
Input& input();

}  // namespace wf
