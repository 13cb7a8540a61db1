// The weapon upgrade tracks: one `Upgrade` per upgrade button shows its track's level as a row
// of pips and raises it (the weapon commands charge the coins first); `Available` reveals
// upgrade controls once enough waves are unlocked.
#pragma once

#include "platform/engine.h"
#include "profile/profile_keys.h"

#include <string>
#include <vector>

namespace wf {

// The full level of each track: where the gun's tables end (hunt/gun_manager.cpp).
struct UpgradeTrack {
  const char* key;
  int fullLevel;
};
inline constexpr UpgradeTrack kWeapon1Tracks[] = {{key::Gun1Grip.name, 3},
                                                  {key::Gun1Range.name, 3}};
inline constexpr UpgradeTrack kWeapon2Tracks[] = {{key::Gun2Magazine.name, 5},
                                                  {key::Gun2Grip.name, 5},
                                                  {key::Gun2Range.name, 5},
                                                  {key::Gun2Recoil.name, 4}};

class Upgrade : public Component {
 public:
  int maximumLevel = 0;
  std::vector<ObjectRef> levels;  // pip i stands for level i + 1
  std::string data;               // the track's key

  // Re-reads the level each time the panel opens, so a level changed elsewhere (a limited
  // full upgrade, or its end) shows.
  void onEnable() override;
  // One level up; charges nothing.
  void UpgradeWeapon();
  int CurrentLevel() const { return currentLevel_; }
  bool Full() const { return currentLevel_ >= maximumLevel; }

 private:
  void showFull();
  int currentLevel_ = 0;
};

class Available : public Component {
 public:
  std::vector<ObjectRef> upgrades;
  int unlockAtWave = 2;  // the "LastLevelUnlocked" value from which they show
  void update() override;
};

}  // namespace wf
