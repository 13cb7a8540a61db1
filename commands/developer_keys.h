// Keyboard shortcuts for whoever develops or tests the game: coins, energy, unlocked waves and
// states, and wiping the profile. They exist only in a run started with --dev; without it the
// front end never hands keys to the game and this component checks that too.
#pragma once

#include "platform/engine.h"

namespace wf {

class Developer : public Component {
 public:
  void update() override;
};

}  // namespace wf
