// The one way back into a stopped hunt, shared by every screen over it: "Resume", the bag's
// Continue, the special-duck offer's "Keep hunting", the return from the mini-games, and any
// back target of "HudPanel" (an offer opened from "Out of cartridges").
#pragma once

#include "platform/engine.h"

namespace wf {

class Gun;

// Only a hunt stopped midway goes on (with `rearm`, its gun first takes up the bag as stored).
// A pass still on its way shows its result now; a passed or failed hunt leads to the wave or
// state choice; an empty bag and gun to "NoCartridgePopup" over the stopped hunt. Returns the
// screen shown.
SceneObject* returnToHunt(bool rearm);

// The gun in the hunter's hands, or nullptr outside a hunt.
Gun* gunInHand();

// Ducks hang in the air while the hunt is paused; a falling one falls on afterwards.
void setDucksKinematic(bool on);

// Lets every back target of "HudPanel" go through returnToHunt while the hunt is stopped
// midway or its result is on its way; back into a hunt that is over is refused.
void installReturnToHunt();

}  // namespace wf
