// What the three shooting games share around their rules: the hub they return to, the
// countdown and the read-outs.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace wf {

// Back to the hub's main canvas (the hub's quit confirmation).
void returnToHub();
// "{0:00}:{1:00}".
std::string clockText(int minutes, int seconds);
// The timed games' clock: the time left of a game that ends at `totaltime` (seconds since the
// scene was loaded), split and shown; true once less than one whole second is left.
bool countDown(float totaltime, float& timeleft, int& minut, int& second,
               const CompRef<Text>& timetext);
void setText(const CompRef<Text>& label, const std::string& text);
// The quit button stays usable only while the game can still be quit.
void setQuitUsable(const ObjectRef& button, bool usable);

}  // namespace wf
