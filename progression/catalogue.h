// Every thing the player pays coins for, once, with its price: the screen that shows a price and
// the command that charges it read the same row, so what the player sees is what he pays.
#pragma once

#include "profile/profile_keys.h"

#include <cstddef>
#include <iterator>

namespace wf::catalogue {

// A thing bought once: the key set to 1 when it is owned, and its price.
struct Purchase {
  const IntKey& owned;
  int price;
};

inline constexpr Purchase kLake{key::LakeOpen, 1500};
inline constexpr Purchase kJungle{key::JungleOpen, 2500};
inline constexpr Purchase kGun1{key::Gun1Owned, 1500};
inline constexpr Purchase kGun2{key::Gun2Owned, 2200};
inline constexpr Purchase kCartridgeBag{key::BagOwned, 300};

// Bought by the unit. A wave pays about 150-250 coins (15 a duck plus bonus), so a unit of
// energy costs a third of a hunt's earnings and twenty cartridges, enough for a wave, two thirds.
inline constexpr int kEnergyUnitPrice = 50;
inline constexpr int kCartridgePrice = 5;

// One level of any gun's upgrade track, the same at every level.
inline constexpr int kGunUpgradeStep = 500;

// The bag's sizes by level ("Index"), with the coins the next size costs; the top size has no
// next one.
struct BagSize {
  int level;
  int capacity;
  int nextPrice;
};
inline constexpr BagSize kBagSizes[] = {
    {-1, 7, 600}, {0, 15, 900}, {1, 20, 1500}, {2, 50, 2000}, {3, 100, 0}};

// The size that follows `size` (the top size is its own follower).
constexpr const BagSize& nextBagSize(const BagSize& size) {
  for (std::size_t i = 0; i + 1 < std::size(kBagSizes); ++i)
    if (kBagSizes[i].level == size.level) return kBagSizes[i + 1];
  return size;
}

// The price of the next size for a bag of `capacity`; 0 for a capacity off the table.
constexpr int nextBagPrice(int capacity) {
  for (const BagSize& s : kBagSizes)
    if (s.capacity == capacity) return s.nextPrice;
  return 0;
}

// What a prize gives: an amount of something, or a limited-time full upgrade (until the end of
// the next hunt).
enum class Prize {
  Energy,
  Cartridges,
  Coins,
  Spins,
  FullGun,
  FullBag,
  FullRange,
  FullGrip,
  FullMagazine
};

// The Lucky Wheel's twelve sectors by number, the name each sector's object carries; every
// stop pays. `event` is the analytics name of the payout.
struct WheelSector {
  int number;
  const char* event;
  Prize prize;
  int amount;
};
inline constexpr WheelSector kWheel[] = {
    {1, "SPIN_ENG_2", Prize::Energy, 2},
    {2, "SPIN_ENG_5", Prize::Energy, 5},
    {3, "SPIN_BLT_10", Prize::Cartridges, 10},
    {4, "SPIN_BLT_20", Prize::Cartridges, 20},
    {5, "SPIN_COIN_100", Prize::Coins, 100},
    {6, "SPIN_COIN_250", Prize::Coins, 250},
    {7, "SPIN_SPIN", Prize::Spins, 1},
    {8, "SPIN_GUN_FULL", Prize::FullGun, 0},
    {9, "SPIN_BAG_FULL", Prize::FullBag, 0},
    {10, "SPIN_GUNRNG_FULL", Prize::FullRange, 0},
    {11, "SPIN_GUNGRIP_FULL", Prize::FullGrip, 0},
    {12, "SPIN_GUNCPT_FULL", Prize::FullMagazine, 0},
};

// The sector numbered `n`, or null for a number off the wheel.
constexpr const WheelSector* wheelSector(int n) {
  for (const WheelSector& s : kWheel)
    if (s.number == n) return &s;
  return nullptr;
}

}  // namespace wf::catalogue
