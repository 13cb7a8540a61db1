#include "profile/energy.h"

#include "platform/prefs.h"
#include "profile/hold_buttons.h"
#include "profile/refill_clock.h"
#include "profile/profile_keys.h"
#include "screens/readouts.h"

namespace wf {

namespace {
std::string ofCap(int n) { return std::to_string(n) + " / " + std::to_string(kEnergyCap); }
}  // namespace

void Energy::Reset() {
  quantity = 0;
  price = 0;
  reload = true;
}

void Energy::Add() {
  if (quantity > kEnergyCap - 1) return;
  ++quantity;
  price += pricePerEnergy;
  show();
}

void Energy::Subtract() {
  // The selection never goes below the level already owned.
  if (key::Energy.get() >= quantity) return;
  --quantity;
  price -= pricePerEnergy;
  show();
}

void Energy::show() {
  if (Text* t = energyText.get()) t->text = ofCap(quantity);
  if (Text* t = coinsText.get()) t->text = std::to_string(price);
}

void Energy::update() {
  if (reload) {
    quantity = key::Energy.get();
    price = 0;
    show();
    reload = false;
  }
  // Every frame: energy refilled while the screen is open can bring the level owned up to
  // the selection.
  setPressable(downButton.get(), quantity > key::Energy.get());
  setPressable(upButton.get(), quantity < kEnergyCap);
  setPressable(buyButton.get(), price > 0);
}

void MonitorEnergy::update() {
  if (Text* t = text.get()) showText(t, ofCap(prefs().getInt(data)));
}

void MonitorEnergyPlusButton::start() {
  if (SceneObject* b = object().findPath("EnergyContainer/PlusButton")) button = b->ref();
}

void MonitorEnergyPlusButton::update() {
  if (SceneObject* b = button.get()) {
    bool want = key::Energy.get() < kEnergyCap;
    if (b->activeSelf() != want) b->setActive(want);
  }
}

}  // namespace wf
