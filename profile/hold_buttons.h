// Holding a "+" or "-" keeps stepping a selection; the buttons flash a pressed look; the "+"
// purchase buttons stay hidden until the first hunt has been started.
//
// A stepping button carries a PointerBinding that reports its press and release to the hold
// handler of its screen; its ordinary click (the dispatcher's command) makes the first step,
// the handler repeats while the pointer stays down.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <functional>
#include <string>
#include <vector>

namespace wf {

// Forwards a button's pointer down and up, with the button itself, to whatever the screen
// binds (the scene's binding of press and release events).
class PointerBinding : public Component {
 public:
  std::function<void(SceneObject*)> down, up;
  void onPointerDown(const PointerEvent&) override {
    if (down) down(&object());
  }
  void onPointerUp(const PointerEvent&) override {
    if (up) up(&object());
  }
};

// Repeats a step every 0.15 s of game time while a bound button is held.
class HoldToRepeat : public Component {
 public:
  static constexpr float kRepeat = 0.15f;

  bool onHold = false;
  float timer = 0;
  ObjectRef control;

  bool OnHold() const { return onHold; }
  void OnHold(bool on) { onHold = on; }
  void OnPointerDown(SceneObject* pressed);
  void OnPointerUp(SceneObject* released);
  void update() override;

 protected:
  virtual void step(SceneObject& control) = 0;

 private:
  bool stillHeld() const;
};

// The cartridge selector's "+" and "-": Add or Subtract on the Cartridge of the button's
// first dependency.
class BulletPurchasePointerHandler : public HoldToRepeat {
 protected:
  void step(SceneObject& control) override;
};

// The pressed look of a stepping button, held for 0.4 s after each press.
class PlusMinus : public Component {
 public:
  static constexpr double kFlash = 0.4;
  Sprite unpressed{"button"}, pressedPlus{"button_pressed"}, pressedMinus{"button_pressed"};
  bool plus = true;

  PlusMinus();
  void Activate() { update_ = true; }
  void update() override;

 private:
  void Unpressed();
  bool update_ = false;
};

// Shows the "+" purchase buttons only once a hunt has been started ("PlusBtn").
class HidePlusButton : public Component {
 public:
  std::vector<ObjectRef> btns;
  void start() override;
};

// Makes `handler` repeat the command of `button` while it is held (its screen's hold handler,
// on a visible object, so the repeat stops with the screen).
void bindHold(SceneObject& button, HoldToRepeat& handler);

// Greys a step or buy button that has nothing to do at this moment, so a press at a limit is
// seen to be refused rather than ignored. Null does nothing.
void setPressable(SceneObject* button, bool on);

}  // namespace wf
