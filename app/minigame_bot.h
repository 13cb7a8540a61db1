// A player for the mini-games, for demos, tests and the script step `bot`: it plays whichever
// mini-game is on screen through real input only (a swipe across the Lucky Wheel; crosshair drags
// and the fire button in the shooting games, played by app/shooting_bot.h), opening one from the
// hub panel when only the panel is up, and prints one line when the game is over:
//   outcome=<prize|no_prize|quit> game=<spinner|balloon|board|duck2d> score=<n> prize=<text>
// For the wheel, score is the sector paid and prize its analytics code ("SPIN_COIN_100").
#pragma once

#include "app/hunt_bot.h"
#include "app/runtime.h"

#include <iosfwd>
#include <memory>

namespace wf::program {

// A bot for the mini-game (or hub panel) on screen, or nullptr when there is none. It never asks
// the program to quit.
std::unique_ptr<HuntBotRun> startMiniGameBot(Runtime& runtime, std::ostream& out);

// Plays the mini-game on screen, prints its line, then asks the program to quit. False when
// there is nothing to play.
bool attachMiniGameBot(Runtime& runtime);
bool attachMiniGameBot(Runtime& runtime, std::ostream& out);

}  // namespace wf::program
