/*
 * Turns a held button into repeated steps, and handles the buttons' pressed look, visibility and
 * greying. bindHold routes a button's press and release to a HoldToRepeat, which remembers the
 * button and, while it stays down, calls the subclass's step from update. The press itself only
 * starts the hold; the first repeat comes once more than 0.15 s has built up.
 */
#include "profile/hold_buttons.h"

#include "platform/prefs.h"
#include "profile/cartridge.h"
#include "profile/profile_keys.h"
#include "screens/button_transition.h"
#include "screens/button_commands.h"

namespace wf {

void HoldToRepeat::OnPointerDown(SceneObject* pressed) {
  if (!pressed) return;
  control = pressed->ref();
  onHold = true;
}

void HoldToRepeat::OnPointerUp(SceneObject* released) {
  if (released) control = released->ref();
  onHold = false;
}

bool HoldToRepeat::stillHeld() const {
  SceneObject* c = control.get();
  if (!c || !c->visible() || c->destroying()) return false;
  // A release the handler never heard of (the input dispatcher was off at that moment) still
  // ends the hold: the button itself knows it is no longer down.
  if (auto* b = c->get<Button>()) return b->held && b->interactable;
  return true;
}

void HoldToRepeat::update() {
  if (!onHold || !stillHeld()) {
    // A hidden or disabled button only resets the timer; onHold stays set until a release arrives
    // or the button no longer exists.
    if (onHold && !control.exists()) onHold = false;
    timer = 0;
    return;
  }
  timer += gameClock().deltaTime();
  if (timer <= kRepeat) return;
  // Restarting from zero drops the excess and allows one step a frame: with 0.1 s frames the timer
  // reads 0.1, then 0.2, so steps come every 0.2 s.
  timer = 0;
  step(*control.get());
}

void BulletPurchasePointerHandler::step(SceneObject& c) {
  auto* t = c.get<ButtonTransition>();
  SceneObject* screen = ButtonCommands::dep(c, 0);
  Cartridge* cartridge = screen ? screen->get<Cartridge>() : nullptr;
  if (!t || !cartridge) return;
  if (t->id == "BulletPurchasedUpButton")
    cartridge->Add();
  else
    cartridge->Subtract();
}

PlusMinus::PlusMinus() { expose("Unpressed", [this] { Unpressed(); }); }

void PlusMinus::update() {
  if (!update_) return;
  if (auto* img = object().get<Image>()) img->sprite = plus ? pressedPlus : pressedMinus;
  invoke("Unpressed", kFlash);
  update_ = false;
}

void PlusMinus::Unpressed() {
  if (auto* img = object().get<Image>()) img->sprite = unpressed;
}

void HidePlusButton::start() {
  bool show = key::PlusOffersShown.get() != 0;
  for (ObjectRef& b : btns)
    if (SceneObject* o = b.get()) o->setActive(show);
}

void bindHold(SceneObject& button, HoldToRepeat& handler) {
  PointerBinding* binding = button.get<PointerBinding>();
  if (!binding) binding = &button.add<PointerBinding>();
  CompRef<HoldToRepeat> hold = handler.object().getRef<HoldToRepeat>();
  // Callbacks already bound are kept and run first, so binding the same handler twice would report
  // each press to it twice.
  auto down = binding->down;
  binding->down = [hold, down](SceneObject* o) {
    if (down) down(o);
    if (hold) hold->OnPointerDown(o);
  };
  auto up = binding->up;
  binding->up = [hold, up](SceneObject* o) {
    if (up) up(o);
    if (hold) hold->OnPointerUp(o);
  };
}

void setPressable(SceneObject* button, bool on) {
  if (Button* b = button ? button->get<Button>() : nullptr) b->interactable = on;
}

}  // namespace wf
