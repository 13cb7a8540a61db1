// Keyboard state and the world drag, one frame at a time.
#include "engine/core/internal.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace wf {

namespace {
// Indexed by the value of Key, so the order must match the enum; the assertion below checks only
// the count.
const char* const kKeyNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12", "Space", "Delete", "Insert", "Escape", "Return", "Left", "Right",
    "Up", "Down"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<int>(Key::Count));

// Slot 0 is Key::None and also stands for any value out of range, so callers can treat 0 as no
// key.
int slot(Key k) {
  int i = static_cast<int>(k);
  return i > 0 && i < static_cast<int>(Key::Count) ? i : 0;
}
}  // namespace

Key keyFromName(const std::string& name) {
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    const char* n = kKeyNames[i];
    // Equal lengths are required first, because std::equal reads as many characters of `n` as
    // `name` has.
    if (std::strlen(n) != name.size()) continue;
    bool same = std::equal(name.begin(), name.end(), n, [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    });
    if (same) return static_cast<Key>(i);
  }
  return Key::None;
}

const char* keyName(Key k) { return kKeyNames[slot(k)]; }

bool Input::keyDown(Key k) const { return slot(k) && down_[slot(k)]; }
bool Input::keyHeld(Key k) const { return slot(k) && held_[slot(k)]; }

void Input::press(Key k) {
  if (!dev_ || !slot(k)) return;
  // Only a change from up to down counts, so key repeat while held gives no further keyDown.
  if (!held_[slot(k)]) pendingDown_[slot(k)] = true;
  held_[slot(k)] = true;
}

void Input::release(Key k) {
  // The pending press is left alone, so a key tapped and released between two frames still reports
  // keyDown once.
  if (slot(k)) held_[slot(k)] = false;
}

void Input::addStickLook(Vec2 stick, float seconds) {
  float tilt = glm::length(stick);
  if (tilt <= kStickDeadZone || seconds <= 0) return;
  // Rescales the tilt beyond the dead zone to 0..1, then squares it for fine aim: halfway gives
  // 0.5, hence a quarter of full speed.
  float past = (std::min(tilt, 1.0f) - kStickDeadZone) / (1 - kStickDeadZone);
  addWorldDrag(stick / tilt * (past * past * kStickDragPerSecond * seconds));
}

void Input::beginFrame() {
  // Presses and drag gathered since the last frame become this frame's values and stay fixed until
  // the next one begins.
  std::copy(std::begin(pendingDown_), std::end(pendingDown_), std::begin(down_));
  std::fill(std::begin(pendingDown_), std::end(pendingDown_), false);
  drag_ = pendingDrag_;
  pendingDrag_ = Vec2(0);
}

Input& input() {
  static Input fallback;
  Engine* e = Engine::current();
  return e ? e->impl().input : fallback;
}

}  // namespace wf
