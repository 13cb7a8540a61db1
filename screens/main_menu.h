// The main menu on "MainMenuPanel": at every start of the menu scene it installs the first-run
// values, sets the music volume, offers the first-time reward or the daily free spin, opens the
// screen a one-shot flag asks for (the player left a hunt with a purpose) or else, now and then,
// the rating and sharing prompts, and shows the banner.
//
// Delayed calls by name: "FirstTimeReward", "freespin", "openrateuspopup", "opensharepopup".
#pragma once

#include "platform/engine.h"

namespace wf {

class MiniGameManager;

class MainMenu : public Component {
 public:
  MainMenu();

  ObjectRef soundButton;  // held, not read
  ObjectRef coinreward, energyreward, bulletreward;
  CompRef<MiniGameManager> minigame;

  // The start sequence. It runs when the scene's objects are made, not before the first frame:
  // the splash hides this screen at once, and a hidden screen has no first frame until the
  // splash is over.
  void created() override;
  void update() override;

  void disableallrewards();
  void FirstTimeReward();
  void freespin();
  void openrateuspopup();
  void opensharepopup();

  // The first-time reward claim of the reward popups' buttons; `watchVideo` for the one that
  // also plays a video (whose reward is not paid).
  static void ClaimReward(bool watchVideo);
  // The values a first start installs, each only when absent: a hunt started straight from the
  // command line, without the menu, needs them as much.
  static void InstallFirstRunValues();

 private:
  void scheduleRewardOrSpin(double delay);
  // The first one-shot flag that holds, acted on and reset; false when none did.
  bool actOnNavigationFlag();
  void schedulePrompts(double delay);
  // Reschedules `op` shortly when the splash is still up; false when it is gone.
  bool deferredBySplash(const char* op);
};

}  // namespace wf
