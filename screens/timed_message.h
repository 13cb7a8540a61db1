// A timed message: once activated it shows itself, hides itself after its lifetime and may then
// open a follow-up screen.
#pragma once

#include "platform/engine.h"

#include <functional>

namespace wf {

class TimedMessage : public Component {
 public:
  TimedMessage();

  float lifeTime = 0.0f;
  ObjectRef trigger;
  // A hide has to be scheduled. (Named so because `update` is the per-frame step.)
  bool updatePending = false;

  void Activate();
  void update() override;
  // Hide step, run as the delayed call "Deactivate".
  void Deactivate();
  // Opens the trigger screen with itself as its back target.
  void ProcessInterstitial();

  // Refreshes the unlock display on a screen this message opened (location, wave or state
  // buttons). Installed by the unlock displays; nothing happens while it is empty.
  inline static std::function<void(SceneObject& shown)> refreshUnlockDisplay;
};

}  // namespace wf
