// A profile edited by hand or damaged: every key the game stores at INT_MIN, INT_MAX, -1 or a
// huge text. The menu (with the campaign bot playing from it), the lake and the jungle run on
// it without a crash and, under the sanitizer build, without undefined behaviour (a signed
// overflow aborts there).
#include "app/campaign_bot.h"
#include "profile/refill_clock.h"
#include "tests/harness/harness.h"
#include "tests/reliability/game_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <sstream>

namespace wf::test {
namespace {

// The keys the game reads, as the code names them, and those of the rich profile.
std::set<std::string> storedKeys() {
  std::set<std::string> keys = {
      "AdScreen", "Ammo", "BONUS_COINS", "Bag", "Bag1", "BagCapacity", "BagCapacitytemp",
      "BagUpgradetemp", "BalloonGame", "BoardGame", "BulletStock", "CURRENT_COINS_KEY",
      "CURRENT_SCORE_KEY", "Claimed", "Energy", "Index", "LastLevelUnlocked", "LastStateUnlocked",
      "Map1Unlocked", "Map2Unlocked", "Music", "Played", "PlusBtn", "PostedTwitter", "RateUs",
      "SceneName", "SelectedBagIndex", "Share", "Sound", "SpinDate", "SpinnerGame", "StateIndex",
      "Swippopup", "TOTAL_COIN_KEY", "TOTAL_SCORE_KEY", "Time", "Weapon1Grip", "Weapon1Range",
      "Weapon1Unlocked", "Weapon2Grip", "Weapon2Magazine", "Weapon2Range", "Weapon2Recoil",
      "Weapon2Unlocked", "WeaponIndex", "firsttime", "fullupdatedbag", "last_leader_score",
      "lastplayed", "videoindex", "WaveIndex"};
  for (const auto& [key, value] : probe::richProfile()) keys.insert(key);
  return keys;
}

TEST(HostileProfile, EveryKeyAtAnExtremeRunsCleanly) {
  const std::string huge(200000, '9');
  for (const std::string& value : {std::to_string(INT_MIN), std::to_string(INT_MAX),
                                   std::string("-1"), huge + "x"}) {
    SCOPED_TRACE(value.substr(0, 12));
    probe::Sets sets;
    for (const std::string& key : storedKeys()) sets.push_back({key, value});
    for (const char* scene : {"MainMenu", "WaveMode", "InfinityMode"}) {
      SCOPED_TRACE(scene);
      Harness h(HarnessOptions{.scene = scene, .sets = sets});
      std::ostringstream bot;
      if (std::string(scene) == "MainMenu") program::attachCampaignBot(h.runtime(), bot);
      for (int f = 0; f < 60 * 40 && !h.runtime().quitRequested(); ++f) h.step();
      EXPECT_TRUE(h.prefs().commit());
    }
  }
}

// The energy credited for time away, from a stored level at the extremes of the range.
TEST(HostileProfile, OfflineCreditFromAnyStoredEnergy) {
  for (const int energy : {INT_MIN, INT_MIN + 1, -1, INT_MAX}) {
    SCOPED_TRACE(energy);
    const OfflineCredit c = creditOffline(energy, 150.0, 60);
    EXPECT_LE(c.energy, std::max(energy, kEnergyCap));
    EXPECT_GE(c.energy, energy);
  }
}

}  // namespace
}  // namespace wf::test
