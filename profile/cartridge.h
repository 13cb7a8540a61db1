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
  // Greyed while they have nothing to do: "-" and "Buy" with nothing chosen, "+" when the
  // coins do not stretch to one more.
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
  void update() override;

 private:
  void show();
  bool affordsOneMore() const;
};

}  // namespace wf
