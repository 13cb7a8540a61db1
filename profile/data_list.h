// The names of nine profile keys that several subsystems share, kept under their long-standing
// names; each is its entry in the key table.
#pragma once

#include "platform/prefs.h"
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
  // A passed hunt's coins and score, on disk from the pass until they are banked: a run that
  // ends in between (a phone ending the game on the result screen) has them banked at the next
  // start instead.
  inline static const std::string PENDING_COINS = key::PendingHuntCoins.name;
  inline static const std::string PENDING_SCORE = key::PendingHuntScore.name;

  // Banks what a hunt that ended at its pass left pending, once; false when nothing was.
  static bool BankPendingHunt(Prefs& p) {
    if (!p.hasKey(PENDING_COINS) && !p.hasKey(PENDING_SCORE)) return false;
    p.addInt(TOTAL_COINS, p.getInt(PENDING_COINS));
    p.addInt(TOTAL_SCORE, p.getInt(PENDING_SCORE));
    ForgetPendingHunt(p);
    // The dead hunt's own running amounts are the same coins: they must not be banked again.
    p.setInt(CURRENT_COINS, 0);
    p.setInt(CURRENT_SCORE, 0);
    p.commit();
    return true;
  }
  static void ForgetPendingHunt(Prefs& p) {
    p.deleteKey(PENDING_COINS);
    p.deleteKey(PENDING_SCORE);
  }
};

}  // namespace wf
