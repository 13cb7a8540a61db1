// Names of the profile keys that several subsystems share; every other key is written as a
// literal where it is used.
#pragma once

#include <string>

namespace wf {

struct DataList {
  inline static const std::string LAST_LEVEL_UNLOCKED = "LastLevelUnlocked";
  inline static const std::string LAST_STATE_UNLOCKED = "LastStateUnlocked";
  inline static const std::string WAVE_INDEX = "WaveIndex";
  inline static const std::string STATE_INDEX = "StateIndex";
  inline static const std::string CURRENT_COINS = "CURRENT_COINS_KEY";
  inline static const std::string CURRENT_SCORE = "CURRENT_SCORE_KEY";
  inline static const std::string TOTAL_COINS = "TOTAL_COIN_KEY";
  inline static const std::string BONUS_COINS = "BONUS_COINS";
  inline static const std::string TOTAL_SCORE = "TOTAL_SCORE_KEY";
};

}  // namespace wf
