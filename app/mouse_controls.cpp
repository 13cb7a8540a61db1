/*
 * Routes mouse presses to the shared pointer router, or, while captured, turns them into shots and
 * world drags that bypass it. A press records its button in held_, and only that button's release
 * or cancel() ends it. Firing by world click or Space, and starting a capture, depend on
 * huntRunning(), which reads the scene afresh on each call.
 */
#include "app/mouse_controls.h"

#include "platform/input.h"
#include "platform/ui.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <cstddef>

namespace wf::program {

namespace {
constexpr int kMousePointer = 0;
}  // namespace

bool MouseControls::huntRunning() const {
  if (!ScreenManager::Started) return false;
  SceneObject* canvas = engine_.find("Canvas");
  if (!canvas) return false;
  // The heads-up screen on top, under nothing but notices that let the pointer through: no
  // pause, popup or result over the hunt.
  const auto& kids = canvas->children();
  // Goes from the last child back, so the first active one that is the HUD or blocks input
  // decides. Testing before decrementing keeps the unsigned index from wrapping on an empty list.
  for (std::size_t i = kids.size(); i-- > 0;) {
    const SceneObject& child = *kids[i];
    if (!child.activeSelf() || child.destroying()) continue;
    if (child.name() == ScreenList::HUD_PANEL) return true;
    const UiRect* r = child.get<UiRect>();
    if (child.get<BackTarget>() || (r && r->hitTarget)) return false;
  }
  return false;
}

void MouseControls::fire() {
  if (SceneObject* button = engine_.find("FireButton")) uiInput().click(button);
}

void MouseControls::setCaptured(bool on) {
  if (captured_ == on) return;
  captured_ = on;
  if (onCapture) onCapture(on);
}

void MouseControls::buttonDown(Button b, Vec2 pos) {
  input().setPointing(Pointing::Mouse);
  if (captured_) {
    // No cursor to point with: the whole screen is the world.
    if (b == Button::Left) fire();
    return;
  }
  // With left held, a right press is dropped here and its release in buttonUp().
  if (held_) return;
  const bool onWorld = uiInput().hit(pos) == nullptr;
  held_ = true;
  heldButton_ = b;
  uiInput().pointerDown(pos, kMousePointer);
  if (b == Button::Left && onWorld && huntRunning()) fire();
}

void MouseControls::buttonUp(Button b, Vec2 pos) {
  if (!held_ || b != heldButton_) return;
  held_ = false;
  uiInput().pointerUp(pos, kMousePointer);
}

void MouseControls::motion(Vec2 pos, Vec2 delta) {
  input().setPointing(Pointing::Mouse);
  if (captured_) {
    input().addWorldDrag(delta);
    return;
  }
  if (held_) uiInput().pointerMove(pos, kMousePointer);
}

void MouseControls::space() {
  if (huntRunning()) fire();
}

void MouseControls::toggleCapture() {
  if (captured_) {
    setCaptured(false);
    return;
  }
  if (!huntRunning()) return;
  // Ends a held press first, since captured motion no longer reaches the router.
  cancel();
  setCaptured(true);
}

void MouseControls::escape() { setCaptured(false); }

void MouseControls::frame() {
  if (captured_ && !huntRunning()) setCaptured(false);
}

void MouseControls::cancel() {
  if (held_) {
    held_ = false;
    // Released off the canvas, not over what was pressed; the real button-up later finds held_
    // false.
    uiInput().pointerUp(Vec2(-1, -1), kMousePointer);
  }
}

}  // namespace wf::program
