// Names of the profile keys that several subsystems share; every other key is written as a
// literal where it is used.
#pragma once

#include "platform/prefs.h"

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
  // A passed hunt's coins and score, on disk from the pass until they are banked: a run that
  // ends in between (a phone ending the game on the result screen) has them banked at the next
  // start instead.
  inline static const std::string PENDING_COINS = "PendingHuntCoins";
  inline static const std::string PENDING_SCORE = "PendingHuntScore";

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
