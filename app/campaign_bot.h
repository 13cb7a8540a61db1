// Plays the whole game from the menu through real input only (taps on what is on screen, and
// the hunt bot in the hunts): claims the first-time reward, picks the lake until every wave is
// passed and then the jungle, takes the newest wave or state, hunts, and goes on from each
// result. One line per hunt, the hunt bot's outcome line followed by
//   time_left=<s> energy=<n> stock=<n>
// and at the end one line
//   campaign result=<done|stuck|out_of_time> hunts=N passed=P waves=W states=S coins=C
//            sim_seconds=X wall_seconds=Y [at=<place where it got stuck>]
// then asks the program to quit. For `wildfowl --headless --bot` with the menu scene.
#pragma once

#include "app/runtime.h"

#include <iosfwd>

namespace wf::program {

// False when the running scene is not the menu.
bool attachCampaignBot(Runtime& runtime, std::ostream& out);

}  // namespace wf::program
