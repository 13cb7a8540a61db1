// The energy offer's selector and the energy read-outs.
//
// `Energy` sits on the energy confirmation screen: the player steps the level the purchase
// would reach, from the stored level up to the cap, and sees its price.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"

#include <string>

namespace wf {

class Energy : public Component {
 public:
  CompRef<Text> energyText, coinsText;
  // Greyed at their limits: "-" at the level owned, "+" at the cap, "Buy" with nothing to buy.
  ObjectRef downButton, upButton, buyButton;
  int pricePerEnergy = 50;
  int quantity = 0;  // the level the purchase reaches
  int price = 0;
  bool reload = true;

  void Reload() { reload = true; }
  void Reset();
  void Add();
  void Subtract();
  int GetCoins() const { return price; }
  int GetEnergiesPurchased() const { return quantity; }

  void update() override;

 private:
  void show();
};

// The integer under `data` followed by " / 7".
class MonitorEnergy : public Component {
 public:
  CompRef<Text> text;
  std::string data = key::Energy.name;
  void update() override;
};

// Shows the energy "+" button only while the bar is below the cap.
class MonitorEnergyPlusButton : public Component {
 public:
  ObjectRef button;
  void start() override;
  void update() override;
};

}  // namespace wf
