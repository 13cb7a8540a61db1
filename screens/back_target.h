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

}  // namespace wf
