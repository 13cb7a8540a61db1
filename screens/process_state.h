// Everything the game remembers outside its scenes: what one run of the application holds and
// what the hunt being played holds. Scene loads leave both alone; only a new run (the runtime's
// start, a test or a benchmark standing in for one) clears them, with resetProcessState(). The
// game's own partial resets (a wave's start clears the kill counters, a result screen the shot
// count) stay with the code that does them.
//
// The classes keep their own names for these fields (KillCounters::Killed, Gun::bulletcount,
// ScreenManager::Started, ...) as references into this storage.
#pragma once

#include "platform/core/handles.h"

namespace wf {

class ScreenManager;

// One run of the application.
struct RunState {
  CompRef<ScreenManager> screenManager;  // the one that won the singleton claim
  bool splashShown = false;              // the splash ran its course; never cleared in a run
  bool started = false;                  // a hunt is running
  bool finished = false;                 // the last hunt ended in its game-over screen
  bool buttonPressed = false;            // a transition press is waiting for its command
  // Crows hit so far. A new hunt, a new scene or a pass leaves it alone; the hunt controller
  // clears it when it ends a hunt over too many crows.
  int crowWarnings = 0;
};

// The hunt being played.
struct HuntState {
  int killed = 0;                 // ducks down
  int target = 0;                 // ducks the wave or state asks for
  int shotsFired = 0;             // shown and cleared by the result screens
  int killsSinceLastShot = 0;     // a second duck of the same shot pays a bonus
  bool flockMaySpawn = true;      // no flock is in the air
  int miniGameDucksAlive = 0;     // ducks up in the 2D duck shoot
};

struct ProcessState {
  RunState run;
  HuntState hunt;
};

inline ProcessState processState;

// Back to the state of a fresh process.
inline void resetProcessState() { processState = ProcessState{}; }

// A new hunt's counters in the same run, for a test that loads a hunt scene again.
inline void resetHuntState() { processState.hunt = HuntState{}; }

}  // namespace wf
