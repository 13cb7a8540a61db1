// The cartridge bag panel: shows the bag's level and fill, moves cartridges from the stock
// ("BulletStock") into the bag ("Bag") one at a time or all at once, and sells the next size.
// Sizes: the basic bag of 7 ("Index" -1), then levels 0..3 from `capacities`.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"
#include "profile/hold_buttons.h"

#include <vector>

namespace wf {

inline constexpr int kBasicBagCapacity = 7;
inline constexpr int kTopBagLevel = 3;

// Operations offered by name to other families' buttons and commands: "AddCartridge",
// "FillBag", "ReadQuantity", "Upgrade".
class BagManager : public Component {
 public:
  BagManager();

  std::vector<ObjectRef> bars;    // bars 0..level are shown
  std::vector<ObjectRef> coins;   // price tags, one per level; only the current level's shows
  std::vector<ObjectRef> others;  // shown only for the basic bag
  std::vector<int> capacities;    // levels 0..3: 15, 20, 50, 100
  ObjectRef upgradeButton;
  CompRef<Text> levelText, capacityText;

  // Coins the next size costs, by the current "BagCapacity"; a capacity off the table is
  // quoted 300 but charged nothing.
  int GetRequiredCoins() const;
  void ReadQuantity();
  // Charges and raises one level; short of the price, nothing changes (the dispatcher checked
  // the coins against the quote and shows the refusal).
  void Upgrade();
  void AddCartridge();
  void FillBag();
  int Level() const { return index_; }

  void onEnable() override;
  void update() override;

 private:
  void showLevel();
  void showBasicBag();
  int capacityOfLevel() const;
  int quantity_ = 0;
  int index_ = -1;
};

// The bag screen's "+": AddCartridge on the bag manager of the button's first dependency.
class BagPointerHandler : public HoldToRepeat {
 protected:
  void step(SceneObject& control) override;
};

}  // namespace wf
