// What the three shooting games share around their rules: spending the play they were opened
// with, the hub they return to, and the read-outs.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace wf {

// Opening a game spends one play of `counter`; a counter never goes below 0.
void spendPlay(const std::string& counter);
// Back to the hub's main canvas (the hub's quit confirmation).
void returnToHub();
// "{0:00}:{1:00}".
std::string clockText(int minutes, int seconds);
void setText(const CompRef<Text>& label, const std::string& text);
// The quit button stays usable only while the game can still be quit.
void setQuitUsable(const ObjectRef& button, bool usable);

}  // namespace wf
