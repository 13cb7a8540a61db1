// The prize ladders of the shooting mini-games and the one place they pay through the prize
// service. The balloon shoot and the 2D duck shoot share the score ladder; the board pays by
// the name of the area hit.
#pragma once

#include <string>

namespace wf {

enum class ShotGrant { None, Energy, Cartridges, Coins, Spin, FullGun, FullBag, FullGrip, FullCapacity };

struct ShotPrize {
  ShotGrant grant = ShotGrant::None;
  int amount = 0;
  std::string event;  // analytics event sent with parameter "reward"; empty for no prize
};

ShotPrize balloonPrize(int score);
// "0" (a miss) to "10"; any other name pays nothing, like a miss.
ShotPrize boardPrize(const std::string& areaName);
// True for the names of the board's scoring areas, "1" to "10".
bool isScoringArea(const std::string& name);

// Sends the prize's event, then asks the prize service for the grant; no prize asks for the
// no-prize popup with `noPrizeMessage`.
void payShotPrize(const ShotPrize& prize, const std::string& noPrizeMessage);

}  // namespace wf
