// The unlock displays of the three selection panels: which waves, states and locations are
// open, and how their buttons look. The buttons' presses are the dispatcher's; the wave
// commands refuse a button these displays marked locked.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf {

// On the wave selection panel. Refreshes when enabled and when told to; while shown it
// rewrites "CalledFrom".
class WaveUnlocking : public Component {
 public:
  std::vector<ObjectRef> buttons;  // wave 1 first; each carries an Animator (the highlight)
  bool reload = true;
  void Reload() { reload = true; }
  void DisableAllAnimators();

  void onEnable() override { reload = true; }
  void update() override;

 private:
  void developerKeys();
  void refresh();
};

// On the state selection panel. Refreshes each time it is shown and when told to, and then
// preselects the newest open state.
class InfinityUnlocking : public Component {
 public:
  std::vector<ObjectRef> buttons;  // state 1 first; each has a child "Name" (the highlight)
  bool reload = true;
  void Reload() { reload = true; }
  void DisableAllAnimators();

  // A pass inside a hunt scene opens a state while this panel is hidden; shown again without a
  // refresh it hid the new state and highlighted one Hunt! would not start.
  void onEnable() override { reload = true; }
  void update() override;

 private:
  void refresh();
};

// On the location selection panel: the lake is always open once the panel has started; each
// location button is locked, with its first two dependencies (the lock marks) shown, exactly
// while its key is not 1.
class ModeUnlocking : public Component {
 public:
  ObjectRef lake, jungle;
  bool check = true;
  void Reset() { check = true; }
  void Activate();

  void start() override;
  void update() override;
};

// The highlight animator of a wave button, or of a state button's child "Name"; nullptr when
// the button has none.
class Animator;
Animator* highlightOf(SceneObject& button, bool stateButton);

}  // namespace wf
