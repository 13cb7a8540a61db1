// The loading slide: after a hunt command a panel slides across the screen while input is
// blocked, then leads to the loading screen (menu scene) or back into the running hunt.
#pragma once

#include "platform/engine.h"

namespace wf {

class Move : public Component {
 public:
  ObjectRef startPosition, lastPosition;
  float speed = 3.0f;
  // The slide is moving. (Named so because `update` is the per-frame step.)
  bool moving = true;

  // Starts the slide.
  void Activate();
};

}  // namespace wf
