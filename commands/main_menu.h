// The main menu on "MainMenuPanel": at every start of the menu scene it installs the first-run
// values, sets the music volume, offers the first-time reward or the daily free spin, opens the
// screen a one-shot flag asks for (the player left a hunt with a purpose) or else, now and then,
// the rating and sharing prompts, and shows the banner. The popups among these wait their
// turn in the start-up line (StartupPopups), so one comes at a time.
//
// Delayed calls by name: "StartSequence", "FirstTimeReward", "freespin", "openrateuspopup",
// "opensharepopup".
#pragma once

#include "platform/engine.h"

namespace wf {

class MiniGameManager;
class StartupPopups;

class MainMenu : public Component {
 public:
  MainMenu();

  // The child of this screen that hands the hunt buttons and the developer key the loading slide.
  static constexpr const char* kLoadingSlideRelay = "LoadingSlideRelay";

  ObjectRef coinreward, energyreward, bulletreward;
  CompRef<MiniGameManager> minigame;
  CompRef<StartupPopups> popups;

  // The first-run values, then the start sequence as the delayed call "StartSequence" in the
  // scene's first frame. Not a first-frame step of this screen's own: the splash hides it at
  // once, and a hidden screen has no first frame until the splash is over.
  void created() override;
  void StartSequence();
  void update() override;

  void disableallrewards();
  // The start-up popups' moments: each joins its place in the line, which opens it in turn.
  void FirstTimeReward();
  void freespin();
  void openrateuspopup();
  void opensharepopup();

  // The first-time reward claim of the reward popups' buttons; `watchVideo` for the one that
  // also plays a video (whose reward is not paid).
  static void ClaimReward(bool watchVideo);
  // The first one-shot navigation flag that holds, acted on (its menu screen opened) and
  // reset; false when none did. Also run while the menu is up (a house ad's "Show me in the
  // game").
  bool actOnNavigationFlag();
  // The values a first start installs, each only when absent: a hunt started straight from the
  // command line, without the menu, needs them as much.
  static void InstallFirstRunValues();

 private:
  void scheduleRewardOrSpin(double delay);
  void schedulePrompts(double delay);
  // `op` now, or as the delayed call of that name after `delay`; its place in line kept.
  void nowOrAfter(const char* op, double delay, void (MainMenu::*now)());
  // Runs `open` in the turn of `op` (at once without a line).
  void inTurn(const char* op, void (MainMenu::*open)());
  // What each start-up popup's turn does.
  void offerFirstTimeReward();
  void showFreeSpin();
  void showRatingPrompt();
  void showSharePrompt();
};

}  // namespace wf
