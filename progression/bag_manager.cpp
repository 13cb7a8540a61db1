#include "progression/bag_manager.h"

#include "platform/prefs.h"
#include "profile/data_list.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/transition_manager.h"

#include <string>

namespace wf {

namespace {

// Price of the next size by the current capacity; 0 for capacities off the table.
int chargeFor(int capacity) {
  switch (capacity) {
    case 7: return 600;
    case 15: return 900;
    case 20: return 1500;
    case 50: return 2000;
    default: return 0;
  }
}

void openPopup(const std::string& name) {
  if (SceneObject* p = ScreenManager::GetChild("Canvas", name)) p->setActive(true);
}

void setShown(const ObjectRef& o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

BagManager::BagManager() {
  expose("AddCartridge", [this] { AddCartridge(); });
  expose("FillBag", [this] { FillBag(); });
  expose("ReadQuantity", [this] { ReadQuantity(); });
  expose("Upgrade", [this] { Upgrade(); });
}

int BagManager::GetRequiredCoins() const {
  int charge = chargeFor(prefs().getInt("BagCapacity"));
  return charge > 0 ? charge : 300;
}

void BagManager::ReadQuantity() { quantity_ = prefs().getInt("Bag"); }

void BagManager::onEnable() {
  if (!prefs().hasKey("BagCapacity")) prefs().setInt("BagCapacity", kBasicBagCapacity);
  if (!prefs().hasKey("Index")) prefs().setInt("Index", -1);
  quantity_ = prefs().getInt("Bag");
  index_ = prefs().getIndex("Index", -1, kTopBagLevel);
  if (index_ < 0) {
    showBasicBag();
    return;
  }
  showLevel();
}

// The panel may have shown a bigger bag before (a limited-time full bag that has ended since):
// the basic bag's looks come back and it can be upgraded again.
void BagManager::showBasicBag() {
  for (auto& o : others) setShown(o, true);
  for (auto& o : bars) setShown(o, false);
  for (auto& o : coins) setShown(o, false);
  if (upgradeButton)
    if (auto* b = upgradeButton->get<Button>()) b->interactable = true;
}

// The looks of a level of 0 or more, and its capacity written to the key.
void BagManager::showLevel() {
  if (index_ > kTopBagLevel - 1) index_ = kTopBagLevel;
  // Below the top the bag can grow again, also after a limited-time top bag has ended.
  if (upgradeButton)
    if (auto* b = upgradeButton->get<Button>()) b->interactable = index_ < kTopBagLevel;
  for (auto& o : others) setShown(o, false);
  for (std::size_t i = 0; i < bars.size(); ++i) setShown(bars[i], static_cast<int>(i) <= index_);
  for (std::size_t i = 0; i < coins.size(); ++i) setShown(coins[i], static_cast<int>(i) == index_);
  if (index_ < static_cast<int>(capacities.size()))
    prefs().setInt("BagCapacity", capacities[index_]);
  else
    gameLog().error("BagManager: no capacity for bag level " + std::to_string(index_) + ".");
}

void BagManager::Upgrade() {
  prefs().addInt(DataList::TOTAL_COINS, -chargeFor(prefs().getInt("BagCapacity")));
  index_ = index_ + 1 > kTopBagLevel ? kTopBagLevel : index_ + 1;
  prefs().setInt("Index", index_);
  showLevel();
}

int BagManager::capacityOfLevel() const {
  if (index_ < 0) return kBasicBagCapacity;
  if (index_ < static_cast<int>(capacities.size())) return capacities[index_];
  return prefs().getInt("BagCapacity");
}

void BagManager::AddCartridge() {
  const int stock = prefs().getInt("BulletStock");
  const int capacity = capacityOfLevel();
  if (quantity_ < capacity) {
    if (stock > 0) {
      quantity_ += 1;
      prefs().setInt("BulletStock", stock - 1);
      prefs().setInt("Bag", quantity_);
    } else {
      openPopup(ScreenList::BUY_CARTRIDGES_POPUP);
    }
    return;
  }
  openPopup(quantity_ >= 100 ? ScreenList::STOCK_LIMIT_POPUP : ScreenList::UPGRADE_BAG_POPUP);
}

void BagManager::FillBag() {
  const int stock = prefs().getInt("BulletStock");
  const int inBag = prefs().getInt("Bag");
  const int room = prefs().getInt("BagCapacity") - inBag;
  if (stock >= 1 && room >= 1) {
    const int moved = stock < room ? stock : room;
    prefs().setInt("Bag", inBag + moved);
    prefs().setInt("BulletStock", stock - moved);
  }
  quantity_ = prefs().getInt("Bag");
}

void BagManager::update() {
  if (levelText) levelText->text = std::to_string(index_ + 1) + " / 4";
  if (capacityText)
    capacityText->text = std::to_string(quantity_) + " / " + std::to_string(prefs().getInt("BagCapacity"));
}

void BagPointerHandler::step(SceneObject& c) {
  SceneObject* bag = TransitionManager::dep(c, 0);
  if (BagManager* manager = bag ? bag->get<BagManager>() : nullptr)
    manager->AddCartridge();
  else if (bag)
    gameLog().error(bag->name() + " has no bag manager to add cartridges with.");
}

}  // namespace wf
