/*
 * Turns a result into a prize and pays it. A score walks the rung table, a board area's name
 * becomes an index into a second table, and a result that earns nothing yields a default
 * ShotPrize. payShotPrize takes that record, logs its event and passes it to grant, which picks
 * the matching call on the PrizeDistribution singleton; saving and announcing happen there.
 */
#include "minigames/crosshair_prize.h"

#include "minigames/prize_distribution.h"
#include "platform/analytics.h"
#include "platform/engine.h"

#include <array>

namespace wf {

namespace {

struct Rung {
  int upTo;  // highest score of the rung
  ShotPrize prize;
};

// Each rung covers 25 points; the last one everything above 275.
const std::array<Rung, 12> kBalloonLadder{{
    {25, {ShotGrant::Energy, 2, "BLN_ENG_2"}},
    {50, {ShotGrant::Energy, 5, "BLN_ENG_5"}},
    {75, {ShotGrant::Cartridges, 10, "BLN_BLT_10"}},
    {100, {ShotGrant::Cartridges, 20, "BLN_BLT_20"}},
    {125, {ShotGrant::Coins, 100, "BLN_COINS_100"}},
    {150, {ShotGrant::Coins, 250, "BLN_COINS_250"}},
    {175, {ShotGrant::Coins, 500, "BLN_COINS_500"}},
    {200, {ShotGrant::Spin, 1, "BLN_SPIN"}},
    {225, {ShotGrant::FullGun, 0, "BLN_GUN_FULL"}},
    {250, {ShotGrant::FullBag, 0, "BLN_BAG_FULL"}},
    {275, {ShotGrant::FullGrip, 0, "BLN_GUNGRIP_FULL"}},
    {1 << 30, {ShotGrant::FullCapacity, 0, "BLN_GUNCPT_FULL"}},
}};

const std::array<ShotPrize, 10> kBoardAreas{{
    {ShotGrant::Energy, 2, "BRD_ENG_2"},
    {ShotGrant::Energy, 5, "BRD_ENG_5"},
    {ShotGrant::Cartridges, 10, "BRD_BLT_10"},
    {ShotGrant::Cartridges, 20, "BRD_BLT_20"},
    {ShotGrant::Coins, 100, "BRD_COIN_100"},
    {ShotGrant::Coins, 250, "BRD_COIN_250"},
    {ShotGrant::Coins, 500, "BRD_COIN_500"},
    {ShotGrant::Spin, 1, "BRD_SPIN"},
    {ShotGrant::FullGun, 0, "BRD_GUN_FULL"},
    {ShotGrant::FullBag, 0, "BRD_BAG_FULL"},
}};

int areaNumber(const std::string& name) {
  // Names are compared as whole text, so "01" or "1 " does not count as area 1. The result 0
  // covers both the miss "0" and unknown names, and must be ruled out before indexing.
  for (int n = 1; n <= 10; ++n)
    if (name == std::to_string(n)) return n;
  return 0;
}

void grant(const ShotPrize& p, const std::string& noPrizeMessage) {
  PrizeDistribution* service = PrizeDistribution::instance.get();
  if (!service) {
    gameLog().error("No prize service for the mini-game's prize.");
    return;
  }
  switch (p.grant) {
    // The default prize ends here, the only case that uses the message. The Full grants below
    // ignore the amount, which is why their table rows carry 0.
    case ShotGrant::None: return service->zeroreward(noPrizeMessage);
    case ShotGrant::Energy: return service->energyprize(p.amount);
    case ShotGrant::Cartridges: return service->cartridgesprize(p.amount);
    case ShotGrant::Coins: return service->coinsprize(p.amount);
    case ShotGrant::Spin: return service->spinprize(p.amount);
    case ShotGrant::FullGun: return service->fullupdatedgun();
    case ShotGrant::FullBag: return service->fullupdatedbag();
    case ShotGrant::FullGrip: return service->fullgripgun();
    case ShotGrant::FullCapacity: return service->fullcapacitygun();
  }
}

}  // namespace

ShotPrize balloonPrize(int score) {
  if (score <= 0) return {};
  // The rungs must stay in ascending order, as the first one that fits wins: 26 fails 25, fits 50
  // and pays 5 energy.
  for (const Rung& r : kBalloonLadder)
    if (score <= r.upTo) return r.prize;
  return kBalloonLadder.back().prize;
}

bool isScoringArea(const std::string& name) { return areaNumber(name) > 0; }

ShotPrize boardPrize(const std::string& areaName) {
  int n = areaNumber(areaName);
  // Areas count from 1 and the table from 0: "8" reads entry 7, one spin.
  return n > 0 ? kBoardAreas[static_cast<std::size_t>(n - 1)] : ShotPrize{};
}

void payShotPrize(const ShotPrize& prize, const std::string& noPrizeMessage) {
  if (!prize.event.empty()) analytics().logEvent(prize.event, "reward", 1);
  grant(prize, noPrizeMessage);
}

}  // namespace wf
