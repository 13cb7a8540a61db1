/*
 * Steps a pending cartridge purchase up or down one at a time, keeping its price in step and
 * redrawing after each change.
 */
#include "profile/cartridge.h"

#include "platform/prefs.h"
#include "profile/hold_buttons.h"
#include "profile/profile_keys.h"
#include "screens/screen_list.h"
#include "screens/button_commands.h"

#include <string>

namespace wf {

void Cartridge::Add() {
  // Widened so a huge stored stock cannot overflow the sum; with 118 owned, a selection of 2
  // cannot grow to 3.
  if (static_cast<long long>(key::CartridgeStock.get()) + quantity >= kStockLimit) {
    ButtonCommands::popup(ScreenList::STOCK_LIMIT_POPUP);
    return;
  }
  ++quantity;
  price += coinsPerBullet;
  show();
}

void Cartridge::Subtract() {
  if (quantity <= 0) return;
  --quantity;
  price -= coinsPerBullet;
  show();
}

void Cartridge::Reset() {
  quantity = 0;
  price = 0;
  show();
}

void Cartridge::show() {
  if (Text* t = cartridgeText.get()) t->text = std::to_string(quantity);
  if (Text* t = coinsText.get()) t->text = std::to_string(price);
  // start() also comes through here, so a selection of 0 greys both buttons from the outset.
  setPressable(downButton.get(), quantity > 0);
  setPressable(buyButton.get(), quantity > 0);
}

}  // namespace wf
