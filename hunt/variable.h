// Kill counters of the running hunt. They live for the whole process, not for a scene: a wave or
// state start resets them, a scene load does not.
#pragma once

namespace wf {

class Variable {
 public:
  static inline int Killed = 0;
  static inline int Target = 0;
  static void Reset() {
    Killed = 0;
    Target = 0;
  }
};

}  // namespace wf
