#include "profile/cartridge.h"

#include "platform/prefs.h"
#include "profile/data_list.h"
#include "profile/hold_buttons.h"
#include "profile/profile_keys.h"
#include "screens/transition_manager.h"

#include <string>

namespace wf {

// The selection stops at what the coins pay for, so "Buy" is never refused for lack of coins.
bool Cartridge::affordsOneMore() const {
  return static_cast<long long>(price) + coinsPerBullet <= key::Coins.get();
}

void Cartridge::Add() {
  if (static_cast<long long>(key::CartridgeStock.get()) + quantity >= kStockLimit) {
    TransitionManager::popup("StockLimitPopup");
    return;
  }
  if (!affordsOneMore()) return;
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
  setPressable(downButton.get(), quantity > 0);
  setPressable(buyButton.get(), quantity > 0);
  setPressable(upButton.get(), affordsOneMore());
}

// Coins can change while the screen is open (a reward, a video): "+" follows them.
void Cartridge::update() { setPressable(upButton.get(), affordsOneMore()); }

}  // namespace wf
