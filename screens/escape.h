// Back navigation: a screen or popup carries the name of the screen its back button returns to.
// Whoever opens the screen overwrites the target, so "back" follows the road the player took.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf {

class Escape : public Component {
 public:
  std::string goBackPanel;

  // Shows `goBackPanel` alone on the canvas; the shown object, or nullptr when it is missing.
  SceneObject* GoBack();
};

}  // namespace wf
