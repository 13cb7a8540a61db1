// A player for the mini-games, for demos, tests and the script step `bot`: it plays whichever
// mini-game is on screen through real input only (a swipe across the Lucky Wheel; the shooting
// games through the shooting player plugged in below), opening one from the hub panel when only
// the panel is up, and prints one line when the game is over:
//   outcome=<prize|no_prize|quit> game=<spinner|balloon|board|duck2d> score=<n> prize=<text>
// For the wheel, score is the sector paid and prize its analytics code ("SPIN_COIN_100").
#pragma once

#include "app/hunt_bot.h"
#include "app/runtime.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace wf::program {

// Where the shooting games' player (app/shooting_bot.h) plugs in: one frame of play that is
// false once the game on screen has ended or none is up, and what it scored.
class ShooterPlay {
 public:
  virtual ~ShooterPlay() = default;
  virtual bool step() = 0;
  virtual std::string game() const = 0;   // "balloon", "board", "duck2d"
  virtual int score() const = 0;
  virtual std::string prize() const = 0;  // analytics code of the prize, or "none"
};
using ShooterFactory = std::function<std::unique_ptr<ShooterPlay>(std::uint64_t seed)>;
void setShooterFactory(ShooterFactory factory);

// A bot for the mini-game (or hub panel) on screen, or nullptr when there is none. It never asks
// the program to quit.
std::unique_ptr<HuntBotRun> startMiniGameBot(Runtime& runtime, std::ostream& out);

// Plays the mini-game on screen, prints its line, then asks the program to quit. False when
// there is nothing to play.
bool attachMiniGameBot(Runtime& runtime);
bool attachMiniGameBot(Runtime& runtime, std::ostream& out);

}  // namespace wf::program
