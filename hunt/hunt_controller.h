// The hunt controller on the "Player" object of both hunt scenes: sets the hunt up, counts its
// clock down, keeps the read-outs current, decides pass and failure, shows the result screens and
// moves the progression on. The wave table lives in player_waves.cpp, the results in
// player_results.cpp.
//
// Operations scheduled by name (invoke / call): "StartWave1".."StartWave12", "StartInfinity",
// "SeasonCompleted", "AllSeasonsCompleted", "StateCompleted", "DisplaySeasonFailedMessage",
// "checkweaponupdate", "NoCartridgePopup", "UpgradesAvailablePopup", "Gun2AvailablePopup",
// "continuepressed", "ProcessStates", "ResetInfinity", "Jerk".
#pragma once

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/ui.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace wf {

class GunManager;
class Wave;

class HuntController : public Component {
 public:
  HuntController();

  CompRef<GunManager> gunManager;
  CompRef<Text> bulletText, timeText, coinText, scoreText, duckText;
  ObjectRef seasonCompletedMessage;
  ObjectRef gameoverpanel;
  ObjectRef allSeasonsCompletedMessage;
  ObjectRef stateCompletedMessage;
  ObjectRef states;
  CompRef<Text> bulletstate, duckstate, coinstate, bonuscoinstate, scorestate;
  float timeLeft = 60;  // hunt time LEFT, seconds
  // The hunt's clock stands while a hint card is read (the hints are ours, not the hunt's).
  bool clockHeld = false;
  bool isWaveMode = true;
  std::vector<ObjectRef> waves;
  std::vector<ObjectRef> playerPositions;
  ObjectRef currentStand;  // the one taken last (SetPlayerPosition)
  float xRot = 10;
  bool jerk = false;
  CompRef<SoundSource> audio;
  SoundClip failsound, completesound;
  // Wave mode: ducks waiting, hidden, for a kill to let them fly (first in, first out).
  std::deque<ObjectRef> ducklist;

  // Where the limited-time full upgrades are withdrawn when a result is shown. The prize
  // distribution installs its checkbag() and checkgun() here; empty until it exists.
  static inline std::function<void()> checkbagHook;
  static inline std::function<void()> checkgunHook;

  void start() override;
  void update() override;

  void Jerk();
  void UpgradesAvailablePopup();
  void Gun2AvailablePopup();
  void NoCartridgePopup();
  void continuepressed();

  // Wave roster and stands (player_waves.cpp).
  void StartWave(int number);  // 1..12; any other number starts nothing
  void StartWave1() { StartWave(1); }
  void StartWave2() { StartWave(2); }
  void StartWave3() { StartWave(3); }
  void StartWave4() { StartWave(4); }
  void StartWave5() { StartWave(5); }
  void StartWave6() { StartWave(6); }
  void StartWave7() { StartWave(7); }
  void StartWave8() { StartWave(8); }
  void StartWave9() { StartWave(9); }
  void StartWave10() { StartWave(10); }
  void StartWave11() { StartWave(11); }
  void StartWave12() { StartWave(12); }
  void StartInfinity();
  void SetPlayerPosition(int index);
  void DeactivateAllWaves();
  void addducksinlist(int index);
  void releaseduckfromlist();
  // One release: shows the queue's first duck and removes it. False when the queue is empty.
  // A wave-mode kill calls this.
  bool releaseNextDuck();

  // Results and progression (player_results.cpp).
  void showstates();
  void DisplaySeasonFailedMessage();
  void checkweaponupdate();
  void DisplaySeasonCompletedMessage();
  void SeasonCompleted();
  void DisplayAllSeasonsCompletedMessage();
  void AllSeasonsCompleted();
  void DisplayStateCompletedMessage();
  void StateCompleted();
  void ResetInfinity();
  void ProcessStates();

  // The road of one hunt. BeginHunt() is what every hunt start does, the scene's own and the one
  // made in place on the choice: the hunt's coins, score and shot count from 0, the crows back
  // on their lines, the start events and the set-up of "WaveIndex" or "StateIndex". In place
  // (keepFreshSetUp), a wave or state a choice button has just set up is kept as it stands.
  void BeginHunt(bool keepFreshSetUp);
  // A pass waits 5 s for its result screen. Leaving in between (or starting another hunt)
  // settles it first: the next wave or state unlocked, the coins banked with their bonus,
  // nothing left pending. False when no result was waiting.
  bool SettlePendingResult();
  // Going back into the hunt in that window shows the result now instead.
  bool ShowPendingResult();
  bool ResultPending() const { return pending_ != Pending::None; }
  // What the result screen on show is about: the wave index (0..11) or state number (1..26)
  // passed or lost, and the kills against the target when the hunt ended. Set as it opens,
  // before the pass moves "StateIndex" on.
  struct ResultShown {
    int level = -1;
    int killed = 0, target = 0;
  };
  const ResultShown& resultShown() const { return resultShown_; }
  // Stopped by a pause, an offer or an empty bag, with time left and the target not reached:
  // only such a hunt may be taken up again. A passed or failed hunt stays over until the next
  // BeginHunt(), even when the next wave is already set up behind its result screen.
  bool StoppedMidway() const;
  // Shows this scene's wave or state choice with the back targets of that road; returns it.
  SceneObject* OpenChoice();

 private:
  void exposeOperations();
  Wave* waveAt(int index);
  void updateReadouts();
  void checkOutcome();
  void applyRecoil();
  void developerKeys();
  void resultsBeginning();
  void showResultsUnder(const ObjectRef& screen);
  // The result a pass waits 5 s for.
  enum class Pending { None, Season, AllSeasons, State };
  // At the pass: which result is on its way, for which wave or state.
  void awaitResult(Pending which, int passed, bool withBonus);
  // The progression of a pass (unlock, bank), shared by the result screens and the settling.
  int unlockWave(int passed, bool hints);
  void unlockLastWave(int passed);
  int unlockState(int passed);
  int passedWave() const;
  int passedState() const;
  Pending pending_ = Pending::None;
  int passedIndex_ = -1;  // the wave index or state number passed; -1 when none waits
  bool over_ = false;
  bool infinityPassSent_ = false;
  struct Shown {
    int ammo, bag, minutes, seconds, coins, score, killed, target;
  };
  Shown shown_{};
  bool shownOnce_ = false;
  ResultShown resultShown_;
  void noteResult(int level);
};

// The "Player" controller of the running scene (by tag "Player"), or nullptr.
HuntController* findPlayer();

// What wave `number` (1..12) asks: its kill target and its time in seconds; {0, 0} for any other
// number. For the wave choice's read-out.
struct WaveGoal {
  int target = 0;
  float seconds = 0;
};
WaveGoal waveGoal(int number);
// What jungle state `number` (1..26) asks: ten ducks a state number, from a clock of 150 s that
// every kill adds to; {0, 0} for any other number.
WaveGoal stateGoal(int number);

}  // namespace wf
