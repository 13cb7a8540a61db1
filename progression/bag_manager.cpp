#include "progression/bag_manager.h"

#include "platform/prefs.h"
#include "profile/data_list.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"
#include "progression/catalogue.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

#include <string>

namespace wf {

namespace {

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
  int charge = catalogue::nextBagPrice(key::BagCapacity.get());
  return charge > 0 ? charge : 300;
}

void BagManager::ReadQuantity() { quantity_ = key::BagCartridges.get(); }

void BagManager::onEnable() {
  if (!key::BagCapacity.present()) key::BagCapacity.set(kBasicBagCapacity);
  if (!key::BagLevel.present()) key::BagLevel.set(-1);
  quantity_ = key::BagCartridges.get();
  index_ = key::BagLevel.index();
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
    key::BagCapacity.set(capacities[index_]);
  else
    gameLog().error("BagManager: no capacity for bag level " + std::to_string(index_) + ".");
}

void BagManager::Upgrade() {
  Wallet().buy(catalogue::nextBagPrice(key::BagCapacity.get()), Save::NextCommit, [this] {
    index_ = index_ + 1 > kTopBagLevel ? kTopBagLevel : index_ + 1;
    key::BagLevel.set(index_);
    showLevel();
  });
}

int BagManager::capacityOfLevel() const {
  if (index_ < 0) return kBasicBagCapacity;
  if (index_ < static_cast<int>(capacities.size())) return capacities[index_];
  return key::BagCapacity.get();
}

void BagManager::AddCartridge() {
  const int stock = key::CartridgeStock.get();
  const int capacity = capacityOfLevel();
  if (quantity_ < capacity) {
    if (stock > 0) {
      quantity_ += 1;
      key::CartridgeStock.set(stock - 1);
      key::BagCartridges.set(quantity_);
    } else {
      openPopup(ScreenList::BUY_CARTRIDGES_POPUP);
    }
    return;
  }
  openPopup(quantity_ >= 100 ? ScreenList::STOCK_LIMIT_POPUP : ScreenList::UPGRADE_BAG_POPUP);
}

// One press of "+1" for all the room there is; it answers a press it cannot act on as "+1" does
// (an empty stock offers cartridges, a full bag a bigger one), so a greyed Fill still speaks.
void BagManager::FillBag() {
  const int stock = key::CartridgeStock.get();
  const int inBag = key::BagCartridges.get();
  const int capacity = key::BagCapacity.get();
  const int room = capacity - inBag;
  if (room < 1) {
    openPopup(capacity >= 100 ? ScreenList::STOCK_LIMIT_POPUP : ScreenList::UPGRADE_BAG_POPUP);
  } else if (stock < 1) {
    openPopup(ScreenList::BUY_CARTRIDGES_POPUP);
  } else {
    const int moved = stock < room ? stock : room;
    key::BagCartridges.set(inBag + moved);
    key::CartridgeStock.set(stock - moved);
  }
  quantity_ = key::BagCartridges.get();
}

void BagManager::update() {
  if (levelText) levelText->text = std::to_string(index_ + 1) + " / 4";
  if (capacityText)
    capacityText->text = std::to_string(quantity_) + " / " + std::to_string(key::BagCapacity.get());
}

void BagPointerHandler::step(SceneObject& c) {
  SceneObject* bag = ButtonCommands::dep(c, 0);
  if (BagManager* manager = bag ? bag->get<BagManager>() : nullptr)
    manager->AddCartridge();
  else if (bag)
    gameLog().error(bag->name() + " has no bag manager to add cartridges with.");
}

}  // namespace wf
