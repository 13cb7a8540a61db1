// The unlock displays of the three selection panels: which waves, states and locations are
// open, and how their buttons look.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf {

// On the wave selection panel.
class WaveUnlocking : public Component {
 public:
  std::vector<ObjectRef> buttons;  // wave 1 first
  bool reload = true;
  void Reload() { reload = true; }
  void DisableAllAnimators();
};

// On the state selection panel.
class InfinityUnlocking : public Component {
 public:
  std::vector<ObjectRef> buttons;  // state 1 first; each has a child "Name" (the highlight)
  bool reload = true;
  void Reload() { reload = true; }
  void DisableAllAnimators();
};

// On the location selection panel.
class ModeUnlocking : public Component {
 public:
  ObjectRef lake, jungle;
  bool check = true;
  void Reset() { check = true; }
  void Activate();
};

}  // namespace wf
