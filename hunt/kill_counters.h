// Kill counters of the running hunt. They live for the whole process, not for a scene: a wave or
// state start resets them, a scene load does not.
#pragma once

#include "screens/process_state.h"

namespace wf {

class KillCounters {
 public:
  static inline int& Killed = processState.hunt.killed;
  static inline int& Target = processState.hunt.target;
  static void Reset() {
    Killed = 0;
    Target = 0;
  }
};

}  // namespace wf
