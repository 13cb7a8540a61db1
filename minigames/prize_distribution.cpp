/*
 * Writes prizes into the saved preferences and has the hub announce them a second later. A
 * limited-time upgrade copies the owned levels to "temp" keys, sets its flag to 1 and raises the
 * live levels; checkgun and checkbag undo it from the copies. Grants that touch gun or bag levels
 * first withdraw an upgrade in force, so the copies hold owned levels only. Player receives both
 * withdrawals as hooks.
 */
#include "minigames/prize_distribution.h"

#include "hunt/player.h"
#include "minigames/mini_game_manager.h"
#include "platform/prefs.h"

#include <array>

namespace wf {

namespace {

// A preference key and the level that a full upgrade sets it to.
struct Level {
  const char* key;
  int full;
};

// Each limited-time family: its flag and its levels in the order they are saved and raised.
struct Family {
  const char* flag;
  std::vector<Level> levels;
};

const Family kFullGun{"fullupdatedgun",
                      {{"Weapon1Grip", 3}, {"Weapon1Range", 3}, {"Weapon2Grip", 5},
                       {"Weapon2Range", 5}, {"Weapon2Magazine", 5}, {"Weapon2Recoil", 4}}};
const Family kRangeGun{"fullrangegun", {{"Weapon1Range", 3}, {"Weapon2Range", 5}}};
const Family kGripGun{"fullgripgun", {{"Weapon1Grip", 3}, {"Weapon2Grip", 5}}};
const Family kCapacityGun{"fullcapacitygun", {{"Weapon2Magazine", 5}}};
// The order checkgun tests the flags in.
const std::array<const Family*, 4> kGunFamilies{&kFullGun, &kRangeGun, &kGripGun, &kCapacityGun};

// "Weapon1Grip" is kept under "Weapon1Griptemp". These names live in saved profiles, so another
// suffix would miss the copies of an upgrade in force.
std::string copyOf(const std::string& key) { return key + "temp"; }
void add(const std::string& key, int amount) { prefs().addInt(key, amount); }

// The copy keys are the player's owned levels: the grant and its withdrawal are committed at
// once, so a run killed while an upgrade is in force still finds the copies at the next start.
void keep() { prefs().commit(); }

// Call this only while the flag is 1: at other times the copies are old or absent and would
// overwrite the owned levels.
void restore(const Family& f) {
  prefs().setInt(f.flag, 0);
  for (const Level& l : f.levels) prefs().setInt(l.key, prefs().getInt(copyOf(l.key)));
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
  // An upgrade still in force from an earlier run is withdrawn at startup.
  checkgun();
  checkbag();
  claimSingleton(this, instance);
  Player::checkbagHook = [] { PrizeDistribution::checkbag(); };
  Player::checkgunHook = [] { PrizeDistribution::checkgun(); };
}

void PrizeDistribution::onDestroy() {
  // A rejected duplicate passes through here too and must leave the live service's hooks in place.
  if (instance.get() != this) return;
  Player::checkbagHook = nullptr;
  Player::checkgunHook = nullptr;
}

void PrizeDistribution::announce(const std::string& msg) {
  // Committed before the delay, so the prize is kept even if the game closes before the popup. The
  // message has a single slot: another prize within that second replaces its text.
  keep();
  rewardmsg = msg;
  invoke("showrewardpopup", 1);
}

void PrizeDistribution::energyprize(int amount) {
  add("Energy", amount);
  announce("You Got " + std::to_string(amount) + " Energy");
}

void PrizeDistribution::coinsprize(int amount) {
  add("TOTAL_COIN_KEY", amount);
  announce("You Got " + std::to_string(amount) + " Coins");
}

void PrizeDistribution::cartridgesprize(int amount) {
  add("BulletStock", amount);
  announce("You Got " + std::to_string(amount) + " Cartridges");
}

void PrizeDistribution::spinprize(int amount) {
  add("SpinnerGame", amount);
  announce("You Got " + std::to_string(amount) + " Free Spin");
}

void PrizeDistribution::fullupdatedgun() {
  // Without this, raised levels could be copied as owned. With an owned Weapon1Grip of 1 raised to
  // 3 by the grip prize, the copy would become 3 and the upgrade would stay for good.
  checkgun();
  prefs().setInt(kFullGun.flag, 1);
  for (const Level& l : kFullGun.levels) {
    prefs().setInt(copyOf(l.key), prefs().getInt(l.key));
    prefs().setInt(l.key, l.full);
  }
  announce("You Got Full Updated Gun For Limited Time");
}

namespace {
// The two-key and one-key gun grants save every level first, then raise them.
void grantSaveThenRaise(const Family& f) {
  // The families share keys, so whichever one is in force is withdrawn before these levels are
  // copied.
  PrizeDistribution::checkgun();
  prefs().setInt(f.flag, 1);
  for (const Level& l : f.levels) prefs().setInt(copyOf(l.key), prefs().getInt(l.key));
  for (const Level& l : f.levels) prefs().setInt(l.key, l.full);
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
  p.setInt("fullupdatedbag", 1);
  p.setInt("BagUpgradetemp", p.getIndex("BagUpgrade", -1, 3));
  p.setInt("BagUpgrade", 3);
  // A profile with no capacity yet gets the basic 7 first, so that the copy, and later the
  // withdrawal, has a real value to give back.
  if (!p.hasKey("BagCapacity")) p.setInt("BagCapacity", 7);
  p.setInt("BagCapacitytemp", p.getInt("BagCapacity"));
  p.setInt("BagCapacity", 100);
  if (!p.hasKey("Index")) p.setInt("Index", -1);
  p.setInt("Indextemp", p.getIndex("Index", -1, 3));
  p.setInt("Index", 3);
  p.setInt("BagUpgrade", 3);
  announce("You Got Full Updated Bag Of Cartridges For Limited Time");
}

void PrizeDistribution::gungripprize(int amount) {
  // The prize must build on the owned level; added to a raised one, it would be lost when the copy
  // is restored.
  checkgun();
  // A step that would reach the full level is not added: with a prize of 1, level 1 becomes 2, but
  // level 2 stays. Each weapon is tested on its own.
  if (prefs().getIndex("Weapon1Grip", 0, 3) + amount <= 2) add("Weapon1Grip", amount);
  if (prefs().getIndex("Weapon2Grip", 0, 5) + amount <= 4) add("Weapon2Grip", amount);
  announce("You Got " + std::to_string(amount) + " Grip Of Gun");
}

void PrizeDistribution::guncapacityprize(int amount) {
  checkgun();
  if (prefs().getIndex("Weapon2Magazine", 0, 5) + amount <= 4) add("Weapon2Magazine", amount);
  announce("You Got " + std::to_string(amount) + " Capacity Of Gun");
}

void PrizeDistribution::bagprize(int amount) {
  checkbag();
  // Level -1 is the basic bag: a prize of 1 gives level 0 and room for 15. From level 2 the sum is
  // 3, and the bag is left as it is.
  int level = prefs().getIndex("BagUpgrade", -1, 3) + amount;
  if (level <= 2) {
    static constexpr int kCapacity[] = {15, 20, 50};
    prefs().setInt("BagUpgrade", level);
    // Levels below 0 keep the basic bag.
    prefs().setInt("BagCapacity", level >= 0 ? kCapacity[level] : 7);
    prefs().setInt("Index", level);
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
  // Each gun grant withdraws the others before raising its own flag, so normally one family at
  // most is found here.
  for (const Family* f : kGunFamilies)
    if (prefs().getInt(f->flag) == 1) {
      restore(*f);
      changed = true;
    }
  if (changed) keep();
}

void PrizeDistribution::checkbag() {
  Prefs& p = prefs();
  // The flag also protects the owned values: with no upgrade in force, the copies below are out of
  // date.
  if (p.getInt("fullupdatedbag") != 1) return;
  p.setInt("fullupdatedbag", 0);
  p.setInt("BagUpgrade", p.getInt("BagUpgradetemp"));
  p.setInt("BagCapacity", p.getInt("BagCapacitytemp"));
  p.setInt("Index", p.getIndex("Indextemp", -1, 3));
  p.setInt("BagUpgrade", p.getIndex("Indextemp", -1, 3));
  // Capacity is read after its restore, so it is the owned one. With 60 cartridges and a capacity
  // back at 20, 40 go to the stock and 20 stay.
  int bag = p.getInt("Bag"), capacity = p.getInt("BagCapacity");
  if (bag > capacity) {
    // The cartridges that no longer fit go back to the stock, none is lost.
    add("BulletStock", bag - capacity);
    p.setInt("Bag", capacity);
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
