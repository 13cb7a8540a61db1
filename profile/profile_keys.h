// Every key of the profile, once: its stored name, its type, what it reads when absent and the
// range its values keep to. The game reads and writes the profile only through these entries,
// so a name is spelled in one place and a level or index is clamped to the same range wherever
// it selects from a table. Stored names are the profile's on-disk format: never rename one.
//
// Keys whose name comes from a screen's configuration (an upgrade button's level, a read-out's
// value, the leaderboard's best score) are set by the scene builders from these entries' names.
#pragma once

#include "platform/prefs.h"

#include <climits>
#include <string>

namespace wf {

// An integer entry. `lo`..`hi` is the range `index()` clamps to: a hand-edited or damaged
// profile must not reach past the table a level or index selects from. Other reads return the
// stored value unchanged.
struct IntKey {
  const char* name;
  int absent;
  int lo, hi;

  int get(const Prefs& p = prefs()) const { return p.getInt(name, absent); }
  int index(const Prefs& p = prefs()) const { return p.getIndex(name, lo, hi); }
  void set(int v, Prefs& p = prefs()) const { p.setInt(name, v); }
  // Adds without wrapping at the ends of the integer range; returns the value stored.
  int add(long long n, Prefs& p = prefs()) const { return p.addInt(name, n); }
  bool present(const Prefs& p = prefs()) const { return p.hasKey(name); }
  void erase(Prefs& p = prefs()) const { p.deleteKey(name); }
};

struct FloatKey {
  const char* name;
  float absent;
  float lo, hi;

  float get(const Prefs& p = prefs()) const { return p.getFloat(name, absent); }
  void set(float v, Prefs& p = prefs()) const { p.setFloat(name, v); }
  bool present(const Prefs& p = prefs()) const { return p.hasKey(name); }
};

struct StringKey {
  const char* name;
  const char* absent;

  std::string get(const Prefs& p = prefs()) const { return p.getString(name, absent); }
  void set(const std::string& v, Prefs& p = prefs()) const { p.setString(name, v); }
  bool present(const Prefs& p = prefs()) const { return p.hasKey(name); }
};

namespace key {

// No upper bound: an amount that only the integer range limits.
inline constexpr int kNoTop = INT_MAX;
// The lake's twelve waves are stored 0-based, the jungle's 26 states 1-based.
inline constexpr int kLastWave = 11;
inline constexpr int kFirstState = 1, kLastState = 26;

// Stored name, value when absent, range.
// The coin balance.
inline constexpr IntKey Coins{"TOTAL_COIN_KEY", 0, 0, kNoTop};
// The score of every hunt so far.
inline constexpr IntKey TotalScore{"TOTAL_SCORE_KEY", 0, 0, kNoTop};
// Coins of the hunt in progress, banked at its end.
inline constexpr IntKey HuntCoins{"CURRENT_COINS_KEY", 0, 0, kNoTop};
// Score of the hunt in progress.
inline constexpr IntKey HuntScore{"CURRENT_SCORE_KEY", 0, 0, kNoTop};
// Bonus coins of the hunt in progress, added at its result.
inline constexpr IntKey HuntBonus{"BONUS_COINS", 0, 0, kNoTop};
// A passed hunt's coins, on disk until banked.
inline constexpr IntKey PendingHuntCoins{"PendingHuntCoins", 0, 0, kNoTop};
// A passed hunt's score, on disk until banked.
inline constexpr IntKey PendingHuntScore{"PendingHuntScore", 0, 0, kNoTop};
// Energy units; refill and purchase stop at 7, rewards may pass it.
inline constexpr IntKey Energy{"Energy", 0, 0, kNoTop};
// The refill clock's instant saved at quit.
inline constexpr StringKey RefillSavedAt{"Time", ""};
// Cartridges owned outside the bag.
inline constexpr IntKey CartridgeStock{"BulletStock", 0, 0, kNoTop};
// Cartridges in the bag.
inline constexpr IntKey BagCartridges{"Bag", 0, 0, 100};
// The bag's size: 7, 15, 20, 50 or 100 (0 until the bag screen installs 7).
inline constexpr IntKey BagCapacity{"BagCapacity", 0, 0, 100};
// The bag's level: -1 the basic bag, 0..3 the upgrades.
inline constexpr IntKey BagLevel{"Index", 0, -1, 3};
// The cartridge bag was obtained.
inline constexpr IntKey BagOwned{"Bag1", 0, 0, 1};
// Installed as -1, never read.
inline constexpr IntKey SelectedBag{"SelectedBagIndex", 0, -1, 0};
// Shots loaded in the gun, carried between hunts.
inline constexpr IntKey GunLoaded{"Ammo", 0, 0, kNoTop};
// 0 the first gun, 1 the second.
inline constexpr IntKey SelectedGun{"WeaponIndex", 0, 0, 1};
inline constexpr IntKey Gun1Owned{"Weapon1Unlocked", 0, 0, 1};
inline constexpr IntKey Gun2Owned{"Weapon2Unlocked", 0, 0, 1};
// The upper bounds are the last levels the guns' tables cover.
inline constexpr IntKey Gun1Grip{"Weapon1Grip", 0, 0, 3};
inline constexpr IntKey Gun1Range{"Weapon1Range", 0, 0, 3};
inline constexpr IntKey Gun2Grip{"Weapon2Grip", 0, 0, 5};
inline constexpr IntKey Gun2Range{"Weapon2Range", 0, 0, 5};
inline constexpr IntKey Gun2Magazine{"Weapon2Magazine", 0, 0, 5};
inline constexpr IntKey Gun2Recoil{"Weapon2Recoil", 0, 0, 4};
// Limited-time prizes: 1 while in force.
inline constexpr IntKey FullGunPrize{"fullupdatedgun", 0, 0, 1};
inline constexpr IntKey FullRangePrize{"fullrangegun", 0, 0, 1};
inline constexpr IntKey FullGripPrize{"fullgripgun", 0, 0, 1};
inline constexpr IntKey FullMagazinePrize{"fullcapacitygun", 0, 0, 1};
inline constexpr IntKey FullBagPrize{"fullupdatedbag", 0, 0, 1};
// The owned levels, kept while a limited-time prize is in force.
inline constexpr IntKey Gun1GripOwned{"Weapon1Griptemp", 0, 0, 3};
inline constexpr IntKey Gun1RangeOwned{"Weapon1Rangetemp", 0, 0, 3};
inline constexpr IntKey Gun2GripOwned{"Weapon2Griptemp", 0, 0, 5};
inline constexpr IntKey Gun2RangeOwned{"Weapon2Rangetemp", 0, 0, 5};
inline constexpr IntKey Gun2MagazineOwned{"Weapon2Magazinetemp", 0, 0, 5};
inline constexpr IntKey Gun2RecoilOwned{"Weapon2Recoiltemp", 0, 0, 4};
inline constexpr IntKey BagCapacityOwned{"BagCapacitytemp", 0, 0, 100};
inline constexpr IntKey BagLevelOwned{"Indextemp", 0, -1, 3};
// The bag level as the prize code keeps it, equal to BagLevel.
inline constexpr IntKey PrizeBagLevel{"BagUpgrade", 0, -1, 3};
inline constexpr IntKey PrizeBagLevelOwned{"BagUpgradetemp", 0, -1, 3};
// The newest unlocked wave, 0-based.
inline constexpr IntKey NewestWave{"LastLevelUnlocked", 0, 0, kLastWave};
// The chosen wave, 0-based.
inline constexpr IntKey SelectedWave{"WaveIndex", 0, 0, kLastWave};
// The newest unlocked state, 1-based (reads 0 until the menu installs 1).
inline constexpr IntKey NewestState{"LastStateUnlocked", 0, kFirstState, kLastState};
// The chosen state, 1-based (reads 0 until the menu installs 1).
inline constexpr IntKey SelectedState{"StateIndex", 0, kFirstState, kLastState};
inline constexpr IntKey LakeOpen{"Map1Unlocked", 0, 0, 1};
inline constexpr IntKey JungleOpen{"Map2Unlocked", 0, 0, 1};
// The hunt scene of the chosen place: "WaveMode" or "InfinityMode".
inline constexpr StringKey HuntScene{"SceneName", ""};
// The last wave has been passed once.
inline constexpr IntKey LastWavePassed{"lastplayed", 0, 0, 1};
// One-shot flags: the panel the menu opens after leaving a hunt.
inline constexpr IntKey OpenGunUpgrades{"GunUpgradeWave2", 0, 0, 1};
inline constexpr IntKey OpenPlaces{"LocationUnlockWave4", 0, 0, 1};
inline constexpr IntKey OpenSecondGun{"WeaponUnlockWave4", 0, 0, 1};
inline constexpr IntKey OpenJungleStates{"JungleSeasonButton", 0, 0, 1};
inline constexpr IntKey OpenMiniGames{"PlayRewardedGame", 0, 0, 1};
// Mini-game plays available.
inline constexpr IntKey WheelSpins{"SpinnerGame", 0, 0, kNoTop};
inline constexpr IntKey BoardPlays{"BoardGame", 0, 0, kNoTop};
// Also spent by the 2D duck shoot.
inline constexpr IntKey BalloonPlays{"BalloonGame", 0, 0, kNoTop};
// When the last daily free spin was granted, "MM/dd/yyyy HH:mm:ss".
inline constexpr StringKey FreeSpinDate{"SpinDate", ""};
inline constexpr IntKey SwipeHintsShown{"Swippopup", 0, 0, 4};
// 0 coins, 1 energy, 2 cartridges.
inline constexpr IntKey NextVideoReward{"videoindex", 0, 0, 2};
// The next video reward belongs to the first-time offer.
inline constexpr IntKey FirstRewardPending{"firsttime", 0, 0, 1};
// Where the last interstitial was shown.
inline constexpr StringKey InterstitialFrom{"AdScreen", ""};
// Application starts.
inline constexpr IntKey Starts{"Played", 0, 0, kNoTop};
// Only its presence is tested.
inline constexpr IntKey StarterKitClaimed{"Claimed", 0, 0, 1};
inline constexpr IntKey RatingDone{"RateUs", 0, 0, 1};
inline constexpr IntKey SharePromptShown{"Share", 0, 0, 1};
inline constexpr IntKey PlusOffersShown{"PlusBtn", 0, 0, 1};
// Never read.
inline constexpr IntKey SharedOnSocial{"PostedFacebook", 0, 0, 1};
// Only its presence is tested.
inline constexpr IntKey MicroblogRewardPaid{"PostedTwitter", 0, 0, 1};
// Installed as 0, never read.
inline constexpr IntKey LastLeaderScore{"last_leader_score", 0, 0, 0};
// Written at every change of play state, never read.
inline constexpr IntKey HuntRunning{"Started", 0, 0, 1};
// Never read.
inline constexpr IntKey WaveChoiceShown{"CalledFrom", 0, 0, 1};
// The hunt's hint cards, shown once each.
inline constexpr IntKey HintAimShown{"HintAim", 0, 0, 1};
inline constexpr IntKey HintFireShown{"HintFire", 0, 0, 1};
inline constexpr IntKey HintLockShown{"HintLock", 0, 0, 1};
inline constexpr IntKey HintZoomShown{"HintZoom", 0, 0, 1};
inline constexpr IntKey HintWhistleShown{"HintWhistle", 0, 0, 1};
inline constexpr IntKey HintSpecialShown{"HintSpecial", 0, 0, 1};
inline constexpr FloatKey MusicVolume{"Music", 0.0f, 0.0f, 1.0f};
inline constexpr FloatKey SoundVolume{"Sound", 0.0f, 0.0f, 1.0f};

}  // namespace key
}  // namespace wf
