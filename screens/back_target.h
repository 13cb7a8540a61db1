// Back navigation: a screen or popup carries the name of the screen its back button returns to.
// Whoever opens the screen overwrites the target, so "back" follows the road the player took.
#pragma once

#include "platform/engine.h"

#include <functional>
#include <string>

namespace wf {

class BackTarget : public Component {
 public:
  std::string goBackPanel;

  // Shows `goBackPanel` alone on the canvas; the shown object, or nullptr when it is missing.
  SceneObject* GoBack();

  // Back to "HudPanel" while the hunt is stopped would show a frozen hunt: the hunt's commands
  // install their way back into it here.
  static inline std::function<SceneObject*()> backIntoStoppedHunt;
};

// A popup with no screen to go back to answers the back key with one of its own buttons, named
// here: the choice that leaves it the way a player means "not now" (the starter kit's plain
// claim, the free spin's "Later").
class BackPresses : public Component {
 public:
  std::string button;
};

}  // namespace wf
