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
// The quit and fire buttons work while the game is played; once it has ended, with the result
// popup on its way, both are dimmed rather than left pressable and doing nothing.
void setGameButtons(const ObjectRef& quit, const ObjectRef& fire, bool playing);

}  // namespace wf

namespace wf {

// The device's back key while a shooting game is on screen, through the game's own buttons:
// closes its rules panel, or takes back its quit question ("Keep Playing"), or asks it (the
// quit button, while the game can be quit). False when no shooting game is on screen.
bool shootingGameBackKey();

}  // namespace wf
