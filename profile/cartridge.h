// The cartridge offer's selector: how many cartridges to buy, within the stock limit, and
// their price.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace wf {

// A purchase never takes the stock plus the selection past this many cartridges.
inline constexpr int kStockLimit = 120;

class Cartridge : public Component {
 public:
  CompRef<Text> cartridgeText, coinsText;
  // "-" and "Buy" are greyed with nothing chosen. "+" stops only at the stock limit: a
  // selection the coins do not pay for is refused at "Buy", whose popup offers coins.
  ObjectRef downButton, upButton, buyButton;
  int coinsPerBullet = 5;
  int quantity = 0;
  int price = 0;
  bool reload = true;

  void Add();
  void Subtract();
  void Reset();
  int GetCoins() const { return price; }
  int GetBulletsPurchased() const { return quantity; }

  void start() override { show(); }

 private:
  void show();
};

}  // namespace wf
