// The mini-game hub on the scene object "MiniGames" of every scene: the play counters, the
// daily spin clock and the popups that grant spins and pay prizes.
#pragma once

#include "platform/engine.h"

namespace wf {

class MiniGameManager : public Component {
 public:
  // Grants the first or the daily free spin with its popup when one is due.
  void showfirstspinpopup();
};

// The hub of the running scene (on "MiniGames"), or nullptr.
MiniGameManager* findMiniGameManager();

}  // namespace wf
