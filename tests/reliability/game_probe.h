// What the crawler and the monkey read off a running game: the profile as text, the screen
// state, where widgets are drawn, and the two profiles they start from.
#pragma once

#include "tests/harness/harness.h"

#include <string>
#include <utility>
#include <vector>

namespace wf::test::probe {

using Sets = std::vector<std::pair<std::string, std::string>>;

// A player who has everything: every place, gun and wave open, coins and cartridges plenty,
// plays of every mini-game.
const Sets& richProfile();

// The game's scenes that exist in this build: the menu (when built), the lake, the jungle.
std::vector<std::string> gameScenes(Engine& engine);
// The same, read from a game started for the purpose (for test parameters).
std::vector<std::string> gameScenes();

// A whole number from the environment (the long runs' knobs), or `fallback`.
long envNumber(const char* name, long fallback);

// Every key and its value, one "key=value" a line, in key order.
std::string profileText(Prefs& prefs);

// Scene, visible screens and popups, current screen: where the player is.
std::string placeOf(Harness& h);

// Everything on screen a press could change: the place, every visible widget with its text,
// look and state, the play state and the time scale.
std::string screenText(Harness& h);

// Problems with how the visible widgets sit, on 16:9, 20:9 and 4:3 windows: outside the window,
// or a button of the topmost screen that a tap on its centre does not reach. One line each,
// ending with the shape.
std::vector<std::string> layoutProblems(Harness& h);

// Lets a press take effect: its look and delay, then any loading screen to its end.
void settle(Harness& h);

}  // namespace wf::test::probe
