#include "minigames/prize_distribution.h"

#include "hunt/hunt_controller.h"
#include "minigames/mini_game_manager.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"

#include <array>

namespace wf {

namespace {

// A level a family raises to its top (the top of the key's range), and the key that keeps the
// owned level meanwhile.
struct Level {
  const IntKey* level;
  const IntKey* owned;
};

// Each limited-time family: its flag and its levels in the order they are saved and raised.
struct Family {
  const IntKey* flag;
  std::vector<Level> levels;
};

const Level kGun1Grip{&key::Gun1Grip, &key::Gun1GripOwned};
const Level kGun1Range{&key::Gun1Range, &key::Gun1RangeOwned};
const Level kGun2Grip{&key::Gun2Grip, &key::Gun2GripOwned};
const Level kGun2Range{&key::Gun2Range, &key::Gun2RangeOwned};
const Level kGun2Magazine{&key::Gun2Magazine, &key::Gun2MagazineOwned};
const Level kGun2Recoil{&key::Gun2Recoil, &key::Gun2RecoilOwned};

const Family kFullGun{&key::FullGunPrize,
                      {kGun1Grip, kGun1Range, kGun2Grip, kGun2Range, kGun2Magazine, kGun2Recoil}};
const Family kRangeGun{&key::FullRangePrize, {kGun1Range, kGun2Range}};
const Family kGripGun{&key::FullGripPrize, {kGun1Grip, kGun2Grip}};
const Family kCapacityGun{&key::FullMagazinePrize, {kGun2Magazine}};
// The order checkgun tests the flags in.
const std::array<const Family*, 4> kGunFamilies{&kFullGun, &kRangeGun, &kGripGun, &kCapacityGun};

void save(const Level& l) { l.owned->set(l.level->get()); }
void raise(const Level& l) { l.level->set(l.level->hi); }

// The copy keys are the player's owned levels: the grant and its withdrawal are committed at
// once, so a run killed while an upgrade is in force still finds the copies at the next start.
void keep() { prefs().commit(); }

void restore(const Family& f) {
  f.flag->set(0);
  for (const Level& l : f.levels) l.level->set(l.owned->get());
}

}  // namespace

PrizeDistribution::PrizeDistribution() {
  expose("showrewardpopup", [this] { showrewardpopup(); });
  expose("noreward", [this] { noreward(); });
}

void PrizeDistribution::created() {
  // A copy brought by a later scene load must not withdraw: that would end an upgrade won in
  // the menu before the hunt it was won for.
  if (instance.exists() && instance.get() != this) {
    engine().destroy(&object());
    return;
  }
  checkgun();
  checkbag();
  claimSingleton(this, instance);
  HuntController::checkbagHook = [] { PrizeDistribution::checkbag(); };
  HuntController::checkgunHook = [] { PrizeDistribution::checkgun(); };
}

void PrizeDistribution::onDestroy() {
  if (instance.get() != this) return;
  HuntController::checkbagHook = nullptr;
  HuntController::checkgunHook = nullptr;
}

void PrizeDistribution::announce(const std::string& msg) {
  // Committed before the delay, so the prize is kept even if the game closes before the popup. The
  // message has a single slot: another prize within that second replaces its text.
  keep();
  rewardmsg = msg;
  invoke("showrewardpopup", 1);
}

void PrizeDistribution::energyprize(int amount) {
  key::Energy.add(amount);
  announce("You Got " + std::to_string(amount) + " Energy");
}

void PrizeDistribution::coinsprize(int amount) {
  Wallet().grant(amount, Save::NextCommit);
  announce("You Got " + std::to_string(amount) + " Coins");
}

void PrizeDistribution::cartridgesprize(int amount) {
  key::CartridgeStock.add(amount);
  announce("You Got " + std::to_string(amount) + " Cartridges");
}

void PrizeDistribution::spinprize(int amount) {
  key::WheelSpins.add(amount);
  announce("You Got " + std::to_string(amount) + " Free Spin");
}

void PrizeDistribution::fullupdatedgun() {
  checkgun();
  kFullGun.flag->set(1);
  for (const Level& l : kFullGun.levels) {
    save(l);
    raise(l);
  }
  announce("You Got Full Updated Gun For Limited Time");
}

namespace {
// The two-key and one-key gun grants save every level first, then raise them.
void grantSaveThenRaise(const Family& f) {
  PrizeDistribution::checkgun();
  f.flag->set(1);
  for (const Level& l : f.levels) save(l);
  for (const Level& l : f.levels) raise(l);
}
}  // namespace

void PrizeDistribution::fullrangegun() {
  grantSaveThenRaise(kRangeGun);
  announce("You Got Full Range Gun For Limited Time");
}

void PrizeDistribution::fullgripgun() {
  grantSaveThenRaise(kGripGun);
  announce("You Got Full Grip Gun For Limited Time");
}

void PrizeDistribution::fullcapacitygun() {
  grantSaveThenRaise(kCapacityGun);
  announce("You Got Full Capacity Gun For Limited Time");
}

void PrizeDistribution::fullupdatedbag() {
  Prefs& p = prefs();
  checkbag();
  key::FullBagPrize.set(1, p);
  key::PrizeBagLevelOwned.set(key::PrizeBagLevel.index(p), p);
  key::PrizeBagLevel.set(3, p);
  if (!key::BagCapacity.present(p)) key::BagCapacity.set(7, p);
  key::BagCapacityOwned.set(key::BagCapacity.get(p), p);
  key::BagCapacity.set(100, p);
  if (!key::BagLevel.present(p)) key::BagLevel.set(-1, p);
  key::BagLevelOwned.set(key::BagLevel.index(p), p);
  key::BagLevel.set(3, p);
  key::PrizeBagLevel.set(3, p);
  announce("You Got Full Updated Bag Of Cartridges For Limited Time");
}

void PrizeDistribution::gungripprize(int amount) {
  checkgun();
  if (key::Gun1Grip.index() + amount <= 2) key::Gun1Grip.add(amount);
  if (key::Gun2Grip.index() + amount <= 4) key::Gun2Grip.add(amount);
  announce("You Got " + std::to_string(amount) + " Grip Of Gun");
}

void PrizeDistribution::guncapacityprize(int amount) {
  checkgun();
  if (key::Gun2Magazine.index() + amount <= 4) key::Gun2Magazine.add(amount);
  announce("You Got " + std::to_string(amount) + " Capacity Of Gun");
}

void PrizeDistribution::bagprize(int amount) {
  checkbag();
  int level = key::PrizeBagLevel.index() + amount;
  if (level <= 2) {
    static constexpr int kCapacity[] = {15, 20, 50};
    key::PrizeBagLevel.set(level);
    // Levels below 0 keep the basic bag.
    key::BagCapacity.set(level >= 0 ? kCapacity[level] : 7);
    key::BagLevel.set(level);
  }
  announce("You Got " + std::to_string(amount) + " Capacity Of Cartridges Bag");
}

// Nothing was granted, so there is nothing to commit before the popup.
void PrizeDistribution::zeroreward(const std::string& msg) {
  rewardmsg = msg;
  invoke("noreward", 1);
}

void PrizeDistribution::checkgun() {
  bool changed = false;
  for (const Family* f : kGunFamilies)
    if (f->flag->get() == 1) {
      restore(*f);
      changed = true;
    }
  if (changed) keep();
}

void PrizeDistribution::checkbag() {
  Prefs& p = prefs();
  if (key::FullBagPrize.get(p) != 1) return;
  key::FullBagPrize.set(0, p);
  key::PrizeBagLevel.set(key::PrizeBagLevelOwned.get(p), p);
  key::BagCapacity.set(key::BagCapacityOwned.get(p), p);
  key::BagLevel.set(key::BagLevelOwned.index(p), p);
  key::PrizeBagLevel.set(key::BagLevelOwned.index(p), p);
  int bag = key::BagCartridges.get(p), capacity = key::BagCapacity.get(p);
  if (bag > capacity) {
    // The cartridges that no longer fit go back to the stock, none is lost.
    key::CartridgeStock.add(bag - capacity);
    key::BagCartridges.set(capacity, p);
  }
  keep();
}

void PrizeDistribution::showrewardpopup() {
  // The hub is looked up when the popup is due, since the scene may have changed during the delay.
  if (MiniGameManager* hub = findMiniGameManager())
    hub->showrewardpopup(rewardmsg);
  else
    gameLog().error("no mini-game hub to show the prize: " + rewardmsg);
}

void PrizeDistribution::noreward() {
  if (MiniGameManager* hub = findMiniGameManager())
    hub->showNorewardpopup(rewardmsg);
  else
    gameLog().error("no mini-game hub to show the result: " + rewardmsg);
}

}  // namespace wf
