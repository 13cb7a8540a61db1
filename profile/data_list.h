// The names of nine profile keys that several subsystems share, kept under their long-standing
// names; each is its entry in the key table.
#pragma once

#include "profile/profile_keys.h"

#include <string>

namespace wf {

struct DataList {
  inline static const std::string LAST_LEVEL_UNLOCKED = key::NewestWave.name;
  inline static const std::string LAST_STATE_UNLOCKED = key::NewestState.name;
  inline static const std::string WAVE_INDEX = key::SelectedWave.name;
  inline static const std::string STATE_INDEX = key::SelectedState.name;
  inline static const std::string CURRENT_COINS = key::HuntCoins.name;
  inline static const std::string CURRENT_SCORE = key::HuntScore.name;
  inline static const std::string TOTAL_COINS = key::Coins.name;
  inline static const std::string BONUS_COINS = key::HuntBonus.name;
  inline static const std::string TOTAL_SCORE = key::TotalScore.name;
};

}  // namespace wf
